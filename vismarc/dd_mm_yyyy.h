#pragma once

// The date fields of the shared items (FECHA-LINK of both dialogs), read and
// written as a date. Header only, beside the items it serves.

#include <span>

#include "engine/digits.h"
#include "vismarc/date.h"

namespace vismarc {

// The eight characters DDMMYYYY of a date field such as FECHA-LINK; `chars`
// holds at least eight characters. Each part is a digit field of its own:
//
//   char fecha[8] = {'0','5','0','4','2','0','2','3'};
//   vismarc::DdMmYyyy f{fecha};
//   f.date()              // 5 April 2023
//   f.month.store(13);    // "05132023": nothing checks the month
//   f.store(Date{Year{12023}, Month{1}, Day{9}});  // "09012023": the year keeps
//                                                  // its last four digits
struct DdMmYyyy {
  explicit DdMmYyyy(std::span<char> chars) noexcept
      : day(chars.data(), 2), month(chars.data() + 2, 2), year(chars.data() + 4, 4) {}
  engine::DigitsRef day;
  engine::DigitsRef month;
  engine::DigitsRef year;

  engine::YearMonth year_month() const noexcept {
    return engine::YearMonth{engine::Year{static_cast<int>(year.value())},
                             engine::Month{static_cast<int>(month.value())}};
  }
  engine::Date date() const noexcept {
    const engine::YearMonth ym = year_month();
    return engine::Date{ym.year(), ym.month(), engine::Day{static_cast<int>(day.value())}};
  }
  // The month and year; the day stays.
  void store(engine::YearMonth ym) noexcept {
    month.store(static_cast<int>(ym.month()));
    year.store(static_cast<int>(ym.year()));
  }
  void store(engine::Date d) noexcept {
    day.store(static_cast<int>(d.day()));
    store(d.year_month());
  }
};

}  // namespace vismarc
