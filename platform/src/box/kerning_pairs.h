#pragma once

// The pairs of a face's `kern` table (format 0, horizontal), read once per
// face: what Qt's shaper would take from the face's positioning table for the
// faces whose two tables agree, at a fraction of the memory (the shaper copies
// the whole positioning table into every size's font engine).

#include <QByteArray>
#include <QRawFont>
#include <cstdint>

#include "base/internal_api.h"

namespace platform::detail {

class FORMRT_INTERNAL KerningPairs {
 public:
  KerningPairs() = default;
  // The first horizontal format 0 subtable of `kern`; none when the table is
  // missing, of another version or cut short.
  explicit KerningPairs(QByteArray kern);
  // The face's pairs, and its character map for glyphs() (the same at every
  // size: one size's font serves them all).
  static KerningPairs of(const QRawFont& font) {
    KerningPairs out(font.fontTable("kern"));
    out.face_ = font;
    return out;
  }

  bool empty() const { return count_ == 0; }
  // The adjustment between two glyphs in font units (0 for no pair).
  std::int16_t value(std::uint16_t left, std::uint16_t right) const;
  // The face's glyph of each character of `text` (0 where it has none).
  QList<quint32> glyphs(const QString& text) const { return face_.glyphIndexesForString(text); }

 private:
  QRawFont face_;
  QByteArray table_;
  int pairs_at_ = 0;  // where the first pair starts in table_
  int count_ = 0;
};

// A kerning value in font units scaled to 26.6 pixels as the shaper scales
// it (its multiplier rounded down, then the product rounded), so that a text
// laid out here lands on the very same subpixel positions.
FORMRT_INTERNAL std::int32_t scaled_kerning(std::int16_t value, qreal pixel_size, int units_per_em);

}  // namespace platform::detail
