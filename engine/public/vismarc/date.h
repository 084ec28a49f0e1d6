#pragma once

// The parts of a civil date of the Gregorian calendar, as the dialogs take and
// give them: Year, Month, Day, Weekday, IsoWeek, YearMonth and Date.
//
// Each holds one number (or two, or three), is made from an int only explicitly
// and gives it back only explicitly (int(year)), and checks itself with ok().
// Nonsense does not compile: a day plus a day, a month compared with a day, an
// int passed where a month is wanted.
//
//   const engine::Date d{engine::Year{2023}, engine::Month{4}, engine::Day{5}};
//   d.ok()                        // true
//   d.year_month().next()         // May 2023
//   engine::Month{13}.ok()        // false: it can still be held, as a caller's date may hold it
//   engine::Date{engine::Year{2023}, engine::Month{4}, engine::Day{31}}.ok()   // false
//
// Standard C++17 and header only, so that any program of the language can hold
// the dates it passes to the dialogs and gets back; the calendar's rules (the
// weekday, the ISO week of a date) are the dialogs' own.

#include <cstdint>

namespace engine {

namespace detail {

// What Year, Month, Day and IsoWeek share: one int of their own, made and read
// only explicitly, compared only with one of the same kind (`Self`), and ok()
// from `kFirst` to `kLast`.
template <class Self, int kFirst, int kLast>
class Count {
 public:
  constexpr explicit operator int() const noexcept { return n_; }
  constexpr bool ok() const noexcept { return n_ >= kFirst && n_ <= kLast; }
  friend constexpr bool operator==(Self a, Self b) noexcept { return n(a) == n(b); }
  friend constexpr bool operator!=(Self a, Self b) noexcept { return n(a) != n(b); }
  friend constexpr bool operator<(Self a, Self b) noexcept { return n(a) < n(b); }
  friend constexpr bool operator>(Self a, Self b) noexcept { return n(a) > n(b); }
  friend constexpr bool operator<=(Self a, Self b) noexcept { return n(a) <= n(b); }
  friend constexpr bool operator>=(Self a, Self b) noexcept { return n(a) >= n(b); }

 protected:
  Count() = default;
  constexpr explicit Count(int n) noexcept : n_(n) {}

 private:
  static constexpr int n(const Count& c) noexcept { return c.n_; }
  int n_ = 0;
};

}  // namespace detail

// A year of the proleptic Gregorian calendar; any int (year 0 is 1 BC).
// ok(): the years a date field DDMMYYYY names, 0001 to 9999 (0000 there is no date).
class Year : public detail::Count<Year, 1, 9999> {
 public:
  Year() = default;
  constexpr explicit Year(int y) noexcept : Count(y) {}
  // Of the multiples of 4, those of 25 are the centuries, and a century is a
  // multiple of 400 exactly when it is one of 16. Right for negative years too.
  constexpr bool is_leap() const noexcept {
    const int y = static_cast<int>(*this);
    return (y & 3) == 0 && (y % 25 != 0 || (y & 15) == 0);
  }
};

// A month, 1 January .. 12 December when ok(); any int can be held.
class Month : public detail::Count<Month, 1, 12> {
 public:
  Month() = default;
  constexpr explicit Month(int m) noexcept : Count(m) {}
};

// A day of a month, 1 to 31 when ok(); any int can be held, and the rules let
// a day outside its month run on into the next.
class Day : public detail::Count<Day, 1, 31> {
 public:
  Day() = default;
  constexpr explicit Day(int d) noexcept : Count(d) {}
};

// A day of the week. Made and read Monday-first (1 Monday .. 7 Sunday), or from
// the weekday rule's Sunday-first count (1 Sunday .. 7 Saturday):
//
//   engine::Weekday{3}                        // Wednesday
//   engine::Weekday::from_sunday_first(4)     // Wednesday too
//   engine::Weekday{7}.sunday_first()         // 1: Sunday
//
// Weekdays have no order (which comes first is the numbering's choice), only
// equality.
class Weekday {
 public:
  Weekday() = default;
  constexpr explicit Weekday(int monday_first) noexcept : w_(monday_first) {}
  static constexpr Weekday from_sunday_first(int sunday_first) noexcept {
    return Weekday{sunday_first == 1 ? 7 : sunday_first - 1};
  }
  constexpr int monday_first() const noexcept { return w_; }
  constexpr int sunday_first() const noexcept { return w_ == 7 ? 1 : w_ + 1; }
  constexpr bool ok() const noexcept { return w_ >= 1 && w_ <= 7; }
  friend constexpr bool operator==(Weekday a, Weekday b) noexcept { return a.w_ == b.w_; }
  friend constexpr bool operator!=(Weekday a, Weekday b) noexcept { return a.w_ != b.w_; }

