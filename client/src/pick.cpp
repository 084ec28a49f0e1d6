// The typed calls over the dialogs' raw protocol: fill the shared items, run
// the program by name, read the items (and the month picker's result) back.

#include "vismarc/pick.h"
#include "vismarc/dd_mm_yyyy.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <mutex>
#include <string>

#include "dialog_start.h"
#include "engine/date.h"
#include "engine/digits.h"
#include "vismarc/calendar_items.h"
#include "vismarc/formrt/form.h"
#include "vismarc/formrt/runtime.h"
#include "vismarc/keyboard_mode.h"
#include "vismarc/month_picker_items.h"

namespace vismarc {

namespace {

constexpr const char* kLibrary = "Vismarc.DLL";
constexpr Size kDesigned{302, 345};

// One set of items for every call: binding declares them once per process.
CalendarItems& calendar_items() {
  static CalendarItems items = [] {
    CalendarItems i;
    i.bind_items();
    return i;
  }();
  return items;
}

MonthPickerItems& month_items() {
  static MonthPickerItems items = [] {
    MonthPickerItems i;
    i.bind_items();
    return i;
  }();
  return items;
}

[[noreturn]] void bad_input(const std::string& message) {
  throw Error(ErrorCode::bad_input, message);
}

std::string text_of(Date d) {
  return std::to_string(int(d.year())) + "-" + std::to_string(int(d.month())) + "-" +
         std::to_string(int(d.day()));
}

void check_size(Size size) {
  if (size.width < 0 || size.height < 0) {
    bad_input("size " + std::to_string(size.width) + " by " + std::to_string(size.height) +
              ": no side can be negative");
  }
}

// A corner beyond what an int holds is asked for as the nearest one it holds:
// the window is kept on the screen afterwards in any case.
int saturated(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// A 0 written into LEFT-LINK or TOP-LINK reads as "the default, 400"; a
// placement that computes 0 asks for the edge, so it writes 1.
std::int32_t not_default(int v) {
  return v == 0 ? 1 : v;
}

void write_place(platform::SharedInt32& left, platform::SharedInt32& top,
                 platform::SharedInt32& width, platform::SharedInt32& height,
                 const Placement& where, Size size) {
  const At at = place(where, size);
  // No placement and an At are written as they are: their 0 is the default.
  const bool as_is =
      !std::holds_alternative<CentredOn>(where) && !std::holds_alternative<Below>(where);
  left.set(as_is ? at.left : not_default(at.left));
  top.set(as_is ? at.top : not_default(at.top));
  width.set(size.width);
  height.set(size.height);
}

// One call at a time in the process: a second one while a dialog is open,
// from another thread or from the caller's own code inside the dialog's loop,
// is refused at once, and the open dialog goes on as if nothing had asked.
// A call that may run holds the runtime for the life of the application, so
// that the next call finds the dialog kept.
class CallSlot {
 public:
  CallSlot() { take(); }
  ~CallSlot() { give_back(); }
  CallSlot(const CallSlot&) = delete;
  CallSlot& operator=(const CallSlot&) = delete;

  // For a dialog without a loop of its own, which holds the slot from its
  // open to its end.
  static void take() {
    const std::lock_guard lock(mutex());
    if (taken()) {
      throw Error(ErrorCode::busy,
                  "a Vismarc dialog is open already: call again once it has closed");
    }
    const platform::UiProblem problem = platform::user_interface_problem();
    if (problem.kind == platform::UiProblem::wrong_thread) {
      throw Error(ErrorCode::wrong_thread, problem.message);
    }
    if (problem.kind == platform::UiProblem::cannot_start) {
      throw Error(ErrorCode::load_failed, problem.message);
    }
    taken() = true;
  }
  static void give_back() {
    const std::lock_guard lock(mutex());
    taken() = false;
  }

  // Refuses a call that would end the runtime under an open dialog or from
  // another thread.
  static void check_idle() {
    const std::lock_guard lock(mutex());
    if (taken()) throw Error(ErrorCode::busy, "a Vismarc dialog is open: close it first");
    const platform::UiProblem problem = platform::user_interface_problem();
    if (problem.kind == platform::UiProblem::wrong_thread) {
      throw Error(ErrorCode::wrong_thread, problem.message);
    }
  }

 private:
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static bool& taken() {
    static bool t = false;
    return t;
  }
};

// Keeps the runtime's reports of the call: their last line names why a run
// failed. Each report still goes where it went before.
class ReportWatch {
 public:
  ReportWatch() {
    previous_ = platform::set_error_sink([this](const platform::ErrorReport& r) {
      last_ = r.text;
      if (previous_) {
        previous_(r);
      } else {
        std::fprintf(stderr, "%s\n", r.text.c_str());
      }
    });
  }
  ~ReportWatch() { platform::set_error_sink(std::move(previous_)); }
  ReportWatch(const ReportWatch&) = delete;
  ReportWatch& operator=(const ReportWatch&) = delete;
  const std::string& last() const { return last_; }

 private:
  platform::ErrorSink previous_;
  std::string last_;
};

// Runs the dialog whose items the caller has filled, inside a CallSlot.
int run(const char* program, int& result, std::uintptr_t owner) {
  platform::runtime_hold();
  ReportWatch reports;
  platform::RunOptions options;
  options.owner_window = owner;
  const int rc = platform::run_form(program, kLibrary, result, options);
  if (rc != 0) {
    throw Error(ErrorCode::load_failed,
                std::string(program) + " could not be run" +
                    (reports.last().empty() ? std::string() : ": " + reports.last()));
  }
  return result;
}

// Opens the dialog whose items the caller has filled without a loop of its
// own, for a caller that has taken the CallSlot; on_end once it has ended,
// after the slot is given back.
std::uint64_t start(const char* program, std::uintptr_t owner,
                    std::function<void(int result)> on_end) {
  platform::runtime_hold();
  ReportWatch reports;
  platform::RunOptions options;
  options.owner_window = owner;
  std::uint64_t id = 0;
  const int rc = platform::start_form(
      program, kLibrary, options,
      [on_end = std::move(on_end)](int result) {
        // Given back before it is told: its caller may open the next one at once.
        CallSlot::give_back();
        on_end(result);
      },
      id);
  if (rc != 0) {
    throw Error(ErrorCode::load_failed,
                std::string(program) + " could not be run" +
                    (reports.last().empty() ? std::string() : ": " + reports.last()));
  }
  return id;
}

void store_switch(platform::SharedItem& item, bool on) {
  item.bytes()[0] = on ? '1' : '0';
}

// Asks for keyboard mode, or not, for one call: the item is put back as it
// was, so that a caller of the raw protocol in the same process, who may never
// declare it, still gets the dialogs without keys.
class KeyboardForCall {
 public:
  KeyboardForCall(platform::SharedItem& item, bool on) : item_(item), was_(item.bytes()[0]) {
    item_.bytes()[0] = on ? kKeyboardOn : '0';
  }
  ~KeyboardForCall() { item_.bytes()[0] = was_; }
  KeyboardForCall(const KeyboardForCall&) = delete;
  KeyboardForCall& operator=(const KeyboardForCall&) = delete;

 private:
  platform::SharedItem& item_;
  char was_;
};

}  // namespace

void shutdown() {
  CallSlot::check_idle();
  platform::runtime_release_hold();
}

At place(const Placement& where, Size size) {
  const std::int64_t w = size.width > 0 ? size.width : kDesigned.width;
  const std::int64_t h = size.height > 0 ? size.height : kDesigned.height;
  if (const At* at = std::get_if<At>(&where)) return *at;
  // In 64 bits every sum below is exact (each term is within an int), so only
  // the final corner needs bringing back into an int.
  if (const CentredOn* c = std::get_if<CentredOn>(&where)) {
    return {saturated(c->rect.left + (c->rect.width - w) / 2),
            saturated(c->rect.top + (c->rect.height - h) / 2)};
  }
  if (const Below* b = std::get_if<Below>(&where)) {
    return {b->rect.left, saturated(std::int64_t{b->rect.top} + b->rect.height)};
  }
  return {0, 0};
}

namespace {

void check_calendar(const CalendarOptions& options) {
  if (options.initial) {
    const Date d = *options.initial;
    if (!d.ok()) bad_input("initial date " + text_of(d) + " is no date");
    if (!engine::weekday_rule_covers(d.year())) {
      bad_input("initial date " + text_of(d) + ": the calendar shows the years " +
                std::to_string(int(engine::kFirstYear)) + " to " +
                std::to_string(int(engine::kLastYear)));
    }
  }
  check_size(options.size);
}

void write_calendar(const CalendarOptions& options) {
  CalendarItems& items = calendar_items();
  vismarc::DdMmYyyy fecha{items.fecha_link.bytes()};
  if (options.initial) {
    fecha.store(*options.initial);
  } else {
    fecha.store(Date{Year{0}, Month{0}, Day{0}});  // year 0000: today
  }
  items.num_sem_link.bytes()[0] = '0';
  items.num_sem_link.bytes()[1] = '0';
  write_place(items.left_link, items.top_link, items.width_link, items.height_link, options.where,
              options.size);
  store_switch(items.btntoday_link, options.today_button);
  store_switch(items.colsem_link, options.week_column);
  store_switch(items.time_link, options.clock);
  store_switch(items.date_link, options.date_line);
}

void check_month_picker(const MonthOptions& options) {
  if (options.initial && !options.initial->ok()) {
    const YearMonth ym = *options.initial;
    const std::string what = "initial month " + std::to_string(int(ym.month())) + " of " +
                             std::to_string(int(ym.year()));
    // The picker holds a year in four digits and does no date arithmetic, so
    // it shows every year they hold.
    if (!ym.year().ok()) bad_input(what + ": the month picker shows the years 1 to 9999");
    bad_input(what + " is no month");
  }
  check_size(options.size);
}

void write_month_picker(const MonthOptions& options) {
  MonthPickerItems& items = month_items();
  vismarc::DdMmYyyy fecha{items.fecha_link.bytes()};
  if (options.initial) {
    fecha.store(Date{options.initial->year(), options.initial->month(), Day{1}});
  } else {
    fecha.store(Date{Year{0}, Month{0}, Day{0}});  // year 0000: this month
  }
  write_place(items.left_link, items.top_link, items.width_link, items.height_link, options.where,
              options.size);
}

// Takes the slot for a dialog without a loop of its own, writes its items
// and opens it; the slot is given back when it has ended, or at once when it
// does not open.
template <class Options>
std::uint64_t start_taken(const char* program, const Options& options,
                          void (*write)(const Options&), platform::SharedItem& teclado,
                          std::function<void(int result)> on_end) {
  CallSlot::take();
  try {
    write(options);
    // The dialog reads the item as it opens, before start() returns.
    const KeyboardForCall keys(teclado, options.keyboard);
    return start(program, options.owner_window, std::move(on_end));
  } catch (...) {
    CallSlot::give_back();
    throw;
  }
}

// Runs a dialog to its end and reads its answer from its items with
// `answer(result)`, all inside the slot, which is taken before the items are
// written: they are the open dialog's too.
template <class Options, class Answer>
auto run_taken(const char* program, const Options& options, void (*write)(const Options&),
               platform::SharedItem& teclado, Answer answer) {
  const CallSlot slot;
  write(options);
  const KeyboardForCall keys(teclado, options.keyboard);
  int result = 0;
  return answer(run(program, result, options.owner_window));
}

}  // namespace

namespace detail {

std::optional<PickedDate> calendar_answer() {
  CalendarItems& items = calendar_items();
  vismarc::DdMmYyyy fecha{items.fecha_link.bytes()};
  // Esc and a close request leave the week "00"; a pick writes 01 to 53.
  const engine::DigitsRef week{items.num_sem_link.bytes().data(), 2};
  if (week.value() == 0) return std::nullopt;
  return PickedDate{fecha.date(), IsoWeek{static_cast<int>(week.value())}};
}

std::optional<YearMonth> month_picker_answer(int result) {
  if (result == kMonthPickerCancelled) return std::nullopt;
  return vismarc::DdMmYyyy{month_items().fecha_link.bytes()}.year_month();
}

std::uint64_t start_calendar(const CalendarOptions& options,
                             std::function<void(int result)> on_end) {
  check_calendar(options);
  return start_taken("F-CALENDARIO", options, write_calendar, calendar_items().teclado_link,
                     std::move(on_end));
}

std::uint64_t start_month_picker(const MonthOptions& options,
                                 std::function<void(int result)> on_end) {
  check_month_picker(options);
  return start_taken("F-MESES", options, write_month_picker, month_items().teclado_link,
                     std::move(on_end));
}

void end_dialog(std::uint64_t id) {
  platform::end_started_form(id);
}

}  // namespace detail

std::optional<PickedDate> pick_date(const CalendarOptions& options) {
  check_calendar(options);
  return run_taken("F-CALENDARIO", options, write_calendar, calendar_items().teclado_link,
                   [](int) { return detail::calendar_answer(); });
}

std::optional<YearMonth> pick_month(const MonthOptions& options) {
  check_month_picker(options);
  return run_taken("F-MESES", options, write_month_picker, month_items().teclado_link,
                   detail::month_picker_answer);
}

}  // namespace vismarc
