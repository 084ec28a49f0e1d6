#pragma once

// Label: a caption (shown as plain text, trailing blanks kept), raises Click
// and DblClick.

#include <QLabel>

#include "base/double_click.h"
#include "box/caption_text.h"
#include "controls/control_base.h"

namespace platform::detail {

class LabelControl : public QLabel, public ControlBase {
  Q_OBJECT
  FORM_CONTROL_PROPERTIES
  FORMRT_LABEL_PROPERTIES(FORM_QT_PROPERTY)

 public:
  explicit LabelControl(QWidget* parent);
  QString caption_text() const override { return caption_; }
  std::optional<QString> laid_out_text() const override { return text(); }
  bool draws_kerned(const QFont& font, const QString& text, const KerningPairs* kerning,
                    bool lays_out_alike) override;
  QAccessible::Role accessible_role() const override { return QAccessible::StaticText; }

  FORMRT_LABEL_PROPERTIES(FORM_ACCESSORS)
  // Its kind's table (FORMRT_LABEL_ROWS) as data, in slot order.
  static std::span<const PropertyRow> property_rows();

 protected:
  void reset_kind() override;
  bool kind_reset_keeps_shown(int) const override { return true; }
  void mousePressEvent(QMouseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void changeEvent(QEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  static const TextLook kLook;
  void show_caption(QString& field, const QString& v);

  FORMRT_LABEL_PROPERTIES(FORM_FIELD)
  bool pressed_ = false;
  std::optional<QFont> kerned_font_;  // it draws its text itself, kerned from this font
  std::optional<DrawnText> drawn_;    // laid out at its first paint
  ClickPair click_pair_;
};

}  // namespace platform::detail
