// Random real input on F-MESES, offscreen: clicks, double clicks, hovers,
// drags and keys, for a table of seeds. After every event the month and year
// on display agree everywhere they show (FECHA-LINK, the selected month box,
// Box-AA) with what the clicks chose. The dialog ends only by Aceptar, which
// returns the choice, or Cancelar, which returns the month and year it opened
// with; the walk goes on in the dialog opened again with what came back.

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <QWidget>

#include "random_input.h"
#include "support/form_driver.h"
#include "vismarc/formrt/shared.h"
#include "walk.h"

namespace soak {
namespace {

constexpr std::int32_t kToday = 20241231;
constexpr int kTuesday = 2;

struct Seed {
  std::uint32_t seed;
  const char* entry;
  std::int32_t left, top, width, height;
  const char* what;
};

const Seed kSeeds[] = {
    {11, "15112023", 100, 100, 302, 345, "designed_size"},
    {12, "00000000", 0, 0, 0, 0, "today_at_the_default_place"},
    {13, "01019998", 100, 100, 302, 345, "the_year_wraps_above_9999"},
    {14, "31100002", 100, 100, 302, 345, "the_year_wraps_below_0000"},
    {15, "        ", 40, 60, 300, 300, "blanks_scaled_as_tornel_opens_it"},
};

void PrintTo(const Seed& s, std::ostream* os) {
  *os << "seed " << s.seed << " from \"" << s.entry << "\"";
}

struct Caller {
  platform::SharedItem fecha{"FECHA-LINK", 8};
  platform::SharedInt32 left{"LEFT-LINK"}, top{"TOP-LINK"}, width{"WIDTH-LINK"},
      height{"HEIGHT-LINK"};

  Caller() {
    fecha.bind();
    for (platform::SharedInt32* i : {&left, &top, &width, &height}) i->bind();
  }
  std::string fecha_text() const { return std::string(fecha.text()); }
};

std::string two(int n) {
  char t[8];
  std::snprintf(t, sizeof t, "%02d", n);
  return t;
}

std::string four(int n) {
  char t[8];
  std::snprintf(t, sizeof t, "%04d", n);
  return t;
}

struct Input {
  std::string text;
  std::string clicked;  // the control that got a click (pressed and released on it)
  bool esc = false;
};

class MonthPickerWalk : public Walk {
 public:
  MonthPickerWalk(const Seed& seed, Caller& caller, form_test::ErrorLog& errors)
      : Walk(seed.seed, seed.what, caller.fecha), seed_(seed), caller_(caller), errors_(errors) {}

  void run(int events) {
    std::string_view(seed_.entry).copy(caller_.fecha.bytes().data(), 8);
    caller_.left.set(seed_.left);
    caller_.top.set(seed_.top);
    caller_.width.set(seed_.width);
    caller_.height.set(seed_.height);
    open_until_spent("F-MESES", events);
    if (!failed_ && !errors_.empty()) fail("run-time errors were reported:\n" + errors_.joined());
  }

  std::string summary() const {
    return counts() + std::to_string(accepted_) + " ended by Aceptar, " +
           std::to_string(cancelled_) + " by Cancelar; " + std::to_string(wraps_) +
           " years wrapped past 9999 or 0000";
  }

 private:
  void session(FormSession& s, const std::string& entry) override {
    // A year of zeros or blanks takes today's month and year, with the day 00.
    const int today_month = kToday / 100 % 100, today_year = kToday / 10000;
    const bool no_year = digits(entry.substr(4, 4)) == 0;
    day_ = no_year ? "00" : entry.substr(0, 2);
    month_ = no_year ? today_month : digits(entry.substr(2, 2));
    year_ = no_year ? today_year : digits(entry.substr(4, 4));
    entry_month_ = month_;
    entry_year_ = year_;
    check(s, "open with \"" + entry + "\"");
    spend_events(s, "Cancelar", [&] { s.click("Box-BTNCan"); });
  }

  std::string expected_fecha() const { return day_ + two(month_) + four(year_); }

  QPoint centre_of_random(QWidget* window) {
    return soak::centre_of_random(random_, window, reachable_controls(window));
  }

