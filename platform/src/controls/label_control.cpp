#include "controls/label_control.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

#include "base/notify_accessibility.h"
#include "box/box_caption_cache.h"

namespace platform::detail {

FORM_DEFINE_ROWS(LabelControl, FORMRT_LABEL_ROWS(FORM_ROW))

// A label's system colours: the window's text on the button face.
const TextLook LabelControl::kLook{
    QPalette::WindowText, QPalette::Window, true, Qt::AlignTop,
    [](QWidget* w, Qt::Alignment a) { static_cast<QLabel*>(w)->setAlignment(a); }};

LabelControl::LabelControl(QWidget* parent) : QLabel(parent), ControlBase(this, &kLook) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void LabelControl::show_caption(QString& field, const QString& v) {
  if (v == field) return;
  field = v;
  setText(v);
  laid_out_text_changed();
  if (accessible_name().isEmpty()) notify_accessibility(this, QAccessible::NameChanged);
}

bool LabelControl::draws_kerned(const QFont& font, const QString& text, const KerningPairs* kerning,
                                bool lays_out_alike) {
  // A text of no kerned pair Qt draws alike in the plain path's font; one
  // that kerns this label draws itself where it can lay it out as Qt would:
  // plain, left-aligned, enabled (Qt draws a disabled text otherwise).
  // It is laid out when first painted: a form is built at its designed
  // scale, and shown at another, in another font.
  drawn_.reset();
  kerned_font_.reset();
  if (lays_out_alike || !isEnabled() || (alignment() & Qt::AlignHorizontal_Mask) != Qt::AlignLeft ||
      !DrawnText::may_lay_out(font, text, kerning)) {
    return false;
  }
  kerned_font_ = font;
  return true;
}

void LabelControl::paintEvent(QPaintEvent* e) {
  if (!kerned_font_ || text().isEmpty()) {
    QLabel::paintEvent(e);
    return;
  }
  if (!drawn_) {
    drawn_ = DrawnText::lay_out(*kerned_font_, text(), caption_cache().kerning_of(*kerned_font_));
  }
  // What QLabel draws of a plain text, its text drawn kerned: no frame, the
  // margins' rectangle, the pen of its style's text.
  QPainter painter(this);
  drawFrame(&painter);
  QRect r = contentsRect();
  r.adjust(margin(), margin(), -margin(), -margin());
  QStyleOption opt;
  opt.initFrom(this);
  painter.setPen(QPen(opt.palette.brush(foregroundRole()), painter.pen().widthF()));
  if (drawn_) {
    drawn_->draw(painter, r, alignment());
  } else {
    // What QLabel has Qt draw, in the font it would have had.
    painter.setFont(*kerned_font_);
    painter.drawText(r, int(alignment() | Qt::TextForceLeftToRight), text());
  }
}

void LabelControl::changeEvent(QEvent* e) {
  QLabel::changeEvent(e);
  // Disabled, it is Qt's to draw again (and enabled, perhaps its own): the
  // font follows before the repaint.
  if (e->type() == QEvent::EnabledChange) ask_font_again();
}

void LabelControl::reset_kind() {
  // A label never given a text measures otherwise than one given "".
  if (caption_.isEmpty()) clear();
  laid_out_text_changed();

  pressed_ = false;
  click_pair_.forget();
}

// A label keeps its presses (they are not the form's background).
void LabelControl::mousePressEvent(QMouseEvent* e) {
  pressed_ = e->button() == Qt::LeftButton;
  e->accept();
}

void LabelControl::mouseReleaseEvent(QMouseEvent* e) {
  e->accept();
  const bool click =
      pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
  pressed_ = false;
  if (!click) return;
  click_pair_.clicked();
  raise_event(Event::Click);
}

// The second press of a double click raises DblClick; its release is no
// second Click (the first press and release already gave one).
void LabelControl::mouseDoubleClickEvent(QMouseEvent* e) {
  e->accept();
  if (!click_pair_.completes()) {
    pressed_ = e->button() == Qt::LeftButton;  // a first press here
    return;
  }
  pressed_ = false;
  raise_event(Event::DblClick);
}

}  // namespace platform::detail
