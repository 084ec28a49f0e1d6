#pragma once

// The Spanish names of months and weekdays, and the texts built from them.
//
// Texts are UTF-8 throughout: the forms show them through the runtime, which
// hands Unicode to the screen. "Sábado" is six characters and seven bytes; field
// widths (a month name of ten characters, a weekday of nine) count characters.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/date.h"

namespace engine {

// Characters, not bytes, of a UTF-8 text: "Sábado" has 6 (a continuation byte,
// 10xxxxxx, starts no character).
constexpr std::size_t character_count(std::string_view text) noexcept {
  std::size_t n = 0;
  for (const char c : text) {
    n += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
  }
  return n;
}

// "Enero" .. "Diciembre", cut at the first blank ("Septiembre" whole);
// empty for a month outside 1 to 12.
std::string_view month_name(Month month) noexcept;
// The same, blank-padded to ten characters ("Abril     ", "Septiembre");
// ten blanks for a month outside 1 to 12.
std::string_view month_name_field(Month month) noexcept;
// "Lunes" .. "Sábado", "Domingo"; empty for a weekday that is not ok().
std::string_view weekday_name(Weekday weekday) noexcept;

// The title of a month: "Abril de 2023", "Septiembre de 2023". The year is
// written in four digits (its last four). A month outside 1 to 12 gives " de 2023".
std::string month_title(YearMonth month);

// "Miercoles, 05 de Abril de 2023": the weekday, then the date. The day keeps
// its leading zero ("Lunes, 03 de Abril de 2023") and the year has four digits;
// no weekday, or a weekday or month out of range, leaves its name empty. At most
// 35 characters ("Miercoles, 30 de Septiembre de 2023").
std::string date_line(std::optional<Weekday> weekday, Date date);

// What assistive technology reads, in correct Spanish, lower case as in running
// text: "enero" .. "diciembre", "lunes" .. "miércoles" .. "domingo" (empty for a
// month or weekday that is not ok()), and a whole date with its weekday, the day
// without a leading zero: "miércoles, 5 de abril de 2023". These never appear on
// a form's face, whose captions, title and date line keep their own texts.
std::string_view spoken_month(Month month) noexcept;
std::string_view spoken_weekday(Weekday weekday) noexcept;
// The weekday is left out for a year outside the weekday rule's range
// ("5 de abril de 1650").
std::string spoken_date(Date date);

// Both texts are returned without trailing blanks; where a fixed-width field is
// wanted (26 characters for a title, 50 for the date line) the caller pads it.

}  // namespace engine
