#pragma once

// The shapes a Box draws itself: its rounded face, and the few icon glyphs
// the layouts use, for machines without the icon font.

#include <QPainterPath>
#include <QRectF>
#include <QString>

class QColor;
class QPainter;

namespace platform::detail {

// A rectangle with its own radius at each corner, each limited to half the
// shorter side so that opposite arcs never cross.
QPainterPath rounded_rect(const QRectF& r, qreal lt, qreal rt, qreal rb, qreal lb);

// Whether draw_glyph() draws this code point (the chevrons and the calendar sign).
bool has_drawn_glyph(int code_point);

// The text of one code point, as the icon font draws it.
QString glyph_text(int code_point);

// Draws the glyph of `code_point` filling the square `cell`.
void draw_glyph(QPainter& p, int code_point, const QRectF& cell, const QColor& colour, bool bold);

}  // namespace platform::detail
