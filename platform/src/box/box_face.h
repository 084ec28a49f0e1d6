#pragma once

// What a Box is and how it draws, apart from where it is drawn: its property
// table, its caption and plate, and what the pointer does to it. The Box of a
// form (BoxCell, drawn by the canvas of its container) is a BoxFace; so is
// anything else that shows a Box's face (a tool's or a test's widget). The
// host says how big it is, how it is repainted and at what pixel ratio and dpi.
//
// Reading a property gives back exactly what was written, colours as their
// 32-bit value (0x8000000F stays 0x8000000F). Drawing is cached: everything but
// the caption (corners, face, border, shadow, icon) is rendered once per look
// into a pixmap shared by all boxes that look alike, and the caption is laid
// out once per text; a box drawn again with the same plate and caption is
// copied from the pixels it was drawn with before (face_images.h). A write that
// does not change a value costs nothing; a caption write only schedules a
// repaint.

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QPixmap>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>

#include "base/internal_api.h"
#include "base/property_table.h"
#include "box/caption_text.h"
#include "box/face_copy.h"
#include "box/plate_look.h"

class QPainter;

namespace platform::detail {

// The caption's font and colour a painter that draws many boxes was last
// given: setting them costs more than comparing, and neighbours share them.
class CaptionPen {
 public:
  bool holds(const QFont& font, const QColor& colour) const {
    return set_ && colour_ == colour && font_ == font;
  }
  void take(const QFont& font, const QColor& colour) {
    font_ = font;
    colour_ = colour;
    set_ = true;
  }

 private:
  QFont font_;
  QColor colour_;
  bool set_ = false;
};

// What a painter that draws many boxes (a canvas) finds out once for all of
// them: the host's pixel ratio, the caption's pen, where copies go, and the
// rectangle of the region painted that the canvas clips the painter to, if
// any (empty while it does not).
struct FacePainting {
  explicit FacePainting(qreal host_dpr) : dpr(host_dpr) {}
  qreal dpr;
  CaptionPen pen;
  QRect clip;
  // Found at the first box that is copied; nothing where copies cannot go.
  std::optional<FaceCopy::Surface> surface;
  bool surface_known = false;
};

// The plate key a box made last: boxes that look alike hold one copy of it.
// The session's, as the plates are.
QString& last_plate_key();

class FORMRT_INTERNAL BoxFace {
 public:
  // Gradient colours hold this while unset; both must be set for a gradient.
  static constexpr std::uint32_t kNoColour = 0xFFFFFFFFu;

  BoxFace();
  virtual ~BoxFace();
  BoxFace(const BoxFace&) = delete;
  BoxFace& operator=(const BoxFace&) = delete;

  // The form's scale factor: font sizes, border width, corner radii, paddings and
  // the shadow's offset are multiplied by it. Geometry is the host's business.
  void set_scale(qreal scale);

  // Reading a property gives back exactly what was written. A font text that
  // is not one ("Family, size[, bold]...") keeps the previous font and text.
  FORMRT_BOX_PROPERTIES(FORM_ACCESSORS)

  // Where the icon and the caption go, in the box's coordinates; empty
  // rectangles when there is nothing to draw. Exposed for tests and tools.
  QRectF icon_rect();
  QRectF caption_rect();

 protected:
  // What the host tells: its size, its pixel ratio and logical dpi, and how
  // it is repainted.
  virtual QSize face_size() const = 0;
  virtual qreal face_dpr() const = 0;
  virtual int face_dpi() const = 0;
  virtual void repaint_face() = 0;
  // A new caption was written (a host tells assistive technology).
  virtual void caption_changed() {}
  // A property was written with another value than it held.
  virtual void field_changed() {}

  // Paints the box with its top left corner `at`; `clip` cuts what would
  // spill over its edges (a widget's painter does so already); `shared` is
  // what a painter drawing many boxes knows of itself, its pixel ratio that
  // of this host.
  void paint_face(QPainter& painter, QPoint at = {}, bool clip = false,
                  FacePainting* shared = nullptr);
  // The mark of the keyboard focus over the painted box at `at`: a ring in
  // the selection colour just inside its edge, following its corners.
  void paint_focus_mark(QPainter& painter, QPoint at) const;
  // The host's size or the palette changed.
  void face_resized(QSize size);
  void palette_changed();

