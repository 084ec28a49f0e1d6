#pragma once

// The Box control: a rounded, flat label-and-button drawn by us. Its look is set
// through Qt properties named exactly as the layout keys ("caption", "frontcolor",
// "bordercornerlefttop", ...); reading a property gives back exactly what was
// written, colours as their 32-bit value (0x8000000F stays 0x8000000F).
//
// Drawing is cached: everything but the caption (corners, face, border, shadow,
// icon) is rendered once per look into a pixmap shared by all boxes that look
// alike, and the caption is laid out once per text. A write that does not change
// a value costs nothing; a caption write only schedules a repaint.
//
// Keys that are stored but not drawn: captionbordercolor, mousepointer (the host
// sets the cursor), calloutalign, calloutwidth, calloutlen, picturearr.

#include <QPixmap>
#include <QStaticText>
#include <QString>
#include <QWidget>
#include <cstdint>

#include "platform/export.h"

namespace platform::detail {

class PLATFORM_API BoxControl : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString caption READ caption WRITE set_caption)
  Q_PROPERTY(QString font READ font_text WRITE set_font_text)
  Q_PROPERTY(QString iconfont READ iconfont WRITE set_iconfont)
  Q_PROPERTY(QString picturearr READ picturearr WRITE set_picturearr)
  Q_PROPERTY(uint frontcolor READ frontcolor WRITE set_frontcolor)
  Q_PROPERTY(uint backcolor READ backcolor WRITE set_backcolor)
  Q_PROPERTY(uint forecolor READ forecolor WRITE set_forecolor)
  Q_PROPERTY(uint bordercolor READ bordercolor WRITE set_bordercolor)
  Q_PROPERTY(uint iconforecolor READ iconforecolor WRITE set_iconforecolor)
  Q_PROPERTY(uint captionbordercolor READ captionbordercolor WRITE set_captionbordercolor)
  Q_PROPERTY(uint gradientcolor1 READ gradientcolor1 WRITE set_gradientcolor1)
  Q_PROPERTY(uint gradientcolor2 READ gradientcolor2 WRITE set_gradientcolor2)
  Q_PROPERTY(int borderwidth READ borderwidth WRITE set_borderwidth)
  Q_PROPERTY(int bordercornerlefttop READ bordercornerlefttop WRITE set_bordercornerlefttop)
  Q_PROPERTY(int bordercornerrighttop READ bordercornerrighttop WRITE set_bordercornerrighttop)
  Q_PROPERTY(
      int bordercornerbottomright READ bordercornerbottomright WRITE set_bordercornerbottomright)
  Q_PROPERTY(
      int bordercornerbottomleft READ bordercornerbottomleft WRITE set_bordercornerbottomleft)
  Q_PROPERTY(int iconcharcode READ iconcharcode WRITE set_iconcharcode)
  Q_PROPERTY(int iconalignmenth READ iconalignmenth WRITE set_iconalignmenth)
  Q_PROPERTY(int iconalignmentv READ iconalignmentv WRITE set_iconalignmentv)
  Q_PROPERTY(int iconpaddingx READ iconpaddingx WRITE set_iconpaddingx)
  Q_PROPERTY(int captionalignmenth READ captionalignmenth WRITE set_captionalignmenth)
  Q_PROPERTY(int captionalignmentv READ captionalignmentv WRITE set_captionalignmentv)
  Q_PROPERTY(int shadowcoloropacity READ shadowcoloropacity WRITE set_shadowcoloropacity)
  Q_PROPERTY(int mousepointer READ mousepointer WRITE set_mousepointer)
  Q_PROPERTY(int calloutalign READ calloutalign WRITE set_calloutalign)
  Q_PROPERTY(int calloutwidth READ calloutwidth WRITE set_calloutwidth)
  Q_PROPERTY(int calloutlen READ calloutlen WRITE set_calloutlen)
  Q_PROPERTY(bool border READ border WRITE set_border)
  Q_PROPERTY(bool backshadow READ backshadow WRITE set_backshadow)

 public:
  // Gradient colours hold this while unset; both must be set for a gradient.
  static constexpr std::uint32_t kNoColour = 0xFFFFFFFFu;

  explicit BoxControl(QWidget* parent = nullptr);
  ~BoxControl() override;

  // The form's scale factor: font sizes, border width, corner radii, paddings and
  // the shadow's offset are multiplied by it. Geometry is the host's business.
  void set_scale(qreal scale);

  QString caption() const { return caption_; }
  QString font_text() const { return font_text_; }
  QString iconfont() const { return iconfont_text_; }
  QString picturearr() const { return picturearr_; }
  uint frontcolor() const { return frontcolor_; }
  uint backcolor() const { return backcolor_; }
  uint forecolor() const { return forecolor_; }
  uint bordercolor() const { return bordercolor_; }
  uint iconforecolor() const { return iconforecolor_; }
  uint captionbordercolor() const { return captionbordercolor_; }
  uint gradientcolor1() const { return gradientcolor1_; }
  uint gradientcolor2() const { return gradientcolor2_; }
  int borderwidth() const { return borderwidth_; }
  int bordercornerlefttop() const { return radius_lt_; }
  int bordercornerrighttop() const { return radius_rt_; }
  int bordercornerbottomright() const { return radius_rb_; }
  int bordercornerbottomleft() const { return radius_lb_; }
  int iconcharcode() const { return iconcharcode_; }
  int iconalignmenth() const { return iconalignmenth_; }
  int iconalignmentv() const { return iconalignmentv_; }
  int iconpaddingx() const { return iconpaddingx_; }
  int captionalignmenth() const { return captionalignmenth_; }
  int captionalignmentv() const { return captionalignmentv_; }
  int shadowcoloropacity() const { return shadowcoloropacity_; }
  int mousepointer() const { return mousepointer_; }
  int calloutalign() const { return calloutalign_; }
  int calloutwidth() const { return calloutwidth_; }
  int calloutlen() const { return calloutlen_; }
  bool border() const { return border_; }
  bool backshadow() const { return backshadow_; }

  void set_caption(const QString& text);
  // A text that is not a font text ("Family, size[, bold]...") keeps the
  // previous font and text.
  void set_font_text(const QString& text);
  void set_iconfont(const QString& text);
  void set_picturearr(const QString& text);
  void set_frontcolor(uint colour);
  void set_backcolor(uint colour);
  void set_forecolor(uint colour);
  void set_bordercolor(uint colour);
  void set_iconforecolor(uint colour);
  void set_captionbordercolor(uint colour);
  void set_gradientcolor1(uint colour);
  void set_gradientcolor2(uint colour);
  void set_borderwidth(int width);
  void set_bordercornerlefttop(int radius);
  void set_bordercornerrighttop(int radius);
  void set_bordercornerbottomright(int radius);
  void set_bordercornerbottomleft(int radius);
  void set_iconcharcode(int code_point);
  void set_iconalignmenth(int alignment);  // 0 left, 1 centre, 2 right
  void set_iconalignmentv(int alignment);  // 0 top, 1 centre, 2 bottom
  void set_iconpaddingx(int padding);
  void set_captionalignmenth(int alignment);
  void set_captionalignmentv(int alignment);
  // Strength of the back shadow in percent (1 to 100); 0 or less is the default,
  // subtle one, more than 100 draws as 100. Reads back as written.
  void set_shadowcoloropacity(int percent);
  void set_mousepointer(int pointer);
  void set_calloutalign(int value);
  void set_calloutwidth(int value);
  void set_calloutlen(int value);
  void set_border(bool on);
  void set_backshadow(bool on);

  // Where the icon and the caption go, in widget coordinates; empty rectangles
  // when there is nothing to draw. Exposed for tests and tools.
  QRectF icon_rect();
  QRectF caption_rect();

 signals:
  // Left button pressed and released inside; not the release of a double click.
  void clicked();
  // The second press of a double click (after clicked() for the first).
  void double_clicked();
  void entered();
  void left();

 protected:
  // What the pointer did to the box; the default emits the matching signal. A
  // host that turns them into events of its own overrides this rather than
  // connecting four slots to every box it builds.
  enum class Gesture { click, double_click, enter, leave };
  virtual void gesture(Gesture g);

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  enum class Affects { nothing, look, text };
  template <typename T>
  void assign(T& field, const T& value, Affects affects);
  void refresh(qreal dpr);
  void prepare_text();
  void lay_out();
  QPixmap render_plate(qreal dpr) const;
  void paint_plate(class QPainter& painter, qreal dpr) const;
  void paint_icon(class QPainter& painter) const;
  QFont scaled(const QFont& font) const;
  bool icon_from_font() const;

  QString caption_;
  QString font_text_;
  QString iconfont_text_;
  QString picturearr_;
  QFont font_;
  QFont icon_font_;
  bool icon_family_available_ = false;
  uint frontcolor_ = 0xFFFFFF;
  uint backcolor_ = 0xFFFFFF;
  uint forecolor_ = 0x000000;
  uint bordercolor_ = 0x808080;
  uint iconforecolor_ = 0x000000;
  uint captionbordercolor_ = 0x000000;
  uint gradientcolor1_ = kNoColour;
  uint gradientcolor2_ = kNoColour;
  int borderwidth_ = 1;
  int radius_lt_ = 0;
  int radius_rt_ = 0;
  int radius_rb_ = 0;
  int radius_lb_ = 0;
  int iconcharcode_ = 0;
  int iconalignmenth_ = 1;
  int iconalignmentv_ = 1;
  int iconpaddingx_ = 0;
  int captionalignmenth_ = 1;
  int captionalignmentv_ = 1;
  int shadowcoloropacity_ = 0;
  int mousepointer_ = 0;
  int calloutalign_ = 0;
  int calloutwidth_ = 0;
  int calloutlen_ = 0;
  bool border_ = false;
  bool backshadow_ = false;
  qreal scale_ = 1.0;

  // Derived state, rebuilt on the next paint after `dirty_` is set.
  bool dirty_ = true;
  bool text_dirty_ = true;
  bool fonts_dirty_ = true;
  bool look_dirty_ = true;
  QFont scaled_font_;
  QFont scaled_icon_font_;
  QStaticText static_text_;
  QSizeF text_size_;
  QRectF icon_rect_;
  QPointF caption_pos_;
  QSize laid_out_size_;
  QColor caption_colour_;
  QString plate_key_;
  QPixmap plate_;  // null when the plate is painted straight onto the window
  qreal plate_dpr_ = 0;

  // Set by a left press; a release clicks only when it is still set.
  bool pressed_ = false;
};

}  // namespace platform::detail
