#pragma once

// A Box caption laid out once, to be drawn at any place. Captions are short
// Latin texts (numbers, month names, a button's word): Qt's OpenType shaper
// lays them out no differently from its plain path but for kerning, and it
// costs every font engine it touches a copy of the face's positioning and
// substitution tables and their shaping plans. A caption in the face whose
// `kern` table was checked against the shaper (the stand-in face of the
// layouts) is laid out on the plain path and kerned here from that table, to
// the same glyphs and subpixel positions; anything else goes through the
// shaper as before.

#include <QFont>
#include <QGlyphRun>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <QSizeF>
#include <QStaticText>
#include <QString>
#include <memory>
#include <optional>

#include "base/internal_api.h"

class QPainter;

namespace platform::detail {

class KerningPairs;

class FORMRT_INTERNAL CaptionText {
 public:
  CaptionText() = default;
  // `kerning` is the pairs of the face `font` resolves to, or nullptr when
  // this face is not one whose table stands for the shaper's.
  static CaptionText lay_out(const QFont& font, const QString& text, const KerningPairs* kerning);

  // As QStaticText gives it: the natural width (trailing blanks left out) by
  // the line's height.
  QSizeF size() const { return laid_ ? laid_->size : QSizeF(); }
  void draw(QPainter& painter, QPointF top_left) const;
  // Whether it went through the shaper, and the glyphs laid out here when it
  // did not (for tests).
  bool shaped() const { return laid_ == nullptr || laid_->shaped; }
  QGlyphRun glyphs() const { return laid_ ? laid_->run : QGlyphRun(); }

  // A caption laid out here, split at its last blank: the glyphs of its
  // leading words (the blank included) are the first `head` of the run, and
  // each side's ink ends and starts where its glyphs' boxes do (in the run's
  // coordinates). Small: the cache keeps it with every caption.
  struct Words {
    qsizetype head = 0;
    qreal head_right = 0, tail_left = 0;
  };
  // Nothing where it has no blank between ink, or went through the shaper.
  const Words* words() const { return laid_ && laid_->words ? &*laid_->words : nullptr; }

  // A line laid out here: its glyphs where they are drawn, and its size.
  struct Parts {
    QGlyphRun run;
    QSizeF size;
  };

 private:
  // Shared by the boxes that show it, and none for a box that shows none:
  // a grid's boxes each hold one.
  struct Laid {
    std::optional<QStaticText> shaped;  // or laid out here, as `run`
    QGlyphRun run;
    QSizeF size;
    std::optional<Words> words;
  };
  std::shared_ptr<const Laid> laid_;
};

// A label's text laid out as QPainter::drawText(rect, flags, text) lays out
// a left-aligned, unwrapped plain text, and kerned here: a label whose text
// kerns draws it so in the plain path's font, to the shaper's pixels.
class FORMRT_INTERNAL DrawnText {
 public:
  // Nothing where the text cannot be laid out here (as for CaptionText, and
  // a '&', which Qt may take for a mnemonic).
  static std::optional<DrawnText> lay_out(const QFont& font, const QString& text,
                                          const KerningPairs* kerning);
  // Whether lay_out() may take it, by its characters and font alone (it may
  // still not: a line of more than one run, an engine of whole pixels).
  static bool may_lay_out(const QFont& font, const QString& text, const KerningPairs* kerning);
  // As drawText(rect, Qt::AlignLeft | the vertical part of `alignment`,
  // text) draws it with the painter's pen: cut at `rect` where it does not
  // fit.
  void draw(QPainter& painter, const QRect& rect, Qt::Alignment alignment) const;
  const QGlyphRun& glyphs() const { return run_; }  // for tests

 private:
  QGlyphRun run_;
  qreal width_ = 0, height_ = 0;
};

// Whether `text` lays out in `font` on the plain path exactly as the shaper
// lays it out: plain characters of a face whose `kern` table stands for the
// shaper's (`kerning` not null), no pair of them kerned. A widget that draws
// such a text in `unshaped(font)` draws the same pixels without making the
// shaper's tables. An empty text lays out alike in any such face.
FORMRT_INTERNAL bool lays_out_unkerned(const QFont& font, const QString& text,
                                       const KerningPairs* kerning);

// `font` as the plain path lays it out: no OpenType shaping.
FORMRT_INTERNAL QFont unshaped(const QFont& font);

// Whether `family` is the face whose kerning table is known to give the
// shaper's layout for captions.
FORMRT_INTERNAL bool kerns_as_shaper(const QString& family);

}  // namespace platform::detail
