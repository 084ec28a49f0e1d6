#include "box/caption_text.h"

#include <QList>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

#include "box/kerning_pairs.h"

namespace platform::detail {
namespace {

// The line width QStaticText gives an unbounded line: its natural width is
// then the text's.
constexpr qreal kUnbounded = INT_MAX / 256;
// The one QPainter::drawText lays an unwrapped line out at.
constexpr qreal kDrawnUnbounded = 0x01000000;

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

// Moves each glyph of the plain path's one line of `text` by the kerning of
// the pairs before it, as the shaper kerns them. Gives the run and how much
// the pairs up to `last` widened the line (in 26.6), or nothing where the
// plain path did not lay out one glyph per character in one run.
std::optional<std::int32_t> kern_line(const QTextLayout& layout, const QFont& font,
                                      const QString& text, const KerningPairs& kerning,
                                      qsizetype last, QGlyphRun& out) {
  const QList<QGlyphRun> runs = layout.glyphRuns();
  if (runs.size() != 1) return std::nullopt;
  QGlyphRun run = runs.front();
  const QList<quint32> glyphs = run.glyphIndexes();
  QList<QPointF> positions = run.positions();
  const qsizetype n = glyphs.size();
  if (n != text.size() || positions.size() != n) return std::nullopt;
  const QRawFont raw = run.rawFont();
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
    if (i <= last) widened += adjust;
    positions[i + 1].rx() += shift / 64.0;
  }
  if (kerned && !fractional && !fractional_advances(raw)) return std::nullopt;
  run.setPositions(positions);
  out = run;
  return widened;
}

// One line of `text` laid out in `layout` with `option`, at `line_width`,
// at the top: false where it took more than one line.
bool lay_out_one_line(QTextLayout& layout, const QTextOption& option, qreal line_width,
                      bool leading_included) {
  layout.setTextOption(option);
  layout.setCacheEnabled(true);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (!line.isValid()) {
    layout.endLayout();
    return false;
  }
  line.setLeadingIncluded(leading_included);
  line.setLineWidth(line_width);
  line.setPosition(QPointF(0, 0));
  const bool one_line = !layout.createLine().isValid();
  layout.endLayout();
  return one_line;
}

// Lays `text` out on the plain path as QStaticText lays out a line, kerned.
bool lay_out_kerned(const QFont& font, const QString& text, const KerningPairs& kerning,
                    CaptionText::Parts& out) {
  QTextLayout layout(text, unshaped(font));
  if (!lay_out_one_line(layout, QTextOption(), kUnbounded, true)) return false;
  qsizetype last_ink = -1;  // the natural width ends after the last non-blank
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != QLatin1Char(' ')) last_ink = i;
  }
  const std::optional<std::int32_t> widened =
      kern_line(layout, font, text, kerning, last_ink, out.run);
  if (!widened) return false;
  const QRectF bounds = layout.boundingRect();
  out.size = QSizeF(bounds.width() + *widened / 64.0, bounds.height());
  return true;
}

}  // namespace

bool lays_out_unkerned(const QFont& font, const QString& text, const KerningPairs* kerning) {
  if (kerning == nullptr) return false;
  if (text.isEmpty()) return true;
  if (!plain_enough(font, text)) return false;
  const QList<quint32> glyphs = kerning->glyphs(text);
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

namespace {

// `run` laid out for `text`, one glyph per character, split at its last
// blank; nothing where either side has no ink.
std::optional<CaptionText::Words> words_of(const QString& text, const QGlyphRun& run) {
  const QList<quint32> glyphs = run.glyphIndexes();
  const QList<QPointF> positions = run.positions();
  const qsizetype n = glyphs.size();
  const qsizetype blank = text.lastIndexOf(QLatin1Char(' '));
  if (n != text.size() || positions.size() != n || blank <= 0 || blank + 1 >= n) return {};
  const QRawFont raw = run.rawFont();
  CaptionText::Words words;
  bool head_ink = false;
  for (qsizetype i = 0; i < n; ++i) {
    if (text[i] == QLatin1Char(' ')) continue;
    const QRectF ink = raw.boundingRect(glyphs[i]).translated(positions[i]);
    if (i < blank) {
      words.head_right = head_ink ? std::max(words.head_right, ink.right()) : ink.right();
      head_ink = true;
    } else {
      words.tail_left = i == blank + 1 ? ink.left() : std::min(words.tail_left, ink.left());
    }
  }
  if (!head_ink) return {};
  words.head = blank + 1;
  return words;
}

}  // namespace

CaptionText CaptionText::lay_out(const QFont& font, const QString& text,
                                 const KerningPairs* kerning) {
  CaptionText out;
  if (kerning != nullptr && plain_enough(font, text)) {
    Parts parts;
    if (lay_out_kerned(font, text, *kerning, parts)) {
      auto laid = std::make_shared<Laid>();
      laid->run = parts.run;
      laid->size = parts.size;
      laid->words = words_of(text, laid->run);
      out.laid_ = std::move(laid);
      return out;
    }
  }
  auto laid = std::make_shared<Laid>();
  QStaticText& shaped = laid->shaped.emplace();
  shaped.setTextFormat(Qt::PlainText);
  shaped.setText(text);
  shaped.prepare(QTransform(), font);
  laid->size = shaped.size();
  out.laid_ = std::move(laid);
  return out;
}

bool DrawnText::may_lay_out(const QFont& font, const QString& text, const KerningPairs* kerning) {
  return kerning != nullptr && plain_enough(font, text) && !text.contains(QLatin1Char('&'));
}

std::optional<DrawnText> DrawnText::lay_out(const QFont& font, const QString& text,
                                            const KerningPairs* kerning) {
  if (!may_lay_out(font, text, kerning)) return std::nullopt;
  // As QPainter::drawText(rect, flags, text) lays out one unwrapped line:
  // left to right, trailing blanks in its width, a line as wide as Qt takes
  // for unbounded, at the top, its height without the leading.
  QTextLayout layout(text, unshaped(font));
  QTextOption option;
  option.setTextDirection(Qt::LeftToRight);
  option.setAlignment(Qt::AlignLeft);
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  if (!lay_out_one_line(layout, option, kDrawnUnbounded, false)) return std::nullopt;
  DrawnText out;
  const std::optional<std::int32_t> widened =
      kern_line(layout, font, text, *kerning, text.size(), out.run_);
  if (!widened) return std::nullopt;
  const QTextLine line = layout.lineAt(0);
  out.width_ = line.naturalTextWidth() + *widened / 64.0;
  out.height_ = line.ascent() + line.descent();
  return out;
}

void DrawnText::draw(QPainter& painter, const QRect& rect, Qt::Alignment alignment) const {
  qreal y = 0;
  if (alignment & Qt::AlignBottom) {
    y = rect.height() - height_;
  } else if (alignment & Qt::AlignVCenter) {
    y = (rect.height() - height_) / 2;
  }
  // Cut at the rectangle only where the line does not fit it, as Qt does.
  const bool clip = !QRectF(rect).contains(QRectF(rect.x(), rect.y() + y, width_, height_));
  if (clip) {
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
  }
  painter.drawGlyphRun(QPointF(rect.x(), rect.y() + y), run_);
  if (clip) painter.restore();
}

void CaptionText::draw(QPainter& painter, QPointF top_left) const {
  if (laid_ == nullptr) return;
  if (laid_->shaped) {
    painter.drawStaticText(top_left, *laid_->shaped);
  } else {
    painter.drawGlyphRun(top_left, laid_->run);
  }
}

}  // namespace platform::detail
