#include "engine/month_grid.h"

namespace engine {
namespace {

constexpr std::array<Caption, 100> make_captions() noexcept {
  std::array<Caption, 100> t{};
  for (int n = 0; n < 100; ++n) {
    t[n] = {n < 10 ? ' ' : static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
  }
  return t;
}
// Every caption a grid can show: days 1..31, weeks 1..53, and " 0".
constexpr std::array<Caption, 100> kCaptions = make_captions();

// The ISO weeks of the six rows, from the Thursday of row 1: a week belongs to
// the year of its Thursday, and its number is that Thursday's day of the year,
// div 7, plus 1. The rows after it count on, wrapping once to week 1 after the
// last week of that year.
void fill_weeks(MonthGrid& g, int year, int month, int first) noexcept {
  const bool leap = detail::is_leap(year);
  // Day of the year of row 1's Thursday; row 1 starts on day 2 - first of the
  // month, so its Thursday is day 5 - first, in [-2, 4].
  int doy = detail::day_of_year(month, 5 - first, leap);  // [-2, 339]
  bool iso_leap = leap;
  if (doy < 1) {  // early January: the Thursday is in late December of the year before
    iso_leap = detail::is_leap(year - 1);
    doy += 365 + iso_leap;  // [363, 366]
  }
  // 53 weeks when 1 January is a Thursday, or a Wednesday in a leap year. The
  // days 1 January comes before a Thursday: 0 for a Thursday, 1 for a Wednesday.
  const int jan1_before_thursday = (doy - 1) % 7;
  const int weeks_in_year =
      52 + (jan1_before_thursday == 0 || (iso_leap && jan1_before_thursday == 1));
  int week = (doy - 1) / 7 + 1;  // row 1's, [1, 53]
  for (int row = 0; row < kGridRows; ++row, ++week) {
    if (week > weeks_in_year) {
      week = 1;
    }
    g.weeks[row] = IsoWeek{week};
  }
}

}  // namespace

Caption two_char_caption(int n) noexcept {
  const unsigned u = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
  return kCaptions[u % 100];
}

std::optional<MonthGrid> month_grid(YearMonth shown, Date marked) noexcept {
  // No weekday outside the years of the weekday rule: nothing to lay out.
  const std::optional<Weekday> first_weekday =
      weekday_of_date(Date{shown.year(), shown.month(), Day{1}});
  if (!first_weekday || !shown.month().ok()) {
    return std::nullopt;
  }
  const int year = static_cast<int>(shown.year());
  const int month = static_cast<int>(shown.month());
  MonthGrid g;
  g.month = shown;
  g.first_weekday = *first_weekday;
  const int first = g.first_weekday.monday_first();                          // [1, 7]
  const int length = month_length(shown);                                    // [28, 31]
  const int prev_length = month == 1 ? 31 : month_length(shown.previous());  // [28, 31]
  // 0 when the marked date is in another month: no day is 0.
  const int marked_day = marked.year_month() == shown ? static_cast<int>(marked.day()) : 0;

  int row = 0;
  int col = 0;
  const auto put = [&](int day, BoxKind kind) {
    g.days[row][col] = {kind, static_cast<std::uint8_t>(day)};  // [1, 31]
    if (++col == kGridColumns) {
      col = 0;
      ++row;
    }
  };
  // Row 1 up to the 1st: the last first - 1 days of the month before.
  for (int day = prev_length - first + 2; day <= prev_length; ++day) {
    put(day, BoxKind::kOtherMonth);
  }
  for (int day = 1; day <= length; ++day) {
    BoxKind kind = col == kGridColumns - 1 ? BoxKind::kSunday : BoxKind::kDay;
    if (day == marked_day) {
      kind = BoxKind::kMarked;
    }
    put(day, kind);
  }
  // At most 6 + 31 = 37 boxes so far: at least five of the month after.
  const int next_days = kGridRows * kGridColumns - (first - 1) - length;  // [5, 14]
  for (int day = 1; day <= next_days; ++day) {
    put(day, BoxKind::kOtherMonth);
  }

  fill_weeks(g, year, month, first);
  return g;
}

}  // namespace engine
