#include "box_host.h"

namespace platform::detail {

BoxHost::BoxHost(QWidget* parent) : BoxControl(parent), ControlBase(this) {
  connect(this, &BoxControl::clicked, this, [this] { raise_event(Event::Click); });
  connect(this, &BoxControl::double_clicked, this, [this] { raise_event(Event::DblClick); });
  connect(this, &BoxControl::entered, this, [this] { raise_event(Event::MouseEnter); });
  connect(this, &BoxControl::left, this, [this] { raise_event(Event::MouseLeave); });
}

void BoxHost::apply_scale() {
  ControlBase::apply_scale();
  set_scale(scale());
}

}  // namespace platform::detail
