// The C interface: plain structs in, codes out, every exception caught here.

#include "vismarc/vismarc.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>

#include "vismarc/pick.h"
#include "vismarc/version.h"

namespace {

static_assert(sizeof(std::size_t) == sizeof(std::uintptr_t),
              "vismarc_window is a size_t in C89 and a uintptr_t elsewhere: both must agree");

// The first layout of each struct to carry its size, the smallest a caller can
// pass, ending with owner_window; the next one adds keyboard (and its reserved
// neighbour), this library's. A struct is read up to the size it gives.
constexpr std::size_t kFirstCalendarSize =
    offsetof(vismarc_calendar_options, owner_window) + sizeof(vismarc_window);
constexpr std::size_t kFirstMonthSize =
    offsetof(vismarc_month_options, owner_window) + sizeof(vismarc_window);

// Each layout ends with its last member, without padding after it: a member
// appended later then never lies in bytes that an older caller's struct
// counted in its size but left undefined. Name the new last member here.
static_assert(sizeof(vismarc_calendar_options) ==
              offsetof(vismarc_calendar_options, reserved) + sizeof(int));
static_assert(sizeof(vismarc_month_options) ==
              offsetof(vismarc_month_options, reserved) + sizeof(int));

// Far beyond any layout: a larger size is a struct that no defaults function
// prepared (its first bytes left as they were), and reading that far could
// leave the caller's memory.
constexpr std::size_t kLargestSize = 4096;

// Carries each C call over to the typed functions of pick.h and its answer back. Both pick
// functions run inside guarded, which turns exceptions into return codes and leaves their message
// in this string. There is one string per thread, so the message must be read on the thread whose
// call failed.
thread_local std::string last_error;

// Error derives from std::exception, so its handler must stand first, or bad input would come back
// as VISMARC_LOAD_FAILED. Its code needs no mapping: ErrorCode::bad_input is -1, as
// VISMARC_BAD_INPUT is.
template <class Call>
int guarded(Call call) {
  try {
    last_error.clear();
    return call();
  } catch (const vismarc::Error& e) {
    last_error = e.what();
    return static_cast<int>(e.code());
  } catch (const std::exception& e) {
    last_error = e.what();
    return VISMARC_LOAD_FAILED;
  } catch (...) {
    last_error = "unknown failure";
    return VISMARC_LOAD_FAILED;
  }
}

[[noreturn]] void bad_input(const std::string& message) {
  throw vismarc::Error(vismarc::ErrorCode::bad_input, message);
}

// A size some layout of the struct has had: the first, or this library's or a
// newer caller's, within reason.
bool layout_size(std::size_t size, std::size_t first, std::size_t known) {
  return size == first || (size >= known && size <= kLargestSize);
}

void check_size(std::size_t size, std::size_t first, std::size_t known, const char* type) {
  if (!layout_size(size, first, known)) {
    bad_input(std::string(type) + " of " + std::to_string(size) + " bytes: no " + type +
              " has that size; pass sizeof of yours to its defaults function");
  }
}

// The first `size` bytes of `defaults` into `out`, zeros after what this
// library knows, and `size` as the struct's own.
template <class Options>
int prepare(Options* out, std::size_t size, const Options& defaults, std::size_t first,
            const char* type) {
  return guarded([&] {
    if (out == nullptr) bad_input(std::string("no ") + type + " to prepare");
    check_size(size, first, sizeof(Options), type);
    auto* bytes = reinterpret_cast<unsigned char*>(out);
    std::memset(bytes, 0, size);
    std::memcpy(bytes, &defaults, std::min(size, sizeof(Options)));
    out->struct_size = size;
    return 0;
  });
}

// The caller's options over this library's defaults. A smaller struct (an
// older caller's) leaves the later members at their defaults; a larger one (a
// newer caller's) is taken only while all it holds beyond this library's
// members is 0, which asks for nothing this library cannot do.
template <class Options>
Options read_options(const Options* given, const Options& defaults, std::size_t first,
                     const char* type, const char* defaults_function) {
  if (given == nullptr) return defaults;
  const std::size_t size = given->struct_size;
  if (!layout_size(size, first, sizeof(Options))) {
    bad_input(std::string(type) + " with struct_size " + std::to_string(size) +
              ": prepare it with " + defaults_function + "(&options, sizeof options)");
  }
  const auto* bytes = reinterpret_cast<const unsigned char*>(given);
  for (std::size_t i = sizeof(Options); i < size; ++i) {
    if (bytes[i] != 0) {
      bad_input(std::string(type) + " of " + std::to_string(size) + " bytes sets byte " +
                std::to_string(i) + ", a member this library does not know (it knows " +
                std::to_string(sizeof(Options)) + " bytes): it needs a newer Vismarc");
    }
  }
  Options o = defaults;
  std::memcpy(&o, given, std::min(size, sizeof(Options)));
  return o;
}

vismarc_calendar_options calendar_defaults() {
  vismarc_calendar_options o{};
  o.struct_size = sizeof o;
  o.week_column = 1;
  o.today_button = 1;
  o.keyboard = 1;
  return o;
}

vismarc_month_options month_defaults() {
  vismarc_month_options o{};
  o.struct_size = sizeof o;
  o.keyboard = 1;
  return o;
}

void put(int* out, int value) {
  if (out != nullptr) *out = value;
}

}  // namespace

