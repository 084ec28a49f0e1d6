/*
 * Turns a comma-separated font text into a QFont by looking its family up in the font database and
 * then applying the remaining parts from left to right, giving nothing as soon as one part is not
 * understood.
 */
#include "font_spec.h"

#include <QFontDatabase>
#include <QStringList>

namespace platform::detail {

bool has_family(const QString& family) {
  const QStringList families = QFontDatabase::families();
  return families.contains(family, Qt::CaseInsensitive);
}

std::optional<ResolvedFont> parse_font(const QString& text) {
  // Empty parts are dropped before trimming: "Arial,,bold" reads as "Arial, bold", but in "Arial,
  // ,bold" the blank part survives and the text is refused.
  const QStringList parts = text.split(',', Qt::SkipEmptyParts);
  if (parts.isEmpty()) return std::nullopt;
  const QString family = parts.front().trimmed();
  if (family.isEmpty()) return std::nullopt;

  ResolvedFont out;
  out.family_available = has_family(family);
  if (out.family_available) {
    out.font.setFamily(family);
  } else {
    // The Windows faces the layouts name are humanist sans faces; any sans stands in.
    out.font.setFamily(QStringLiteral("DejaVu Sans"));
    out.font.setStyleHint(QFont::SansSerif);
  }
  // The size stays 9 points unless a number follows; with several, the last one wins.
  out.font.setPointSizeF(9.0);
  for (qsizetype i = 1; i < parts.size(); ++i) {
    const QString part = parts[i].trimmed().toLower();
    bool is_number = false;
    const double size = part.toDouble(&is_number);
    if (is_number) {
      if (size <= 0 || size > 200) return std::nullopt;
      out.font.setPointSizeF(size);
    } else if (part == QLatin1String("bold")) {
      out.font.setBold(true);
    } else if (part == QLatin1String("italic")) {
      out.font.setItalic(true);
    } else if (part == QLatin1String("underline")) {
      out.font.setUnderline(true);
    } else {
      return std::nullopt;
    }
  }
  return out;
}

}  // namespace platform::detail
