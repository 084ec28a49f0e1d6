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

#include "platform/shared.h"
#include "random_input.h"
#include "support/form_driver.h"

namespace soak {
namespace {

constexpr std::int32_t kToday = 20241231;
constexpr int kDefaultEvents = 1000;
constexpr int kSettleEvery = 16;

constexpr std::int64_t kSelectedFace = 0xB06D00;
constexpr std::int64_t kSelectedCaption = 0xFFFFFF;
constexpr std::int64_t kHoverFace = 0xE5D7CA;
constexpr std::int64_t kRestingFace = 0xFFFFFF;
constexpr std::int64_t kRestingCaption = 0x000000;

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

int low_digits(std::string_view text) {
  int n = 0;
  for (char c : text) n = n * 10 + (c & 0x0F);
  return n;
}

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

class MonthPickerWalk {
 public:
  MonthPickerWalk(const Seed& seed, Caller& caller, form_test::ErrorLog& errors)
      : seed_(seed), caller_(caller), errors_(errors), random_(seed.seed) {}

  void run(int events) {
    left_ = events;
    std::string_view(seed_.entry).copy(caller_.fecha.bytes().data(), 8);
    caller_.left.set(seed_.left);
    caller_.top.set(seed_.top);
    caller_.width.set(seed_.width);
    caller_.height.set(seed_.height);
    while (left_ > 0 && !failed_) {
      const std::string entry = caller_.fecha_text();
      ++opens_;
      const int rc = form_test::run_form_with("F-MESES", "Vismarc.DLL",
                                              [&](FormSession& s) { session(s, entry); });
      if (rc != 0) fail("run_form returned " + std::to_string(rc));
    }
    if (!failed_ && !errors_.empty()) fail("run-time errors were reported:\n" + errors_.joined());
  }

  std::string summary() const {
    return std::to_string(log_.count()) + " events, " + std::to_string(opens_) +
           " opens: " + std::to_string(accepted_) + " ended by Aceptar, " +
           std::to_string(cancelled_) + " by Cancelar; " + std::to_string(wraps_) +
           " years wrapped past 9999 or 0000";
  }

 private:
  void fail(const std::string& what) {
    if (failed_) return;
    failed_ = true;
    ADD_FAILURE() << "seed " << seed_.seed << " (" << seed_.what << "), open " << opens_
                  << ", after event #" << log_.count() << ": " << what << "\nlast events:\n"
                  << log_.tail()
                  << "to see every event: VISMARC_RANDOM_LOG=1 VISMARC_RANDOM_EVENTS="
                  << log_.count() << " random_events_tests --gtest_filter='*/seed" << seed_.seed
                  << "_*'";
  }

  void session(FormSession& s, const std::string& entry) {
    // A year of zeros or blanks takes today's month and year, with the day 00.
    const int today_month = kToday / 100 % 100, today_year = kToday / 10000;
    const bool no_year = low_digits(entry.substr(4, 4)) == 0;
    day_ = no_year ? "00" : entry.substr(0, 2);
    month_ = no_year ? today_month : low_digits(entry.substr(2, 2));
    year_ = no_year ? today_year : low_digits(entry.substr(4, 4));
    entry_month_ = month_;
    entry_year_ = year_;
    check(s, "open with \"" + entry + "\"");
    while (!failed_ && left_ > 0) {
      --left_;
      if (left_ % kSettleEvery == 0) s.process();
      if (!step(s)) return;
    }
    if (s.open()) {
      s.click("Box-BTNCan");
      if (s.open()) fail("Cancelar did not end the dialog");
    }
  }

  std::string expected_fecha() const { return day_ + two(month_) + four(year_); }

  QPoint centre_of_random(QWidget* window) {
    const std::vector<QWidget*> controls = reachable_controls(window);
    if (controls.empty()) return random_.point_in(window);
    return centre_in(window, controls[random_.below(static_cast<int>(controls.size()))]);
  }

  static std::string at(QPoint p) {
    return "(" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")";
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
      const std::string pressed = control_at(window, from);
      const Qt::MouseButton button = random_.chance(80) ? Qt::LeftButton : Qt::RightButton;
      e.text = std::string(button == Qt::LeftButton ? "drag" : "right-button drag") + " from " +
               pressed + " at " + at(from);
      press(window, from, button);
      QPoint to = from;
      for (int moves = random_.between(1, 3); moves > 0; --moves) {
        to = {std::clamp(from.x() + random_.between(-40, 40), 0, window->width() - 1),
              std::clamp(from.y() + random_.between(-40, 40), 0, window->height() - 1)};
        move_to(window, to);
        e.text += " to " + at(to);
      }
      const std::string released = control_at(window, to);
      release(window, to, button);
      e.text += ", released on " + released;
      if (button == Qt::LeftButton && released == pressed) e.clicked = pressed;
    } else {
      // Esc among them often: the month picker has no key handler.
      const Key k = random_key(random_, 25);
      e.esc = k.code == Qt::Key_Escape;
      e.text = "key " + std::string(k.name);
      key(window, k);
    }
    return e;
  }

  bool step(FormSession& s) {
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
      const bool look =
          i == month_ ? face == kSelectedFace && caption == kSelectedCaption
                      : (face == kRestingFace || face == kHoverFace) && caption == kRestingCaption;
      if (!look) {
        char colours[64];
        std::snprintf(colours, sizeof colours, "face %06llX, caption %06llX",
                      static_cast<unsigned long long>(face),
                      static_cast<unsigned long long>(caption));
        return problem(box + " has " + colours + " while FECHA-LINK holds " + caller_.fecha_text());
      }
    }
  }

  Seed seed_;
  Caller& caller_;
  form_test::ErrorLog& errors_;
  Random random_;
  EventLog log_;
  std::string day_;
  int month_ = 0, year_ = 0;
  int entry_month_ = 0, entry_year_ = 0;
  int left_ = 0;
  int opens_ = 0;
  int accepted_ = 0, cancelled_ = 0, wraps_ = 0;
  bool failed_ = false;
};

class RandomMonthPicker : public ::testing::TestWithParam<Seed> {
 protected:
  void SetUp() override { form_test::ensure_runtime(); }
  form_test::ErrorLog errors;
  form_test::FixedClock clock{kToday, 9050700, 2};
};

TEST_P(RandomMonthPicker, MonthAndYearAgreeAfterEveryEvent) {
  Caller caller;
  MonthPickerWalk walk(GetParam(), caller, errors);
  walk.run(events_per_seed(kDefaultEvents));
  std::printf("%s\n", walk.summary().c_str());
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomMonthPicker, ::testing::ValuesIn(kSeeds),
                         [](const ::testing::TestParamInfo<Seed>& info) {
                           return "seed" + std::to_string(info.param.seed) + "_" + info.param.what;
                         });

}  // namespace
}  // namespace soak
