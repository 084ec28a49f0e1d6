#include "engine/names.h"

#include <array>
#include <cstddef>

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

// Characters, not bytes: a UTF-8 continuation byte is 10xxxxxx.
constexpr std::size_t characters(std::string_view s) {
  std::size_t n = 0;
  for (char c : s) {
    n += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
  }
  return n;
}

constexpr bool all_of_width(const auto& fields, std::size_t width) {
  for (std::string_view f : fields) {
    if (characters(f) != width) {
      return false;
    }
  }
  return true;
}
static_assert(all_of_width(kMonthFields, 10));
static_assert(all_of_width(kWeekdayFields, 9));
static_assert(characters(kBlankMonthField) == 10);

constexpr std::string_view up_to_blank(std::string_view field) {
  return field.substr(0, field.find(' '));
}

// The last `width` digits of |v|, zero-padded.
void append_digits(std::string& out, long long v, int width) {
  unsigned long long u = v < 0 ? 0 - static_cast<unsigned long long>(v) : v;
  const std::size_t at = out.size();
  out.append(static_cast<std::size_t>(width), '0');
  for (std::size_t i = out.size(); i-- > at;) {
    out[i] = static_cast<char>('0' + u % 10);
    u /= 10;
  }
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
