// The C interface: plain structs in, codes out, every exception caught here.

#include "vismarc/vismarc.h"

#include <exception>
#include <string>

#include "vismarc/pick.h"

namespace {

thread_local std::string last_error;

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

void put(int* out, int value) {
  if (out != nullptr) *out = value;
}

}  // namespace

extern "C" {

void vismarc_calendar_defaults(vismarc_calendar_options* o) {
  if (o == nullptr) return;
  *o = {};
  o->week_column = 1;
  o->today_button = 1;
}

void vismarc_month_defaults(vismarc_month_options* o) {
  if (o != nullptr) *o = {};
}

int vismarc_pick_date(const vismarc_calendar_options* options, int* year, int* month, int* day,
                      int* week) {
  return guarded([&] {
    vismarc_calendar_options o;
    vismarc_calendar_defaults(&o);
    if (options != nullptr) o = *options;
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
    vismarc_month_options o;
    vismarc_month_defaults(&o);
    if (options != nullptr) o = *options;
    vismarc::MonthOptions typed;
    if (o.year != 0)
      typed.initial = vismarc::YearMonth{vismarc::Year{o.year}, vismarc::Month{o.month}};
    typed.where = vismarc::At{o.left, o.top};
    typed.size = {o.width, o.height};
    const auto picked = vismarc::pick_month(typed);
    if (!picked) return VISMARC_CANCELLED;
    put(year, int(picked->year()));
    put(month, int(picked->month()));
    return VISMARC_PICKED;
  });
}

const char* vismarc_last_error(void) {
  return last_error.c_str();
}

}  // extern "C"
