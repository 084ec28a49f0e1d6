/*
 * Picks the screen a window belongs to and computes its size and corner there, keeping no state.
 * The largest overlap with the window's frame decides, and distance counts only when no screen
 * overlaps it. The size must be settled before the corner, since centring and clamping take it as
 * given.
 */
#include "window/screen_geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cstdint>

namespace platform::detail {

QScreen* nearest_screen(QPoint at) {
  QScreen* best = nullptr;
  std::int64_t best_distance = 0;
  for (QScreen* screen : QGuiApplication::screens()) {
    const QRect g = screen->geometry();
    // Inside the screen's span both outer terms are zero or less, so dx is 0. For x = 2000 and a
    // span of 0 to 1919 it is max(-2000, 0, 81) = 81.
    const std::int64_t dx = std::max(
        {std::int64_t{g.left()} - at.x(), std::int64_t{0}, std::int64_t{at.x()} - g.right()});
    const std::int64_t dy = std::max(
        {std::int64_t{g.top()} - at.y(), std::int64_t{0}, std::int64_t{at.y()} - g.bottom()});
    const std::int64_t distance = dx * dx + dy * dy;  // both below 2^25: no overflow
    if (best == nullptr || distance < best_distance) {
      best = screen;
      best_distance = distance;
    }
  }
  return best;
}

QScreen* screen_of(const QWindow* window) {
  if (window == nullptr) return nullptr;
  const QRect frame = window->frameGeometry();
  QScreen* most = nullptr;
  std::int64_t most_area = 0;
  for (QScreen* screen : QGuiApplication::screens()) {
    const QRect common = screen->geometry().intersected(frame);
    const std::int64_t area = common.isEmpty() ? 0 : std::int64_t{common.width()} * common.height();
    // Strictly greater, so equal shares keep the earlier screen and one without overlap is never
    // chosen.
    if (area > most_area) {
      most = screen;
      most_area = area;
    }
  }
  if (most != nullptr) return most;
  if (QScreen* near = nearest_screen(frame.center())) return near;
  return window->screen();
}

QScreen* screen_for(QScreen* owner_screen, bool placed, QPoint asked) {
  if (owner_screen != nullptr) return owner_screen;
  if (!placed) return QGuiApplication::primaryScreen();
  if (QScreen* under = QGuiApplication::screenAt(asked)) return under;
  return nearest_screen(asked);
}

QSize shown_size_in(QSize room, QSize written, QSize designed) {
  const auto side = [](int written, int designed, int room) {
    return std::min(written > 0 ? written : designed, std::max(1, room));
  };
  return {side(written.width(), designed.width(), room.width()),
          side(written.height(), designed.height(), room.height())};
}

QPoint centred_in(QRect area, QSize size) {
  return {area.x() + (area.width() - size.width()) / 2,
          area.y() + (area.height() - size.height()) / 2};
}

// QRect's right() is the last column inside, hence the + 1: columns 0 to 1919 and a width of 800
// allow x up to 1120.
QPoint kept_inside(QRect area, QRect wanted) {
  // The window fits the area, so each range is not empty.
  return {std::clamp(wanted.x(), area.left(), area.right() + 1 - wanted.width()),
          std::clamp(wanted.y(), area.top(), area.bottom() + 1 - wanted.height())};
}

}  // namespace platform::detail