 private:
  int w_ = 0;
};

// An ISO 8601 week number, 1 to 53 when ok().
class IsoWeek : public detail::Count<IsoWeek, 1, 53> {
 public:
  IsoWeek() = default;
  constexpr explicit IsoWeek(int w) noexcept : Count(w) {}
};

// A month of a year: what the calendar shows.
class YearMonth {
 public:
  YearMonth() = default;
  constexpr explicit YearMonth(Year y, Month m) noexcept : y_(y), m_(m) {}
  constexpr Year year() const noexcept { return y_; }
  constexpr Month month() const noexcept { return m_; }
  constexpr bool ok() const noexcept { return y_.ok() && m_.ok(); }
  // The month after and before, across year ends: December 2023 is followed by
  // January 2024. Meant for a month that is ok(); any other just counts on or
  // back by one (13 is followed by 14).
  constexpr YearMonth next() const noexcept {
    const int m = static_cast<int>(m_);
    return m == 12 ? YearMonth{Year{static_cast<int>(y_) + 1}, Month{1}}
                   : YearMonth{y_, Month{m + 1}};
  }
  constexpr YearMonth previous() const noexcept {
    const int m = static_cast<int>(m_);
    return m == 1 ? YearMonth{Year{static_cast<int>(y_) - 1}, Month{12}}
                  : YearMonth{y_, Month{m - 1}};
  }
  friend constexpr bool operator==(YearMonth a, YearMonth b) noexcept {
    return a.y_ == b.y_ && a.m_ == b.m_;
  }
  friend constexpr bool operator!=(YearMonth a, YearMonth b) noexcept { return !(a == b); }

 private:
  Year y_;
  Month m_;
};

constexpr int february_length(Year y) noexcept {  // 28 or 29
  return y.is_leap() ? 29 : 28;
}

// 28 to 31; 0 for a month outside 1 to 12. Up to July the odd months have 31
// days, from August the even ones: m ^ (m >> 3) flips the parity from August on.
constexpr int month_length(YearMonth ym) noexcept {
  if (!ym.month().ok()) return 0;
  const int m = static_cast<int>(ym.month());
  return m == 2 ? february_length(ym.year()) : 30 + ((m ^ (m >> 3)) & 1);
}

class Date {
 public:
  Date() = default;  // year, month and day 0: the zero date
  constexpr explicit Date(Year y, Month m, Day d) noexcept : y_(y), m_(m), d_(d) {}
  constexpr Year year() const noexcept { return y_; }
  constexpr Month month() const noexcept { return m_; }
  constexpr Day day() const noexcept { return d_; }
  constexpr YearMonth year_month() const noexcept { return YearMonth{y_, m_}; }
  // A date of the calendar that a field DDMMYYYY can name.
  constexpr bool ok() const noexcept {
    return year_month().ok() && d_.ok() && static_cast<int>(d_) <= month_length(year_month());
  }

  // 20230405 for 5 April 2023. Wraps (never overflows) for a year beyond int32 / 10000.
  constexpr std::int32_t yyyymmdd() const noexcept {
    return static_cast<std::int32_t>(std::int64_t{static_cast<int>(y_)} * 10000 +
                                     std::int64_t{static_cast<int>(m_)} * 100 +
                                     static_cast<int>(d_));
  }
  static constexpr Date from_yyyymmdd(std::int32_t v) noexcept {
    return Date{Year{v / 10000}, Month{v / 100 % 100}, Day{v % 100}};
  }
  friend constexpr bool operator==(Date a, Date b) noexcept {
    return a.y_ == b.y_ && a.m_ == b.m_ && a.d_ == b.d_;
  }
  friend constexpr bool operator!=(Date a, Date b) noexcept { return !(a == b); }

 private:
  Year y_;
  Month m_;
  Day d_;
};

}  // namespace engine
