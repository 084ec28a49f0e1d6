/*
 * Runs one seed's walk over a form that is opened repeatedly, and holds the helpers for drags,
 * colours and the failure report. The open loop hands each open form to session(), which a derived
 * class supplies. That session must use up left_ or call fail(), since nothing else ends the loop.
 */
#include "walk.h"

#include <QWidget>
#include <algorithm>
#include <cstdio>

namespace soak {

int digits(std::string_view text) {
  int n = 0;
  // A blank (0x20) counts as 0 just as '0' (0x30) does, so four blanks give 0 and "2023" gives
  // 2023; no character is refused.
  for (char c : text) n = n * 10 + (c & 0x0F);
  return n;
}

std::string at(QPoint p) {
  return "(" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")";
}

QPoint centre_of_random(Random& random, QWidget* window, const std::vector<QObject*>& controls) {
  if (controls.empty()) return random.point_in(window);
  return centre_in(window, controls[random.below(static_cast<int>(controls.size()))]);
}

bool box_has_look(std::int64_t face, std::int64_t caption, bool selected) {
  constexpr std::int64_t kWhite = 0xFFFFFF, kBlack = 0x000000, kBlue = 0xB06D00;
  constexpr std::int64_t kHoverFace = 0xE5D7CA;
  // The hover face is accepted only on a box that is not selected.
  if (selected) return face == kBlue && caption == kWhite;
  return (face == kWhite || face == kHoverFace) && caption == kBlack;
}

std::string colours_text(std::int64_t face, std::int64_t caption) {
  char text[64];
  std::snprintf(text, sizeof text, "face %06llX, caption %06llX",
                static_cast<unsigned long long>(face), static_cast<unsigned long long>(caption));
  return text;
}

Drag drag(Random& random, QWidget* window, QPoint from, Qt::MouseButton button) {
  Drag d;
  // Named before the press, since the input itself may change what lies there.
  d.pressed = control_at(window, from);
  d.text = " from " + d.pressed + " at " + at(from);
  press(window, from, button);
  QPoint to = from;
  for (int moves = random.between(1, 3); moves > 0; --moves) {
    // Each offset counts from the press, not from the last move, so the drag stays within 40
    // pixels of it. The clamp keeps it in the window: from x 10, an offset of -40 gives 0.
    to = {std::clamp(from.x() + random.between(-40, 40), 0, window->width() - 1),
          std::clamp(from.y() + random.between(-40, 40), 0, window->height() - 1)};
    move_to(window, to);
    d.text += " to " + at(to);
  }
  d.released = control_at(window, to);
  release(window, to, button);
  d.text += ", released on " + d.released;
  d.clicked = button == Qt::LeftButton && d.released == d.pressed;
  return d;
}

Walk::Walk(std::uint32_t seed, const char* what, platform::SharedItem& fecha)
    : seed_number_(seed), seed_what_(what), fecha_(fecha), random_(seed) {}

void Walk::open_until_spent(std::string_view form, int events) {
  left_ = events;
  while (left_ > 0 && !failed_) {
    // The caller passes back what it got, as Tornel does with its date.
    const std::string entry(fecha_.text());
    ++opens_;
    const int rc =
        form_test::run_form_with(form, "Vismarc.DLL", [&](FormSession& s) { session(s, entry); });
    if (rc != 0) fail("run_form returned " + std::to_string(rc));
  }
}

std::string Walk::counts() const {
  return std::to_string(log_.count()) + " events, " + std::to_string(opens_) + " opens: ";
}

std::string Walk::where() const {
  return "seed " + std::to_string(seed_number_) + " (" + seed_what_ + "), open " +
         std::to_string(opens_);
}

std::string Walk::replay() const {
  // The filter follows seed_name(); its underscore keeps seed 1 from also matching seed 11.
  return "\nlast events:\n" + log_.tail() +
         "to see every event: VISMARC_RANDOM_LOG=1 VISMARC_RANDOM_EVENTS=" +
         std::to_string(log_.count()) + " random_events_tests --gtest_filter='*/seed" +
         std::to_string(seed_number_) + "_*'";
}

void Walk::fail(const std::string& what) {
  // Later failures are dropped, and the loops stop by testing failed_, as ADD_FAILURE itself does
  // not leave the caller.
  if (failed_) return;
  failed_ = true;
  ADD_FAILURE() << where() << ", after event #" << log_.count() << ": " << what << replay();
}

}  // namespace soak
