#pragma once

// Boxes kept as the pixels they were drawn with, caption and all. A month's
// grid shows the same few dozen numbers in a handful of looks at every step,
// and drawing a caption (its glyphs looked up, placed and blended over the
// plate) costs far more than copying a box. A box drawn a second time with
// the same plate and caption is read back from the surface it was just drawn
// on; from then on a box of that plate and caption is copied instead of drawn.
// The copy is what the drawing was, on the same kind of surface, with the
// same antialiasing, so nothing a user sees changes. What a copy holds:
// nothing at a dialog's first frame (nothing was drawn twice yet), 2 KiB per
// box of a grid at a scale of 1, and never more than kMaxBytes (times the
// square of the pixel ratio) in all.

#include <QCache>
#include <QFont>
#include <QImage>
#include <QSet>
#include <QString>
#include <cstdint>

#include "base/internal_api.h"

namespace platform::detail {

// Everything that decides a box's pixels.
struct FaceKey {
  qint64 plate = 0;  // the kept plate's QPixmap::cacheKey(), never reused in a process
  QString caption;
  std::uint64_t caption_x = 0, caption_y = 0;  // the bits of where it lies in the box
  QRgb colour = 0;
  QFont font;
  int dpr = 1;
  int format = 0;  // the surface's QImage::Format
  // The box's columns kept for a caption's leading words, in device pixels;
  // 0 for the whole box.
  int width = 0;
  friend bool operator==(const FaceKey&, const FaceKey&) = default;
};
size_t qHash(const FaceKey& key, size_t seed = 0) noexcept;

class FaceImages {
 public:
  FaceImages() : images_(kMaxBytes) {}

  // The kept box of `key`, or null. `wanted` tells whether the key was asked
  // for before without being kept: the caller reads the box back once drawn.
  QImage find(const FaceKey& key, bool& wanted);
  void keep(const FaceKey& key, const QImage& image);
  qsizetype count() const { return images_.count(); }
  void clear();

 private:
  // Room for a calendar's every number in each of its looks (136 boxes,
  // 260 KiB at a scale of 1), times the square of the pixel ratio.
  static constexpr qsizetype kMaxBytes = 512 * 1024;
  static constexpr qsizetype kMaxSeen = 4096;

  QCache<FaceKey, QImage> images_;
  QSet<size_t> seen_;
};

// Reads the box drawn in `rect` (device pixels) back from `surface`: null
// when the surface is not one whose pixels a copy reproduces, or a pixel of
// the box is not opaque.
QImage read_face(const QImage& surface, const QRect& rect);

// The session's: they go with the session.
FaceImages& face_images();

// For tests: how many boxes the session keeps, and forgetting them all.
FORMRT_INTERNAL qsizetype kept_faces();
FORMRT_INTERNAL void forget_kept_faces();

}  // namespace platform::detail
