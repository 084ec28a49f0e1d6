#include "box_host.h"

#include "accessibility.h"

namespace platform::detail {

BoxHost::BoxHost(QWidget* parent) : BoxControl(parent), ControlBase(this) {}

void BoxHost::gesture(Gesture g) {
  switch (g) {
    case Gesture::click:
      raise_event(Event::Click);
      break;
    case Gesture::double_click:
      raise_event(Event::DblClick);
      break;
    case Gesture::enter:
      raise_event(Event::MouseEnter);
      break;
    case Gesture::leave:
      raise_event(Event::MouseLeave);
      break;
  }
  BoxControl::gesture(g);  // the signals, for anyone else listening
}

// A box read by its caption has a new name; a name the program gave stays.
void BoxHost::caption_changed() {
  if (accessible_name().isEmpty()) notify_accessibility(this, QAccessible::NameChanged);
}

// Assistive technology's press and double click go the way of the pointer's.
void BoxHost::act(Event event) {
  switch (event) {
    case Event::Click:
      gesture(Gesture::click);
      break;
    case Event::DblClick:
      gesture(Gesture::double_click);
      break;
    default:
      raise_event(event);
      break;
  }
}

void BoxHost::apply_scale() {
  ControlBase::apply_scale();
  set_scale(scale());
}

}  // namespace platform::detail
