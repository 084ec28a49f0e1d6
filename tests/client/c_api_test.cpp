// The C interface's own rules: structs that grow (their size checked by every
// call, for older and newer callers), the owner window, the header as each C
// standard compiles it. What the dialogs do is pick_test's.

#include "vismarc/vismarc.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <QWindow>
#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dialog_script.h"
#include "form_driver.h"

extern "C" {
// These are defined in c_header.c, which is built once per C standard with the prefix taken from
// C_STANDARD_NAME. The extern matters in C++, where a const array at namespace scope would
// otherwise have internal linkage and need an initializer here.
extern const std::size_t c90_layout[9], c99_layout[9], c11_layout[9];
int c90_defaults_ok(void);
int c99_defaults_ok(void);
int c11_defaults_ok(void);
}

namespace {

using client_test::DialogScript;
using form_test::FormSession;

// --- The header in C89, C99 and C11: the same layout as C++ gives it.

TEST(CHeader, EachCStandardLaysOutTheStructsAsCppDoes) {
  // Entries are compared by index alone, so this list and the one in c_header.c must keep the same
  // order. A new entry goes into both at the same place, and the extent 9 changes here, there and
  // in the declarations above.
  const std::array<std::size_t, 9> cpp = {sizeof(vismarc_window),
                                          sizeof(vismarc_calendar_options),
                                          offsetof(vismarc_calendar_options, year),
                                          offsetof(vismarc_calendar_options, owner_window),
                                          offsetof(vismarc_calendar_options, keyboard),
                                          sizeof(vismarc_month_options),
                                          offsetof(vismarc_month_options, year),
                                          offsetof(vismarc_month_options, owner_window),
                                          offsetof(vismarc_month_options, keyboard)};
  const struct {
    const char* name;
    const std::size_t* layout;
    int (*defaults_ok)();
  } standards[] = {{"C89", c90_layout, c90_defaults_ok},
                   {"C99", c99_layout, c99_defaults_ok},
                   {"C11", c11_layout, c11_defaults_ok}};
  for (const auto& s : standards) {
    for (std::size_t i = 0; i < cpp.size(); ++i) {
      EXPECT_EQ(s.layout[i], cpp[i]) << s.name << ", entry " << i;
    }
    EXPECT_EQ(s.defaults_ok(), 1) << s.name;
  }
  // An owner's window handle travels through this type as an integer, so it must not be narrower
  // than a pointer.
  EXPECT_GE(sizeof(vismarc_window), sizeof(void*));
}

// --- The defaults functions, for every size a caller can pass.

struct Kind {
  const char* name;
  std::size_t first;  // the size of its first layout, the smallest a call takes
  std::size_t known;  // sizeof in this library
  // Takes void* so that one test body can run both structs' defaults functions on a plain byte
  // buffer.
  std::function<int(void*, std::size_t)> defaults;
  // Checks the members this library knows, as the defaults leave them.
  std::function<void(const unsigned char*)> check;
};

// The first layout of either struct ends right after owner_window, which is why its size is that
// member's offset plus its width. The keyboard member lies beyond it, so a caller with the first
// layout does not have it.
const Kind kKinds[] = {
    {"calendar", offsetof(vismarc_calendar_options, owner_window) + sizeof(vismarc_window),
     sizeof(vismarc_calendar_options),
     [](void* p, std::size_t n) {
       return vismarc_calendar_defaults(static_cast<vismarc_calendar_options*>(p), n);
     },
     [](const unsigned char* p) {
       // Copied out of the byte buffer into a real struct, so that the members are read from an
       // object of their own type.
       vismarc_calendar_options o;
       std::memcpy(&o, p, sizeof o);
       EXPECT_EQ(o.year, 0);
       EXPECT_EQ(o.left, 0);
       EXPECT_EQ(o.width, 0);
       EXPECT_EQ(o.week_column, 1);
       EXPECT_EQ(o.today_button, 1);
       EXPECT_EQ(o.clock, 0);
       EXPECT_EQ(o.date_line, 0);
       EXPECT_EQ(o.owner_window, 0u);
       EXPECT_EQ(o.keyboard, 1);
       EXPECT_EQ(o.reserved, 0);
     }},
    {"month", offsetof(vismarc_month_options, owner_window) + sizeof(vismarc_window),
     sizeof(vismarc_month_options),
     [](void* p, std::size_t n) {
       return vismarc_month_defaults(static_cast<vismarc_month_options*>(p), n);
     },
     [](const unsigned char* p) {
       vismarc_month_options o;
       std::memcpy(&o, p, sizeof o);
       EXPECT_EQ(o.year, 0);
       EXPECT_EQ(o.top, 0);
       EXPECT_EQ(o.height, 0);
       EXPECT_EQ(o.owner_window, 0u);
       EXPECT_EQ(o.keyboard, 1);
       EXPECT_EQ(o.reserved, 0);
     }},
};

struct SizeCase {
  const char* name;
  // A function of the Kind, because the same case gives a different size for the calendar and for
  // the month struct. The lambdas below capture nothing, so they convert to this plain pointer.
  std::size_t (*size)(const Kind&);
  bool taken;
};

// The first layout is this library's own until a member is appended; then it
// is an older caller's struct, prepared as far as it goes.
const SizeCase kSizeCases[] = {
    {"zero", [](const Kind&) -> std::size_t { return 0; }, false},
    {"only_the_size_field", [](const Kind&) { return sizeof(std::size_t); }, false},
    {"one_byte_short_of_the_first_layout", [](const Kind& k) { return k.first - 1; }, false},
    {"the_first_layout", [](const Kind& k) { return k.first; }, true},
    {"exact", [](const Kind& k) { return k.known; }, true},
    {"a_newer_callers", [](const Kind& k) { return k.known + 24; }, true},
    {"beyond_any_layout", [](const Kind&) -> std::size_t { return 4097; }, false},
};

// The defaults checked above are 0 or 1, so a byte they write into a member differs from this one.
constexpr unsigned char kUntouched = 0xAB;

TEST(Defaults, PrepareExactlyTheBytesTheCallerHas) {
  for (const Kind& kind : kKinds) {
    for (const SizeCase& c : kSizeCases) {
      SCOPED_TRACE(std::string(kind.name) + ", " + c.name);
      const std::size_t size = c.size(kind);
      // Larger than the largest size passed, 4097, so bytes written somewhat past the caller's
      // size still land in the vector and are found by the checks below.
      std::vector<unsigned char> buffer(8192, kUntouched);
      const int rc = kind.defaults(buffer.data(), size);
      if (!c.taken) {
        EXPECT_EQ(rc, VISMARC_BAD_INPUT);
        EXPECT_NE(std::string(vismarc_last_error()).find("sizeof"), std::string::npos)
            << vismarc_last_error();
        // A refused call must leave the whole buffer alone, the size field included.
        EXPECT_EQ(std::count(buffer.begin(), buffer.end(), kUntouched), 8192) << "wrote bytes";
        continue;
      }
      EXPECT_EQ(rc, 0);
      std::size_t written_size = 0;
      // Reads the size from offset 0: a struct's size has to be its first member, where it can be
      // found whatever layout the rest has.
      std::memcpy(&written_size, buffer.data(), sizeof written_size);
      EXPECT_EQ(written_size, size);
      // Skipped for a first layout shorter than the known one: keyboard and reserved then lie past
      // the caller's bytes and still hold the fill pattern, which check would report as wrong
      // defaults.
      if (size >= kind.known) kind.check(buffer.data());
      // Members this library does not know are 0; nothing past the caller's.
      for (std::size_t i = kind.known; i < size; ++i) ASSERT_EQ(buffer[i], 0) << "byte " << i;
      // ASSERT rather than EXPECT, so that an overrun is reported once at its first byte and not
      // again for thousands of bytes after it.
      for (std::size_t i = size; i < buffer.size(); ++i) {
        ASSERT_EQ(buffer[i], kUntouched) << "byte " << i;
      }
    }
  }
}

TEST(Defaults, RefuseANullStruct) {
  // The size given is a valid one, so the null pointer is the sole reason to refuse.
  EXPECT_EQ(vismarc_calendar_defaults(nullptr, sizeof(vismarc_calendar_options)),
            VISMARC_BAD_INPUT);
  EXPECT_EQ(vismarc_month_defaults(nullptr, sizeof(vismarc_month_options)), VISMARC_BAD_INPUT);
}

// --- Every call checks the size the struct carries.

// A newer caller's struct: this library's members, then one it does not know.
struct NewerCalendar {
  vismarc_calendar_options known;
  int later;
  int reserved;
};
struct NewerMonth {
  vismarc_month_options known;
  int later;
  int reserved;
};

struct CallCase {
  const char* name;
  // Prepares a struct of the case's making and calls the dialog with it.
  std::function<int()> call;
  int rc;
  // Null marks a case that is accepted: the test then expects an empty error text and one opened
  // dialog, not a message and none.
  const char* message;  // a part of vismarc_last_error() for a refusal
};

int date_with(std::size_t struct_size) {
  vismarc_calendar_options o;
  vismarc_calendar_defaults(&o, sizeof o);
  // Overwritten after the defaults have filled the whole struct, so the size is the one thing that
  // differs from a well-prepared call.
  o.struct_size = struct_size;
  return vismarc_pick_date(&o, nullptr, nullptr, nullptr, nullptr);
}

int newer_date(int later) {
  NewerCalendar n;
  // known is the first member and the size is that of the whole NewerCalendar, so the defaults
  // function also zeroes later and records the larger size. later has to be set after this call,
  // or its value would be wiped.
  vismarc_calendar_defaults(&n.known, sizeof n);
  n.later = later;
  return vismarc_pick_date(&n.known, nullptr, nullptr, nullptr, nullptr);
}

int newer_month(int later) {
  NewerMonth n;
  vismarc_month_defaults(&n.known, sizeof n);
  n.later = later;
  return vismarc_pick_month(&n.known, nullptr, nullptr);
}

const CallCase kCallCases[] = {
    {"calendar_unprepared",
     [] {
       vismarc_calendar_options o{};  // no defaults: struct_size 0
       // Stands for a caller who fills in members but forgot the defaults function; a plausible
       // member must not make up for a struct_size of 0.
       o.week_column = 1;
       return vismarc_pick_date(&o, nullptr, nullptr, nullptr, nullptr);
     },
     VISMARC_BAD_INPUT, "prepare it with vismarc_calendar_defaults"},
    {"month_unprepared",
     [] {
       vismarc_month_options o{};
       return vismarc_pick_month(&o, nullptr, nullptr);
     },
     VISMARC_BAD_INPUT, "prepare it with vismarc_month_defaults"},
    {"calendar_smaller_than_any_layout",
     [] { return date_with(offsetof(vismarc_calendar_options, owner_window)); }, VISMARC_BAD_INPUT,
     "struct_size"},
    {"calendar_size_garbage", [] { return date_with(std::size_t{1} << 40); }, VISMARC_BAD_INPUT,
     "struct_size"},
    {"calendar_of_the_first_layout",
     [] {
       // Cuts the struct off before keyboard. The dialog must still open, with the missing member
       // taken as its default.
       return date_with(offsetof(vismarc_calendar_options, owner_window) + sizeof(vismarc_window));
     },
     VISMARC_CANCELLED, nullptr},
    {"calendar_newer_member_left_0", [] { return newer_date(0); }, VISMARC_CANCELLED, nullptr},
    {"calendar_newer_member_set", [] { return newer_date(1); }, VISMARC_BAD_INPUT,
     "needs a newer Vismarc"},
    {"month_newer_member_left_0", [] { return newer_month(0); }, VISMARC_CANCELLED, nullptr},
    {"month_newer_member_set", [] { return newer_month(1); }, VISMARC_BAD_INPUT,
     "needs a newer Vismarc"},
    {"calendar_null_options_take_the_defaults",
     [] { return vismarc_pick_date(nullptr, nullptr, nullptr, nullptr, nullptr); },
     VISMARC_CANCELLED, nullptr},
    {"month_null_options_take_the_defaults",
     [] { return vismarc_pick_month(nullptr, nullptr, nullptr); }, VISMARC_CANCELLED, nullptr},
};

class StructSize : public ::testing::TestWithParam<CallCase> {};

TEST_P(StructSize, IsCheckedBeforeAnyWindowOpens) {
  const CallCase& c = GetParam();
  // Set up before the call, because the call does not return until its dialog has been closed. The
  // table mixes both dialogs, so the script tells them apart by object name and ends each in its
  // own way.
  DialogScript dialog([](FormSession& s) {
    if (s.window()->objectName() == "F-MESES") {
      s.click("Box-BTNCan");
    } else {
      s.key(Qt::Key_Escape);
    }
  });
  EXPECT_EQ(c.call(), c.rc) << vismarc_last_error();
  if (c.message != nullptr) {
    EXPECT_NE(std::string(vismarc_last_error()).find(c.message), std::string::npos)
        << vismarc_last_error();
    // This count proves the order of the steps: a refusal that came after the window was shown
    // would give 1 here.
    EXPECT_EQ(dialog.opened(), 0);
  } else {
    // A cancelled dialog is not an error, so the text is empty, also when an earlier call in this
    // process was refused.
    EXPECT_STREQ(vismarc_last_error(), "");
    EXPECT_EQ(dialog.opened(), 1);
  }
}

// The case names become parts of test names, which googletest restricts to letters, digits and
// underscores and requires to be unique, hence the underscores in kCallCases.
INSTANTIATE_TEST_SUITE_P(Cases, StructSize, ::testing::ValuesIn(kCallCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Outputs, and the owner window.

TEST(CPick, WritesTheOutputsOnlyForAPick) {
  form_test::FixedClock clock{20230405, 9050700, 3};
  vismarc_calendar_options o;
  vismarc_calendar_defaults(&o, sizeof o);
  o.year = 2023;
  o.month = 4;
  o.day = 5;
  // No pick can give -7 for any of these, so an output that was written shows.
  int year = -7, month = -7, day = -7, week = -7;
  {
    DialogScript dialog([](FormSession& s) { s.key(Qt::Key_Escape); });
    EXPECT_EQ(vismarc_pick_date(&o, &year, &month, &day, &week), VISMARC_CANCELLED);
  }
  // Four untouched values of -7 add up to -28.
  EXPECT_EQ(year + month + day + week, -28);
  // The third box of the second row. 1 April 2023 is a Saturday, so with weeks from Monday the
  // second row starts on the 3rd and its third day is the 5th. That week is 14: week 1 starts on 2
  // January, and 3 April is 91 days, or 13 weeks, later.
  DialogScript dialog([](FormSession& s) { s.double_click("Box-F2(3)"); });
  EXPECT_EQ(vismarc_pick_date(&o, &year, &month, &day, &week), VISMARC_PICKED);
  EXPECT_EQ(year, 2023);
  EXPECT_EQ(month, 4);
  EXPECT_EQ(day, 5);
  EXPECT_EQ(week, 14);
}

// Keyboard mode is the default, also for a struct from before its member;
// 0 leaves the dialog without keys but Esc.
TEST(CPick, KeyboardModeUnlessTheStructSaysNo) {
  form_test::FixedClock clock{20230405, 9050700, 3};
  const struct {
    const char* name;
    int keyboard;
    bool older_struct;
    int rc;
  } cases[] = {{"default", 1, false, VISMARC_PICKED},
               {"off", 0, false, VISMARC_CANCELLED},
               {"a struct without the member", 0, true, VISMARC_PICKED}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vismarc_calendar_options o;
    vismarc_calendar_defaults(&o, sizeof o);
    o.year = 2023;
    o.month = 4;
    o.day = 5;
    o.keyboard = c.keyboard;
    // The struct still holds keyboard = 0 in memory, but its size now ends just before that
    // member. The call must not read the 0 and has to fall back to the default, so this case ends
    // in a pick where "off" is cancelled.
    if (c.older_struct) o.struct_size = offsetof(vismarc_calendar_options, keyboard);
    DialogScript dialog([](FormSession& s) {
      // With keys on, Right moves from day 5 to day 6 and Return picks it, which closes the
      // dialog. With keys off both do nothing, the dialog is still open, and Esc ends it so that
      // the call can return.
      s.key(Qt::Key_Right);
      s.key(Qt::Key_Return);
      if (s.open()) s.key(Qt::Key_Escape);
    });
    int day = 0;
    // Outputs the caller does not want may be null; the pick still succeeds and fills in day.
    EXPECT_EQ(vismarc_pick_date(&o, nullptr, nullptr, &day, nullptr), c.rc);
    if (c.rc == VISMARC_PICKED) {
      EXPECT_EQ(day, 6);
    }

    vismarc_month_options m;
    vismarc_month_defaults(&m, sizeof m);
    m.year = 2023;
    m.month = 11;
    m.keyboard = c.keyboard;
    if (c.older_struct) m.struct_size = offsetof(vismarc_month_options, keyboard);
    DialogScript months([](FormSession& s) {
      // The same for months: Right goes from 11 to 12 and Return accepts it. With keys off the
      // cancel button ends the dialog.
      s.key(Qt::Key_Right);
      s.key(Qt::Key_Return);
      if (s.open()) s.click("Box-BTNCan");
    });
    int month = 0;
    EXPECT_EQ(vismarc_pick_month(&m, nullptr, &month), c.rc);
    if (c.rc == VISMARC_PICKED) {
      EXPECT_EQ(month, 12);
    }
  }
}

TEST(CPick, TheOwnerWindowIsTheDialogsTransientParent) {
  // Qt needs a QApplication before the first QWidget is made, so the runtime has to come up ahead
  // of the owner.
  form_test::ensure_runtime();
  QWidget owner;
  owner.setGeometry(100, 100, 500, 400);
  owner.show();
  const auto window = static_cast<vismarc_window>(owner.winId());
  // The owned round goes first, so that a parent left over from it would show up in the round
  // without an owner.
  for (const bool owned : {true, false}) {
    SCOPED_TRACE(owned ? "owned" : "no owner");
    std::vector<const QWindow*> parents;
    DialogScript dialog([&](FormSession& s) {
      // Read while the dialog is up, inside the script, since the C interface hands out no window
      // to ask afterwards.
      parents.push_back(s.window()->windowHandle()->transientParent());
      if (s.window()->objectName() == "F-MESES") {
        s.click("Box-BTNCan");
      } else {
        s.key(Qt::Key_Escape);
      }
    });
    vismarc_calendar_options c;
    vismarc_calendar_defaults(&c, sizeof c);
    c.owner_window = owned ? window : 0;
    EXPECT_EQ(vismarc_pick_date(&c, nullptr, nullptr, nullptr, nullptr), VISMARC_CANCELLED);
    vismarc_month_options m;
    vismarc_month_defaults(&m, sizeof m);
    m.owner_window = owned ? window : 0;
    EXPECT_EQ(vismarc_pick_month(&m, nullptr, nullptr), VISMARC_CANCELLED);
    // Compared by pointer: the handle must lead back to the owner's own QWindow in this process,
    // not to another QWindow wrapped around the same id.
    const QWindow* expected = owned ? owner.windowHandle() : nullptr;
    // One entry for the calendar and one for the month picker, so this also checks that both
    // dialogs opened, once each.
    EXPECT_EQ(parents, (std::vector<const QWindow*>{expected, expected}));
  }
}

}  // namespace
