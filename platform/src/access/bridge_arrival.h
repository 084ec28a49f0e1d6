#pragma once

// Qt's bridge to the accessibility bus turns active a round trip on the
// session bus after the application's first window shows. A form's window
// that the window system activated before that, and the control that took its
// focus then, were told to no one; a screen reader learns of the active
// window and of the focus from those very events, and so stays silent over a
// program that started (or opened its dialog at once) while it listened.
// When the bridge turns active, the active form window's activation and its
// focus are told once more. With no assistive technology the bridge never
// turns active, and nothing here runs.

#include <QAccessible>

namespace platform::detail {

class BridgeArrival : public QAccessible::ActivationObserver {
 public:
  BridgeArrival();
  ~BridgeArrival() override;
  BridgeArrival(const BridgeArrival&) = delete;
  BridgeArrival& operator=(const BridgeArrival&) = delete;

  void accessibilityActiveChanged(bool active) override;

 private:
  bool active_ = false;
};

}  // namespace platform::detail
