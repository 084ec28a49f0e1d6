/*
 * Turns seeded random draws into mouse and key events on a shown Qt window, and tells which named
 * control a point would reach. The hit test first finds the deepest named widget at the point,
 * then looks among the boxes that this widget draws, which are plain QObjects with a geometry and
 * not widgets. Events are sent to the QWindow and not to a chosen widget, so Qt's own routing
 * picks the receiver. A walk repeats only if the draws are made in the same order each time.
 */
#include "random_input.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace soak {

// strtol reads the leading digits: "500x" gives 500, while "abc", "0" and "-3" fall back.
int events_per_seed(int fallback) {
  const char* text = std::getenv("VISMARC_RANDOM_EVENTS");
  if (text == nullptr || *text == '\0') return fallback;
  const long n = std::strtol(text, nullptr, 10);
  return n > 0 ? static_cast<int>(n) : fallback;
}

void EventLog::add(std::string line) {
  ++count_;
  lines_.push_back("#" + std::to_string(count_) + " " + std::move(line));
  // Static, so the environment is read once per process, at the first add() of any log.
  static const bool print = std::getenv("VISMARC_RANDOM_LOG") != nullptr;
  if (print) std::printf("%s\n", lines_.back().c_str());
  // Dropped after the push: the 41st event removes #1, and tail() then shows #2 to #41.
  if (lines_.size() > kKept) lines_.pop_front();
}

std::string EventLog::tail() const {
  std::string out;
  for (const std::string& line : lines_) out += "  " + line + "\n";
  return out;
}

// `n` must be at least 1, since the distribution needs its low bound not above its high one.
int Random::below(int n) {
  return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

int Random::between(int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(engine_);
}

bool Random::chance(int percent) {
  // The draw is 0 to 99, so 0 is never true and 100 always is; both still use up a draw.
  return below(100) < percent;
}

QPoint Random::point_in(QWidget* window) {
  // Braces fix the order of evaluation, x before y; as plain function arguments the two draws
  // could swap between compilers and change the walk.
  return {below(window->width()), below(window->height())};
}

QPoint Random::point_on(QWidget* control) {
  return {below(control->width()), below(control->height())};
}

namespace {

// The nearest widget at or above `w` that has a control's name: Qt's own
// children of a control (a line edit's buttons) carry none or a "qt_" one.
QWidget* named(QWidget* w) {
  for (; w != nullptr; w = w->parentWidget()) {
    const QString n = w->objectName();
    if (!n.isEmpty() && !n.startsWith(QLatin1String("qt_"))) return w;
  }
  return nullptr;
}

QWindow* handle(QWidget* window) {
  QWindow* h = window->windowHandle();
  // ADD_FAILURE marks the test failed but does not stop it, so callers must still skip the event
  // on nullptr.
  if (h == nullptr) ADD_FAILURE() << "the form's window is not on screen";
  return h;
}

// The place of a control in the window: a widget's, or the geometry of a box
// its panel draws.
QRect place_in(QWidget* window, QObject* control) {
  if (control->isWidgetType()) {
    auto* w = static_cast<QWidget*>(control);
    return {w->mapTo(window, QPoint(0, 0)), w->size()};
  }
  // Used as it stands, with no panel offset added: the property has to be in window coordinates
  // already.
  return control->property("geometry").toRect();
}

// The topmost control drawn by `panel` (or the window) at `at` (window
// coordinates), or nullptr.
QObject* drawn_at(QWidget* window, QWidget* panel, QPoint at) {
  const QObjectList& children = panel->children();
  // Last child first, so where two boxes overlap the later one wins.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    QObject* o = *it;
    if (o->isWidgetType() || !o->property("geometry").isValid()) continue;
    // A box without a "Visible" property reads as false and is passed over.
    if (o->property("Visible").toBool() && place_in(window, o).contains(at)) return o;
  }
  return nullptr;
}

// The control that real input reaches at `at`: a widget, or a box its panel
// or the window draws.
QObject* reached_at(QWidget* window, QPoint at) {
  // childAt() gives nullptr over bare background, which named() passes on; the window then stands
  // in as the panel.
  QWidget* w = named(window->childAt(at));
  if (w == nullptr) w = window;
  if (QObject* drawn = drawn_at(window, w, at)) return drawn;
  return w;
}

}  // namespace

std::string control_at(QWidget* window, QPoint at) {
  QObject* o = reached_at(window, at);
  return (o != nullptr ? o : window)->objectName().toStdString();
}

