#pragma once

// A box copied from the pixels it was drawn with before (face_images.h): its
// copy found once for its plate and caption, forgotten whenever the box
// changes.

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <optional>

#include "box/face_images.h"

class QPainter;

namespace platform::detail {

class FORMRT_INTERNAL FaceCopy {
 public:
  // What a painter draws on, where a copy is exact: an image, in whole device
  // pixels, with nothing that would change what a copy leaves (opacity,
  // composition). The same for every box of one paint.
  struct Surface {
    const QImage* image = nullptr;
    int dpr = 1;
    QPoint origin;  // the painter's (0, 0) in the image's pixels
    int format = 0;
    // What the paint may change, in the image's pixels, when it is one
    // rectangle: a box wholly inside it is written straight into the image.
    QRect writable;
    QRect whole;  // the image's pixels
  };
  // Where a box is drawn on the painter's surface.
  struct Spot {
    const QImage* surface = nullptr;
    QRect device;  // the box in the surface's pixels
    QPoint at;     // the box in the painter's coordinates
    int dpr = 1;
    int format = 0;
    bool direct = false;  // a copy may be written into the surface's pixels
  };
  // What the painter draws on, where a copy is exact (a box at whole
  // coordinates then lies on whole pixels); a clip of the painter's own is
  // the caller's to see to, as a copy is exact only where it does not cut
  // the box.
  static std::optional<Surface> surface_of(QPainter& painter);
  // The spot of a box of `size` drawn at `at` on `surface`. `in_part` tells
  // that the box lies wholly inside the one rectangle of the region painted
  // that the painter is clipped to, where its copy may be written straight
  // into the pixels too.
  static Spot spot_on(const Surface& surface, QPoint at, QSize size, bool in_part = false);

  void forget() {
    looked_ = found_ = wanted_ = again_ = false;
    image_ = QImage();
  }
  // Copies the box where a copy is kept for it; false when it is to be drawn,
  // and then drawn() once it is. `make_key` gives the box's key.
  template <typename MakeKey>
  bool paint(QPainter& painter, const Spot& spot, MakeKey&& make_key) {
    if (!looked_ || again_ || spot.dpr != dpr_ || spot.format != format_) {
      key_ = make_key(spot.dpr, spot.format);
      look_up(spot);
    }
    if (!found_) return false;
    copy(painter, spot);
    return true;
  }
  // Whether the box just drawn is to be read back.
  bool wanted() const noexcept { return wanted_; }
  void drawn(QPainter& painter, const Spot& spot);

 private:
  void look_up(const Spot& spot);
  void copy(QPainter& painter, const Spot& spot) const;

  bool looked_ = false;
  bool found_ = false;
  bool wanted_ = false;
  // Seen for the first time at the last look: its next paint draws it a
  // second time, and looks again. A box that stays as it is (a kept form's,
  // open after open) is kept so too, not only one a new caption relooks.
  bool again_ = false;
  int dpr_ = 0;
  int format_ = 0;
  FaceKey key_;
  QImage image_;
};

}  // namespace platform::detail