  // Aceptar and Cancelar are two of the sixteen controls: a click on one ends
  // the dialog about once in twenty events.
  Input random_event(QWidget* window) {
    Input e;
    const int r = random_.below(100);
    if (r < 40) {
      const QPoint p = random_.chance(85) ? centre_of_random(window) : random_.point_in(window);
      e.clicked = control_at(window, p);
      e.text = "click " + e.clicked + " at " + at(p);
      click(window, p);
    } else if (r < 50) {
      // A Box takes the first release of a double click as its click.
      const QPoint p = centre_of_random(window);
      e.clicked = control_at(window, p);
      e.text = "double click " + e.clicked + " at " + at(p);
      double_click(window, p);
    } else if (r < 70) {
      const QPoint p = random_.chance(70) ? centre_of_random(window) : random_.point_in(window);
      e.text = "move to " + control_at(window, p) + " at " + at(p);
      move_to(window, p);
    } else if (r < 85) {
      const QPoint from = random_.chance(50) ? random_.point_in(window) : centre_of_random(window);
      const Qt::MouseButton button = random_.chance(80) ? Qt::LeftButton : Qt::RightButton;
      const Drag d = drag(random_, window, from, button);
      e.text = (button == Qt::LeftButton ? "drag" : "right-button drag") + d.text;
      if (d.clicked) e.clicked = d.pressed;
    } else {
      // Esc among them often: the month picker has no key handler.
      const Key k = random_key(random_, 25);
      e.esc = k.code == Qt::Key_Escape;
      e.text = "key " + std::string(k.name);
      key(window, k);
    }
    return e;
  }

  bool step(FormSession& s) override {
    const std::string before = caller_.fecha_text();
    Input e = random_event(s.window());
    log_.add(e.text + " -> FECHA-LINK " + caller_.fecha_text());
    const std::string& c = e.clicked;
    if (!s.open()) {
      if (c == "Box-BTNAce") {
        ++accepted_;
        if (caller_.fecha_text() != before) {
          fail("Aceptar returned " + caller_.fecha_text() + ", the choice was " + before);
        }
      } else if (c == "Box-BTNCan") {
        ++cancelled_;
        const std::string entry = day_ + two(entry_month_) + four(entry_year_);
        if (caller_.fecha_text() != entry) {
          fail("Cancelar returned " + caller_.fecha_text() + ", the dialog opened with " + entry);
        }
      } else {
        fail(std::string("the dialog ended after ") + (e.esc ? "Esc: " : "") + e.text);
      }
      return false;
    }
    if (c == "Box-BTNAce" || c == "Box-BTNCan") fail(c + " left the dialog open");
    if (c.rfind("BoxMeses(", 0) == 0) month_ = std::stoi(c.substr(9));
    // Four unsigned digits: 9999 + 1 is 0000, 0000 - 1 keeps the magnitude 0001.
    if (c == "Box-AARight") {
      wraps_ += year_ == 9999;
      year_ = (year_ + 1) % 10000;
    }
    if (c == "Box-AALeft") {
      wraps_ += year_ == 0;
      year_ = year_ == 0 ? 1 : year_ - 1;
    }
    check(s, e.text);
    return !failed_;
  }

  void check(FormSession& s, const std::string& after) {
    if (failed_) return;
    auto problem = [&](const std::string& what) { fail("after " + after + ": " + what); };
    if (caller_.fecha_text() != expected_fecha()) {
      return problem("FECHA-LINK is " + caller_.fecha_text() + ", expected " + expected_fecha());
    }
    if (s.text("Box-AA", "caption") != four(year_)) {
      return problem("Box-AA shows " + s.text("Box-AA", "caption") + " while FECHA-LINK holds " +
                     caller_.fecha_text());
    }
    for (int i = 1; i <= 12; ++i) {
      const std::string box = "BoxMeses(" + std::to_string(i) + ")";
      const std::int64_t face = s.number(box, "frontcolor");
      const std::int64_t caption = s.number(box, "forecolor");
      if (!box_has_look(face, caption, i == month_)) {
        return problem(box + " has " + colours_text(face, caption) + " while FECHA-LINK holds " +
                       caller_.fecha_text());
      }
    }
  }

  Seed seed_;
  Caller& caller_;
  form_test::ErrorLog& errors_;
  std::string day_;
  int month_ = 0, year_ = 0;
  int entry_month_ = 0, entry_year_ = 0;
  int accepted_ = 0, cancelled_ = 0, wraps_ = 0;
};

using RandomMonthPicker = WalkTest<Seed, kToday, kTuesday>;

TEST_P(RandomMonthPicker, MonthAndYearAgreeAfterEveryEvent) {
  Caller caller;
  MonthPickerWalk walk(GetParam(), caller, errors);
  walk.run(events_per_seed(kDefaultEvents));
  std::printf("%s\n", walk.summary().c_str());
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomMonthPicker, ::testing::ValuesIn(kSeeds), seed_name<Seed>);

}  // namespace
}  // namespace soak
