#include "box_host.h"

#include "accessibility.h"

namespace platform::detail {

FORM_DEFINE_ROWS(BoxHost, FORMRT_BOX_ROWS(FORM_ROW))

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
  if (event == Event::Click) {
    gesture(Gesture::click);
  } else if (event == Event::DblClick) {
    gesture(Gesture::double_click);
  } else {
    raise_event(event);
  }
}

void BoxHost::apply_scale() {
  ControlBase::apply_scale();
  set_scale(scale());
}

}  // namespace platform::detail
