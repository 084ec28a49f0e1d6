/*
 * Turns a fuzz input into shared items, a clock setting and a script, and passes scripted events
 * to the open window. take_input has to come before run_dialog, since it writes the items and sets
 * the clock. The event helpers check that the form is still open, because an earlier event may
 * have closed it.
 */
#include "dialog_input.h"

#include "base/test_hooks.h"

namespace fuzz {

bool raise(QWidget* window, std::string_view control, platform::Event event,
           platform::EventArgs args) {
  if (!platform::detail::form_open(window)) return false;
  return platform::detail::raise_event(window, control, event, args);
}

bool pointer_reaches(QWidget* window, std::string_view name) {
  QObject* object = control_of(window, name);
  if (object == nullptr) return false;
  auto* own = qobject_cast<QWidget*>(object);
  if (own != nullptr && (!own->isVisible() || !own->isEnabled())) return false;
  if (own == nullptr &&
      (!object->property("Visible").toBool() || !object->property("Enabled").toBool())) {
    return false;
  }
  // The nearest widget: the control's own, or the one that draws it.
  QWidget* drawn_by = own;
  for (QObject* o = object; drawn_by == nullptr && o != nullptr; o = o->parent()) {
    drawn_by = qobject_cast<QWidget*>(o);
  }
  if (drawn_by == nullptr || !drawn_by->isVisible()) return false;
  // A control without a widget gives its geometry, used here as window coordinates unmapped.
  const QPoint centre = own != nullptr ? own->mapTo(window, own->rect().center())
                                       : object->property("geometry").toRect().center();
  if (!window->rect().contains(centre)) return false;
  QWidget* under = window->childAt(centre);
  // childAt gives the innermost child, so a part inside drawn_by counts, while a sibling covering
  // it does not.
  return under == drawn_by || (under != nullptr && drawn_by->isAncestorOf(under));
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
  // Of the byte's low two bits, 3 wraps to MouseDown: 0x26 gives MouseUp, button 1, shift 1.
  raise(window, platform::kFormObject, kEvents[(how & 3) % 3], args);
}

void close_request(QWidget* window) {
  if (platform::detail::form_open(window)) window->close();
}

std::optional<DialogInput> take_input(const std::uint8_t* data, std::size_t size, Items& items) {
  // Exactly 32 bytes pass, with an empty script.
  if (size < kBlockSize + 1) return std::nullopt;
  DialogInput in;
  std::memcpy(in.block.data(), data, in.block.size());
  in.settings = data[kBlockSize];
  in.clock_fails = (in.settings & kClockFails) != 0;
  in.script = Bytes(data + kBlockSize + 1, size - kBlockSize - 1);
  items.write(in.block);
  // Set for each accepted input, so a failing clock does not carry over into the next.
  set_clock(in.clock_fails);
  return in;
}

void run_dialog(std::string_view program, const ShownScript& shown, const Reports& reports) {
  const int rc = platform::run_form(program, "Vismarc.DLL");
  FUZZ_CHECK(rc == 0, "run_form gave " << rc << reports.joined());
  FUZZ_CHECK(shown.runs() == 1, "the dialog was shown " << shown.runs() << " times");
}

}  // namespace fuzz
