#pragma once

// The Box control as a control of a form: the drawn BoxControl (its
// face, caption and the keys of resources/README.md) with the host's Left, Top,
// Width, Height, Visible, ToolTipText and Parent, and its signals raised as the
// events Click (1), DblClick (2), MouseEnter (8) and MouseLeave (7).

#include "box_control.h"
#include "control_base.h"

namespace platform::detail {

class BoxHost : public BoxControl, public ControlBase {
  Q_OBJECT
  FORM_CONTROL_PROPERTIES

 public:
  explicit BoxHost(QWidget* parent);
  // Its kind's table (FORMRT_BOX_ROWS) as data, in slot order.
  static std::span<const PropertyRow> property_rows();
  void apply_scale() override;
  QString caption_text() const override { return caption().trimmed(); }
  void act(Event event) override;

 protected:
  void reset_kind(const LayoutGiven& given) override { reset_box(given); }
  void gesture(Gesture g) override;
  void caption_changed() override;
};

}  // namespace platform::detail
