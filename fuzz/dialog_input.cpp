#include "dialog_input.h"

#include "test_hooks.h"

namespace fuzz {

bool raise(QWidget* window, std::string_view control, platform::Event event,
           platform::EventArgs args) {
  if (!platform::detail::form_open(window)) return false;
  return platform::detail::raise_event(window, control, event, args);
}

void background_mouse(QWidget* window, Bytes& script) {
  static constexpr platform::Event kEvents[] = {
      platform::Event::MouseDown, platform::Event::MouseMove, platform::Event::MouseUp};
  const std::uint8_t how = script.byte();
  platform::EventArgs args;
  args.button = static_cast<std::int16_t>(how >> 2 & 7);  // 1 left, 2 right, 4 middle
  args.shift = static_cast<std::int16_t>(how >> 5 & 7);
  args.x = script.int16();
  args.y = script.int16();
  raise(window, platform::kFormObject, kEvents[(how & 3) % 3], args);
}

void close_request(QWidget* window) {
  if (platform::detail::form_open(window)) window->close();
}

}  // namespace fuzz
