/*
 * A text widget whose setters keep each value as written, for the getters to return, and pass on
 * to Qt what follows from it; its mouse handlers turn a left press and release inside it into one
 * event.
 */
#pragma once

// Label: a caption (shown as plain text, trailing blanks kept), raises Click.

#include <QLabel>

#include "control_base.h"

namespace platform::detail {

class LabelControl : public QLabel, public ControlBase {
  Q_OBJECT
  FORM_CONTROL_PROPERTIES
  Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
  Q_PROPERTY(QString Font READ Font WRITE setFontText)
  Q_PROPERTY(uint ForeColor READ ForeColor WRITE setForeColor)
  Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)
  Q_PROPERTY(int Alignment READ Alignment WRITE setAlignmentProp)

 public:
  explicit LabelControl(QWidget* parent);

  QString Caption() const { return caption_; }
  void setCaption(const QString& v);
  QString Font() const { return own_font_text(); }
  void setFontText(const QString& v) { set_own_font(v); }
  uint ForeColor() const { return fore_; }
  void setForeColor(uint v);
  uint BackColor() const { return back_; }
  void setBackColor(uint v);
  int Alignment() const { return alignment_; }
  void setAlignmentProp(int v);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  QString caption_;
  // Until their setters run, the two colours are only what the getters report: the constructor
  // applies neither.
  uint fore_ = 0x80000012;
  uint back_ = 0x8000000F;
  // 1 aligns right, 2 centres, and other numbers show as left but read back as written.
  int alignment_ = 0;
  bool pressed_ = false;
};

}  // namespace platform::detail
