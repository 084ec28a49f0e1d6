#pragma once

// Every control kind read by assistive technology through Qt's accessibility
// (AT-SPI on Linux, UI Automation on Windows): a role that fits it, its name
// (AccessibleName, else its caption), its description (AccessibleDescription,
// else ToolTipText), its value, its state (not showing and not focusable when
// it lies wholly outside its window or under a shown panel) and its actions
// (a press raises Click; a second action raises DblClick where the program
// answers it), raised from the event loop through the same dispatch as real
// input, and only while a user could reach the control.

#include "access/bridge_arrival.h"

namespace platform::detail {

// Makes the runtime's controls known to Qt's accessibility while it lives,
// and tells again what a late bridge missed (bridge_arrival.h): the session
// holds one.
class AccessibilityFactory {
 public:
  AccessibilityFactory();
  ~AccessibilityFactory();
  AccessibilityFactory(const AccessibilityFactory&) = delete;
  AccessibilityFactory& operator=(const AccessibilityFactory&) = delete;

 private:
  BridgeArrival arrival_;
};

}  // namespace platform::detail
