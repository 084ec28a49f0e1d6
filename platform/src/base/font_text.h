#pragma once

// Font texts of the layouts: "Family, size[, bold][, italic][, underline]", the
// size in points ("Segoe UI, 8.25, bold").

#include <QFont>
#include <QHash>
#include <QSet>
#include <QString>
#include <optional>

#include "base/internal_api.h"

namespace platform::detail {

// The font to draw with, or nothing when the text is not a font text. A family
// this machine lacks is replaced by a close sans face; `available` tells which.
struct ResolvedFont {
  QFont font;
  bool family_available = false;
};
FORMRT_INTERNAL std::optional<ResolvedFont> parse_font(const QString& text);

// What the functions here learnt of this machine's fonts, and the fonts
// parse_font() made: a session's, since fonts belong to the application.
struct FontTexts {
  std::optional<QSet<QString>> families;  // lower case
  std::optional<QString> stand_in;
  QHash<QString, std::optional<ResolvedFont>> parsed;
};
FontTexts& font_texts();

// The face that stands in for a family this machine lacks: Liberation Sans,
// the closest in width to the faces the layouts name, or else DejaVu Sans.
FORMRT_INTERNAL QString stand_in_family();

// Whether this machine has the family (exactly, ignoring case).
FORMRT_INTERNAL bool has_family(const QString& family);

}  // namespace platform::detail