 private:
  enum class Affects { nothing, look, text, colour };
  template <typename T>
  void assign(T& field, const T& value, Affects affects) {
    if (field == value) {
      return;
    }
    field = value;
    if (affects == Affects::nothing) {
      return;
    }
    dirty_ = true;
    if (affects == Affects::text) {
      text_dirty_ = true;
    } else if (affects == Affects::look) {
      look_dirty_ = true;
    }
    repaint_face();
  }
  template <typename T>
  void keep(T& field, const T& value) {
    field = value;
  }
  template <typename T>
  void relook(T& field, const T& value) {
    assign(field, value, Affects::look);
  }
  template <typename T>
  void relayout(T& field, const T& value) {
    assign(field, value, Affects::text);
  }
  template <typename T>
  void recolour(T& field, const T& value) {
    assign(field, value, Affects::colour);
  }
  void recaption(QString& field, const QString& text) {
    if (field == text) {
      return;
    }
    relayout(field, text);
    caption_changed();
  }
  void take_caption_font(QString& field, const QString& text) {
    take_font(field, text, caption_font_, nullptr);
  }
  void take_icon_font(QString& field, const QString& text) {
    take_font(field, text, icon_font_, &icon_family_available_);
  }
  // A font text that names a font becomes `font`; an icon's font (which tells
  // whether its family is here) changes the plate too.
  void take_font(QString& field, const QString& text, QFont& font, bool* family_available);
  void refresh(qreal dpr);
  void prepare_text();
  void lay_out();
  QSizeF icon_size() const;
  qreal place_icon(const QRectF& content, QSizeF icon, QRectF& text_area, int& text_h);
  void place_caption(const QRectF& text_area, int text_h);
  PlateLook look(qreal dpr) const;
  void find_plate(const PlateLook& look);
  QFont scaled(const QFont& font) const;
  bool icon_from_font() const;
  QRect face_rect() const { return QRect(QPoint(), face_size()); }

  void paint_caption(QPainter& painter, QPointF at, bool own_coordinates, CaptionPen* shared);
  // Gives the painter the caption's font and colour, unless `shared` says it
  // has them.
  void take_pen(QPainter& painter, CaptionPen* shared);
  // A wide caption's leading words (up to its last blank) drawn, or copied
  // from the box's columns they were drawn in; the rest drawn after them.
  // False, with nothing drawn, where they cannot be.
  bool paint_with_head(QPainter& painter, QPoint at, FacePainting* shared);
  // Where the leading words' ink and the rest's lie apart, for the host's
  // pixel ratio `dpr`, as the last refresh left the caption.
  void note_head(qreal dpr);
  FaceKey face_key(int dpr, int format) const;
  // Where the caption and the icon lie against the box's edges, and whether
  // the box may be copied, as the last refresh left them.
  void note_extent();
  QRect ink_rect() const;

  FORMRT_BOX_PROPERTIES(FORM_FIELD)
  // The fonts the two font texts name.
  QFont caption_font_;
  QFont icon_font_;
  bool icon_family_available_ = false;
  qreal scale_ = 1.0;

  // Derived state, rebuilt on the next paint after `dirty_` is set.
  bool dirty_ = true;
  bool text_dirty_ = true;
  bool fonts_dirty_ = true;
  bool look_dirty_ = true;
  QFont scaled_font_;
  QFont scaled_icon_font_;
  CaptionText caption_text_;
  QSizeF text_size_;
  QRectF icon_rect_;
  QPointF caption_pos_;
  QSize laid_out_size_;
  QColor caption_colour_;
  QString plate_key_;
  QPixmap plate_;  // null when the plate is painted straight onto its surface
  qreal plate_dpr_ = 0;
  bool spills_ = false;    // the caption or the icon reaches over the box's edges
  bool copyable_ = false;  // a caption inside the box, on a small opaque plate
  // A title shows one month's name with year after year: the name is kept as
  // the columns of the box it was drawn in, and only the year is drawn.
  QGlyphRun head_run_, tail_run_;
  QString head_text_;
  int head_width_ = 0;  // the columns, in device pixels; 0 where none are kept
  qreal head_dpr_ = 0;
  FaceCopy head_copy_;
  FaceCopy copy_;  // the box's pixels kept from before, caption and all
};

}  // namespace platform::detail