extern "C" {

int vismarc_calendar_defaults(vismarc_calendar_options* o, size_t size) {
  return prepare(o, size, calendar_defaults(), kFirstCalendarSize, "vismarc_calendar_options");
}

int vismarc_month_defaults(vismarc_month_options* o, size_t size) {
  return prepare(o, size, month_defaults(), kFirstMonthSize, "vismarc_month_options");
}

int vismarc_pick_date(const vismarc_calendar_options* options, int* year, int* month, int* day,
                      int* week) {
  return guarded([&] {
    const vismarc_calendar_options o =
        read_options(options, calendar_defaults(), kFirstCalendarSize, "vismarc_calendar_options",
                     "vismarc_calendar_defaults");
    vismarc::CalendarOptions typed;
    // Year 0 is "today", whatever the month and day say.
    if (o.year != 0) {
      typed.initial =
          vismarc::Date{vismarc::Year{o.year}, vismarc::Month{o.month}, vismarc::Day{o.day}};
    }
    typed.where = vismarc::At{o.left, o.top};
    typed.size = {o.width, o.height};
    typed.week_column = o.week_column != 0;
    typed.today_button = o.today_button != 0;
    typed.clock = o.clock != 0;
    typed.date_line = o.date_line != 0;
    typed.owner_window = o.owner_window;
    typed.keyboard = o.keyboard != 0;
    const auto picked = vismarc::pick_date(typed);
    if (!picked) return VISMARC_CANCELLED;
    put(year, int(picked->date.year()));
    put(month, int(picked->date.month()));
    put(day, int(picked->date.day()));
    put(week, int(picked->week));
    return VISMARC_PICKED;
  });
}

int vismarc_pick_month(const vismarc_month_options* options, int* year, int* month) {
  return guarded([&] {
    const vismarc_month_options o = read_options(options, month_defaults(), kFirstMonthSize,
                                                 "vismarc_month_options", "vismarc_month_defaults");
    vismarc::MonthOptions typed;
    if (o.year != 0)
      typed.initial = vismarc::YearMonth{vismarc::Year{o.year}, vismarc::Month{o.month}};
    typed.where = vismarc::At{o.left, o.top};
    typed.size = {o.width, o.height};
    typed.owner_window = o.owner_window;
    typed.keyboard = o.keyboard != 0;
    const auto picked = vismarc::pick_month(typed);
    if (!picked) return VISMARC_CANCELLED;
    put(year, int(picked->year()));
    put(month, int(picked->month()));
    return VISMARC_PICKED;
  });
}

int vismarc_shutdown(void) {
  return guarded([] {
    vismarc::shutdown();
    return 0;
  });
}

const char* vismarc_last_error(void) {
  return last_error.c_str();
}

const char* vismarc_version(void) {
  return VISMARC_VERSION_STRING;
}

}  // extern "C"
