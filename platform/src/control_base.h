#pragma once

// What every control of a form shares, whatever its widget: its place in the
// form (form units, scaled with the form), Visible, ToolTipText, Enabled,
// TabIndex, the panel it lies on, and the way its events reach the program.
//
// Each control class derives from its Qt widget and from ControlBase and
// declares these as Qt properties of the same names (Left, Top, ...), so that
// tools and tests read every runtime property from the widget.

#include <QFont>
#include <QPalette>
#include <QString>
#include <cstdint>

#include "platform/form.h"

class QWidget;

// The properties every control has, for each control class to declare after
// its Q_OBJECT (the meta-object compiler expands the macro there).
#define FORM_CONTROL_PROPERTIES                                         \
  Q_PROPERTY(int Left READ Left WRITE setLeft)                          \
  Q_PROPERTY(int Top READ Top WRITE setTop)                             \
  Q_PROPERTY(int Width READ Width WRITE setWidth)                       \
  Q_PROPERTY(int Height READ Height WRITE setHeight)                    \
  Q_PROPERTY(bool Visible READ Visible WRITE setVisibleProp)            \
  Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText) \
  Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledProp)            \
  Q_PROPERTY(int TabIndex READ TabIndex WRITE setTabIndex)              \
  Q_PROPERTY(QString Parent READ Parent)

namespace platform::detail {

class FormInstance;

// The shift argument of events: 1 shift, 2 control, 4 alt.
std::int16_t shift_code(Qt::KeyboardModifiers modifiers) noexcept;

class ControlBase {
 public:
  explicit ControlBase(QWidget* self) : self_(self) {}
  virtual ~ControlBase() = default;
  ControlBase(const ControlBase&) = delete;
  ControlBase& operator=(const ControlBase&) = delete;

  QWidget* widget() const noexcept { return self_; }
  void bind(FormInstance* form, std::int32_t id) noexcept {
    form_ = form;
    id_ = id;
  }
  FormInstance* form() const noexcept { return form_; }

  int Left() const noexcept { return left_; }
  int Top() const noexcept { return top_; }
  int Width() const noexcept { return width_; }
  int Height() const noexcept { return height_; }
  void setLeft(int v);
  void setTop(int v);
  void setWidth(int v);
  void setHeight(int v);
  bool Visible() const noexcept { return visible_; }
  virtual void setVisibleProp(bool v);
  // Gives the widget the Visible last written, when its form held it back.
  void apply_visible();
  bool visibility_pending() const noexcept { return visibility_pending_; }
  void set_visibility_pending() noexcept { visibility_pending_ = true; }
  QString ToolTipText() const { return tooltip_; }
  void setToolTipText(const QString& v);
  bool Enabled() const noexcept { return enabled_; }
  virtual void setEnabledProp(bool v);
  int TabIndex() const noexcept { return tab_index_; }
  void setTabIndex(int v) noexcept { tab_index_ = v; }
  QString Parent() const { return parent_name_; }
  void set_parent_name(const QString& v) { parent_name_ = v; }

  // Ends the build: from now on every change of place or font applies at once.
  void end_build();
  // Places the widget (and scales its font) from the form units and the form's scale.
  // Places the widget from its form units, the form's scale and content origin.
  void update_geometry();
  virtual void apply_scale();

 protected:
  qreal scale() const noexcept;
  bool building() const noexcept { return building_; }
  // Raises `event` of this control to its form's program (nothing while building).
  void raise_event(Event event, EventArgs args = {}) const;
  // Mouse arguments of an event: button, shift, position in form units relative
  // to this control.
  EventArgs mouse_args(Qt::MouseButton button, Qt::MouseButtons buttons,
                       Qt::KeyboardModifiers modifiers, QPointF local) const;

  // Stores Visible without touching the widget (a timer is never shown).
  void store_visible(bool v) noexcept { visible_ = v; }

  // For the kinds with a Font property (Label, TextBox, CheckBox).
  QString own_font_text() const { return font_text_; }
  void set_own_font(const QString& text);
  void apply_font();
  // Sets one colour of the widget's palette from a 0x00BBGGRR value.
  void set_palette_colour(QPalette::ColorRole role, std::uint32_t colour);

 private:
  QWidget* self_;
  FormInstance* form_ = nullptr;
  std::int32_t id_ = -1;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool visibility_pending_ = false;
  bool enabled_ = true;
  bool building_ = true;
  int tab_index_ = 0;
  QString tooltip_;
  QString parent_name_;
  QString font_text_;
  QFont font_;
  bool has_font_ = false;
};

}  // namespace platform::detail
