#include "box/caption_text.h"

#include <QList>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <climits>
#include <cstdint>
#include <vector>

#include "box/kerning_pairs.h"

namespace platform::detail {
namespace {

// The line width QStaticText gives an unbounded line: its natural width is
// then the text's.
constexpr qreal kUnbounded = INT_MAX / 256;

// Latin-1's printable characters: one glyph each, no mark to position, no
// soft hyphen to hide.
bool plain_character(char16_t c) {
  return (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xFF && c != 0xAD);
}

// What the plain path draws as the shaper does, kerning aside.
bool plain_enough(const QFont& font, const QString& text) {
  if (text.isEmpty() || font.underline() || font.strikeOut() || font.overline() ||
      font.letterSpacing() != 0 || font.wordSpacing() != 0 ||
      font.capitalization() != QFont::MixedCase ||
      (font.stretch() != 0 && font.stretch() != QFont::Unstretched)) {
    return false;
  }
  for (const QChar c : text) {
    if (!plain_character(c.unicode())) return false;
  }
  return true;
}

// Whether the face's engine places glyphs on fractions of a pixel: its
// advances are its design's then, not whole pixels, and the shaper keeps its
// kerned advances as they are. An engine of whole-pixel advances may round
// them after kerning, which the plain path cannot tell.
bool fractional_advances(const QRawFont& raw) {
  static const QString kSample = QStringLiteral("0123456789 abcdefghijklmnopqrstuvwxyz");
  for (const QPointF& a : raw.advancesForGlyphIndexes(raw.glyphIndexesForString(kSample))) {
    if (std::llround(a.x() * 64) % 64 != 0) return true;
  }
  return false;
}

// Lays `text` out on the plain path as QStaticText lays out a line, then
// moves each glyph by the kerning of the pairs before it.
bool lay_out_kerned(const QFont& font, const QString& text, const KerningPairs& kerning,
                    CaptionText::Parts& out) {
  QTextLayout layout(text, unshaped(font));
  layout.setCacheEnabled(true);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (!line.isValid()) {
    layout.endLayout();
    return false;
  }
  line.setLeadingIncluded(true);
  line.setLineWidth(kUnbounded);
  line.setPosition(QPointF(0, 0));
  const bool one_line = !layout.createLine().isValid();
  layout.endLayout();
  if (!one_line) return false;
  const QList<QGlyphRun> runs = layout.glyphRuns();
  if (runs.size() != 1) return false;
  QGlyphRun run = runs.front();
  const QList<quint32> glyphs = run.glyphIndexes();
  QList<QPointF> positions = run.positions();
  const qsizetype n = glyphs.size();
  if (n != text.size() || positions.size() != n) return false;
  const QRawFont raw = run.rawFont();

  qsizetype last_ink = -1;  // the natural width ends after the last non-blank
  for (qsizetype i = 0; i < n; ++i) {
    if (text[i] != QLatin1Char(' ')) last_ink = i;
  }
  std::int32_t shift = 0, widened = 0;
  bool fractional = false;
  bool kerned = false;
  for (qsizetype i = 0; i + 1 < n; ++i) {
    const std::int64_t advance = std::llround((positions[i + 1].x() - positions[i].x()) * 64);
    fractional = fractional || advance % 64 != 0;
    const std::int16_t v = font.kerning() ? kerning.value(static_cast<std::uint16_t>(glyphs[i]),
                                                          static_cast<std::uint16_t>(glyphs[i + 1]))
                                          : 0;
    const std::int32_t adjust = v == 0 ? 0 : scaled_kerning(v, raw.pixelSize(), raw.unitsPerEm());
    kerned = kerned || adjust != 0;
    shift += adjust;
    if (i <= last_ink) widened += adjust;
    positions[i + 1].rx() += shift / 64.0;
  }
  if (kerned && !fractional && !fractional_advances(raw)) return false;
  run.setPositions(positions);
  out.run = run;
  const QRectF bounds = layout.boundingRect();
  out.size = QSizeF(bounds.width() + widened / 64.0, bounds.height());
  return true;
}

}  // namespace

bool lays_out_unkerned(const QFont& font, const QString& text, const KerningPairs* kerning) {
  if (kerning == nullptr) return false;
  if (text.isEmpty()) return true;
  if (!plain_enough(font, text)) return false;
  const QRawFont raw = QRawFont::fromFont(unshaped(font));
  const QList<quint32> glyphs = raw.glyphIndexesForString(text);
  if (glyphs.size() != text.size()) return false;
  for (qsizetype i = 0; i < glyphs.size(); ++i) {
    if (glyphs[i] == 0) return false;  // drawn by another face
    if (i + 1 < glyphs.size() && font.kerning() &&
        kerning->value(static_cast<std::uint16_t>(glyphs[i]),
                       static_cast<std::uint16_t>(glyphs[i + 1])) != 0) {
      return false;
    }
  }
  return true;
}

QFont unshaped(const QFont& font) {
  QFont out = font;
  out.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
  return out;
}

bool kerns_as_shaper(const QString& family) {
  return family.compare(QLatin1String("Liberation Sans"), Qt::CaseInsensitive) == 0;
}

CaptionText CaptionText::lay_out(const QFont& font, const QString& text,
                                 const KerningPairs* kerning) {
  CaptionText out;
  if (kerning != nullptr && plain_enough(font, text)) {
    Parts parts;
    if (lay_out_kerned(font, text, *kerning, parts)) {
      out.own_ = true;
      out.run_ = parts.run;
      out.size_ = parts.size;
      return out;
    }
  }
  out.shaped_.setTextFormat(Qt::PlainText);
  out.shaped_.setText(text);
  out.shaped_.prepare(QTransform(), font);
  out.size_ = out.shaped_.size();
  return out;
}

void CaptionText::draw(QPainter& painter, QPointF top_left) const {
  if (own_) {
    painter.drawGlyphRun(top_left, run_);
  } else {
    painter.drawStaticText(top_left, shaped_);
  }
}

}  // namespace platform::detail