QPoint centre_in(QWidget* window, QObject* control) {
  // QRect's centre rounds down here: a box at 0 that is 302 wide gives x = (0 + 301) / 2 = 150.
  return place_in(window, control).center();
}

std::vector<QObject*> reachable_controls(QWidget* window) {
  std::vector<QObject*> out;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (named(w) != w || !w->isVisibleTo(window)) continue;
    const QPoint c = centre_in(window, w);
    // A panel whose centre lies under one of its own boxes is left out, yet its boxes are still
    // tried below.
    if (window->rect().contains(c) && reached_at(window, c) == w) out.push_back(w);
    // The boxes it draws, where they show.
    for (QObject* o : w->children()) {
      if (o->isWidgetType() || !o->property("geometry").isValid()) continue;
      const QPoint at = centre_in(window, o);
      if (window->rect().contains(at) && reached_at(window, at) == o) out.push_back(o);
    }
  }
  return out;
}

std::string focused_control() {
  // Focus may sit on an unnamed inner child, so the name comes from the nearest named ancestor.
  QWidget* w = named(QApplication::focusWidget());
  return w != nullptr ? w->objectName().toStdString() : std::string();
}

std::string shown_text(QWidget* field) {
  auto* edit = qobject_cast<QLineEdit*>(field);
  return edit != nullptr ? edit->text().toStdString() : std::string();
}

Key random_key(Random& random, int esc_percent) {
  static const Key kKeys[] = {
      {Qt::Key_Return, {}, "Return"},
      {Qt::Key_Tab, {}, "Tab"},
      {Qt::Key_Backtab, {}, "Backtab"},
      {Qt::Key_Left, {}, "Left"},
      {Qt::Key_Right, {}, "Right"},
      {Qt::Key_Up, {}, "Up"},
      {Qt::Key_Down, {}, "Down"},
      {Qt::Key_PageUp, {}, "PageUp"},
      {Qt::Key_PageDown, {}, "PageDown"},
      {Qt::Key_Home, {}, "Home"},
      {Qt::Key_End, {}, "End"},
      {Qt::Key_Backspace, {}, "Backspace"},
      {Qt::Key_Delete, {}, "Delete"},
      {Qt::Key_Space, " ", "Space"},
      {Qt::Key_0, "0", "0"},
      {Qt::Key_1, "1", "1"},
      {Qt::Key_2, "2", "2"},
      {Qt::Key_5, "5", "5"},
      {Qt::Key_9, "9", "9"},
      {Qt::Key_A, "a", "a"},
      {Qt::Key_X, "x", "x"},
      {Qt::Key_Slash, "/", "/"},
  };
  static const Key kEsc{Qt::Key_Escape, {}, "Esc"};
  // Esc is decided by a draw of its own: with 25, draws 0 to 24 give Esc, and the rest take a
  // second draw that spreads evenly over the table.
  if (random.chance(esc_percent)) return kEsc;
  return kKeys[random.below(static_cast<int>(std::size(kKeys)))];
}

void click(QWidget* window, QPoint at) {
  if (QWindow* h = handle(window)) QTest::mouseClick(h, Qt::LeftButton, {}, at);
}

void double_click(QWidget* window, QPoint at) {
  if (QWindow* h = handle(window)) QTest::mouseDClick(h, Qt::LeftButton, {}, at);
}

void move_to(QWidget* window, QPoint at) {
  if (QWindow* h = handle(window)) QTest::mouseMove(h, at);
}

void press(QWidget* window, QPoint at, Qt::MouseButton button) {
  if (QWindow* h = handle(window)) QTest::mousePress(h, button, {}, at);
}

void release(QWidget* window, QPoint at, Qt::MouseButton button) {
  if (QWindow* h = handle(window)) QTest::mouseRelease(h, button, {}, at);
}

void key(QWidget* window, const Key& key) {
  QWindow* h = handle(window);
  if (h == nullptr) return;
  if (key.text.empty()) {
    QTest::keyClick(h, static_cast<Qt::Key>(key.code));
    return;
  }
  // A string_view need not end in a null, so the length is passed along.
  const QString t = QString::fromUtf8(key.text.data(), static_cast<qsizetype>(key.text.size()));
  QTest::sendKeyEvent(QTest::Press, h, static_cast<Qt::Key>(key.code), t, Qt::NoModifier);
  QTest::sendKeyEvent(QTest::Release, h, static_cast<Qt::Key>(key.code), t, Qt::NoModifier);
}

}  // namespace soak
