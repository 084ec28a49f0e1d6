/*
 * Paints one simple picture at 16, 32 and 64 pixels and gathers the results in a single icon, so
 * Qt has a drawn size to pick from.
 */
#include "runtime/runtime_icon.h"

#include <QPainter>
#include <QPixmap>

namespace platform::detail {

QIcon calendar_icon() {
  QIcon icon;
  for (int side : {16, 32, 64}) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Shapes are laid out on a 16-unit grid: at side 32, u is 2 and the 14-unit leaf spans 28
    // pixels.
    const qreal u = side / 16.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    p.drawRoundedRect(QRectF(1 * u, 2 * u, 14 * u, 13 * u), 2 * u, 2 * u);
    p.setBrush(QColor(0x00, 0x6D, 0xB0));  // the dialogs' selection blue
    p.drawRoundedRect(QRectF(1 * u, 2 * u, 14 * u, 4 * u), 2 * u, 2 * u);
    p.setBrush(QColor(0x40, 0x40, 0x40));
    for (int row = 0; row < 2; ++row) {
      for (int col = 0; col < 3; ++col) {
        p.drawRect(QRectF((3 + 4 * col) * u, (8 + 3 * row) * u, 2 * u, 2 * u));
      }
    }
    p.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace platform::detail
