/*
 * Builds the Spanish texts from constant tables of UTF-8 literals. The functions that return a
 * view point into those literals, so their results own nothing and need no copy to stay valid.
 * Each table lookup comes after an ok() test, because the month or weekday less one is the index.
 * month_title and date_line join the capitalised names with zero-padded digits, while spoken_date
 * uses the lower-case tables and unpadded numbers.
 */
#include "engine/names.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/digits.h"

namespace engine {
namespace {

// The names as fixed-width fields, blank-padded; a text takes a name up to its
// first blank. UTF-8: octal 303 241 (0xC3 0xA1) is the a-acute of "Sábado".
constexpr std::array<std::string_view, 12> kMonthFields{
    "Enero     ", "Febrero   ", "Marzo     ", "Abril     ", "Mayo      ", "Junio     ",
    "Julio     ", "Agosto    ", "Septiembre", "Octubre   ", "Noviembre ", "Diciembre ",
};
// The octal escapes stop after three digits, so the "b" that follows stays a letter; a hexadecimal
// escape would take "bad" in as further digits.
constexpr std::array<std::string_view, 7> kWeekdayFields{
    "Lunes    ", "Martes   ",        "Miercoles", "Jueves   ",
    "Viernes  ", "S\303\241bado   ", "Domingo  ",
};
constexpr std::string_view kBlankMonthField = "          ";

// Counts characters, since the "Sábado" field is ten bytes long but nine characters wide.
constexpr bool all_of_width(const auto& fields, std::size_t width) {
  for (std::string_view f : fields) {
    if (character_count(f) != width) {
      return false;
    }
  }
  return true;
}
static_assert(all_of_width(kMonthFields, 10));
static_assert(all_of_width(kWeekdayFields, 9));
static_assert(character_count(kBlankMonthField) == 10);

// "Abril     " has its first blank at 5 and gives "Abril"; "Septiembre" has none, so find gives
// npos and substr keeps the whole field.
constexpr std::string_view up_to_blank(std::string_view field) {
  return field.substr(0, field.find(' '));
}

// The last `width` digits of |v|, zero-padded.
void append_digits(std::string& out, std::int64_t v, std::size_t width) {
  // The offset is taken before the append and data() read after it, because growing the string may
  // move its buffer. With width 2, 5 becomes "05"; with width 4, 12023 becomes "2023".
  const std::size_t at = out.size();
  out.append(width, '0');
  DigitsRef{out.data() + at, width}.store(v);
}

}  // namespace

std::string_view month_name(Month month) noexcept {
  if (!month.ok()) {
    return {};
  }
  return up_to_blank(kMonthFields[static_cast<int>(month) - 1]);
}

std::string_view month_name_field(Month month) noexcept {
  if (!month.ok()) {
    return kBlankMonthField;
  }
  return kMonthFields[static_cast<int>(month) - 1];
}

std::string_view weekday_name(Weekday weekday) noexcept {
  if (!weekday.ok()) {
    return {};
  }
  return up_to_blank(kWeekdayFields[weekday.monday_first() - 1]);
}

namespace {

// UTF-8: octal 303 251 is e-acute, 303 241 a-acute.
constexpr std::array<std::string_view, 12> kSpokenMonths{
    "enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
    "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre",
};
constexpr std::array<std::string_view, 7> kSpokenWeekdays{
    "lunes", "martes", "mi\303\251rcoles", "jueves", "viernes", "s\303\241bado", "domingo",
};

}  // namespace

std::string_view spoken_month(Month month) noexcept {
  return month.ok() ? kSpokenMonths[static_cast<int>(month) - 1] : std::string_view{};
}

std::string_view spoken_weekday(Weekday weekday) noexcept {
  return weekday.ok() ? kSpokenWeekdays[weekday.monday_first() - 1] : std::string_view{};
}

std::string spoken_date(Date date) {
  std::string t;
  // Without a weekday the comma goes too, so the text starts at the day.
  if (const std::optional<Weekday> w = weekday_of_date(date)) {
    t += spoken_weekday(*w);
    t += ", ";
  }
  t += std::to_string(static_cast<int>(date.day()));
  t += " de ";
  t += spoken_month(date.month());
  t += " de ";
  t += std::to_string(static_cast<int>(date.year()));
  return t;
}

std::string month_title(YearMonth month) {
  std::string t{month_name(month.month())};
  t += " de ";
  append_digits(t, static_cast<int>(month.year()), 4);
  return t;
}

std::string date_line(std::optional<Weekday> weekday, Date date) {
  // An absent weekday still leaves its separator: ", 05 de Abril de 2023".
  std::string t{weekday ? weekday_name(*weekday) : std::string_view{}};
  t += ", ";
  append_digits(t, static_cast<int>(date.day()), 2);
  t += " de ";
  t += month_name(date.month());
  t += " de ";
  append_digits(t, static_cast<int>(date.year()), 4);
  return t;
}

}  // namespace engine
