#pragma once

// What a Box's plate shows, its colours resolved: face, border, corners,
// shadow, gradient and icon, everything of a box but its caption. Two boxes
// whose looks are alike draw the same pixels, so they share one plate, found
// by the look's key.

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

namespace platform::detail {

struct PlateIcon {
  bool shown = false;
  int code = 0;
  QColor colour;
  QRectF rect;
  bool from_font = false;  // drawn by the icon font, else by draw_glyph()
  QFont font;              // the icon font, scaled
  bool bold = false;
  QString font_text;  // the icon font's text, which the key holds
};

struct PlateLook {
  QSize size;
  qreal dpr = 1;
  qreal scale = 1;
  QColor back, front, border;
  int border_width = 0;  // 0: no border
  int radii[4] = {};     // left top, right top, bottom right, bottom left
  int shadow = 0;        // percent; 0: no shadow
  bool gradient = false;
  QColor gradient1, gradient2;
  PlateIcon icon;

  // The raw bytes of what the plate shows: formatting some twenty numbers as
  // text for every box cost more than finding its plate.
  QString key() const;
  // Draws the plate with its top left corner at the painter's origin.
  void paint(QPainter& painter) const;
  // The plate in a pixmap of its own, at its pixel ratio.
  QPixmap render() const;
};

// The size in device pixels of `size` logical ones at `dpr`.
QSize device_size(QSize size, qreal dpr);

}  // namespace platform::detail
