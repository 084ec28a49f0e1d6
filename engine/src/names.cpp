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
constexpr std::array<std::string_view, 7> kWeekdayFields{
    "Lunes    ", "Martes   ",        "Miercoles", "Jueves   ",
    "Viernes  ", "S\303\241bado   ", "Domingo  ",
};
constexpr std::string_view kBlankMonthField = "          ";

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

constexpr std::string_view up_to_blank(std::string_view field) {
  return field.substr(0, field.find(' '));
}

// The last `width` digits of |v|, zero-padded.
void append_digits(std::string& out, std::int64_t v, std::size_t width) {
  const std::size_t at = out.size();
  out.append(width, '0');
  DigitsRef{out.data() + at, width}.store(v);
}

}  // namespace

std::string_view month_name(int month) noexcept {
  if (month < 1 || month > 12) {
    return {};
  }
  return up_to_blank(kMonthFields[month - 1]);
}

std::string_view month_name_field(int month) noexcept {
  if (month < 1 || month > 12) {
    return kBlankMonthField;
  }
  return kMonthFields[month - 1];
}

std::string_view weekday_name(int monday_first) noexcept {
  if (monday_first < 1 || monday_first > 7) {
    return {};
  }
  return up_to_blank(kWeekdayFields[monday_first - 1]);
}

std::string month_title(int month, int year) {
  std::string t{month_name(month)};
  t += " de ";
  append_digits(t, year, 4);
  return t;
}

std::string date_line(int monday_first, int day, int month, int year) {
  std::string t{weekday_name(monday_first)};
  t += ", ";
  append_digits(t, day, 2);
  t += " de ";
  t += month_name(month);
  t += " de ";
  append_digits(t, year, 4);
  return t;
}

}  // namespace engine
