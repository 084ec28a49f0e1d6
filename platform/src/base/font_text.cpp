#include "base/font_text.h"

#include <QFontDatabase>
#include <QHash>
#include <QSet>
#include <QStringList>

namespace platform::detail {

bool has_family(const QString& family) {
  // The font database is asked once a session: listing the families costs far
  // more than a layout's worth of font texts.
  FontTexts& fonts = font_texts();
  if (!fonts.families) {
    QSet<QString> out;
    for (const QString& f : QFontDatabase::families()) out.insert(f.toLower());
    fonts.families = std::move(out);
  }
  return fonts.families->contains(family.toLower());
}

QString stand_in_family() {
  FontTexts& fonts = font_texts();
  if (!fonts.stand_in) {
    fonts.stand_in = has_family(QStringLiteral("Liberation Sans"))
                         ? QStringLiteral("Liberation Sans")
                         : QStringLiteral("DejaVu Sans");
  }
  return *fonts.stand_in;
}

namespace {
std::optional<ResolvedFont> parse_font_uncached(const QString& text);
}  // namespace

std::optional<ResolvedFont> parse_font(const QString& text) {
  // Layouts and programs repeat a handful of font texts.
  auto& cache = font_texts().parsed;
  auto it = cache.constFind(text);
  if (it != cache.constEnd()) return *it;
  auto font = parse_font_uncached(text);
  if (cache.size() < 1024) cache.insert(text, font);
  return font;
}

namespace {
std::optional<ResolvedFont> parse_font_uncached(const QString& text) {
  const QStringList parts = text.split(',', Qt::SkipEmptyParts);
  if (parts.isEmpty()) return std::nullopt;
  const QString family = parts.front().trimmed();
  if (family.isEmpty()) return std::nullopt;

  ResolvedFont out;
  out.family_available = has_family(family);
  if (out.family_available) {
    out.font.setFamily(family);
  } else {
    // The faces the layouts name are narrow sans faces: Liberation Sans keeps
    // their widths closest (texts designed for them fit their boxes); any sans
    // stands in where it is missing.
    out.font.setFamily(stand_in_family());
    out.font.setStyleHint(QFont::SansSerif);
  }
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

}  // namespace

}  // namespace platform::detail
