#include "controls/text_box_control.h"

#include <QImage>

namespace platform::detail {

namespace {
bool is_format_letter(QChar c) {
  return c.isLetter();
}

// The size Qt gives every new child widget.
constexpr QSize kNewSize(100, 30);
}  // namespace

FORM_DEFINE_ROWS(TextBoxControl, FORMRT_TEXT_BOX_ROWS(FORM_ROW))

// A text box's system colours: window text on the window's background.
const TextLook TextBoxControl::kLook{
    QPalette::Text, QPalette::Base, false, Qt::AlignVCenter,
    [](QWidget* w, Qt::Alignment a) { static_cast<QLineEdit*>(w)->setAlignment(a); }};

TextBoxControl::TextBoxControl(QWidget* parent) : QLineEdit(parent), ControlBase(this, &kLook) {
  connect(this, &QLineEdit::editingFinished, this, [this] { finish_edit(); });
  // Typed or written, a text with a kerned pair goes back to the shaper's font.
  connect(this, &QLineEdit::textChanged, this, [this] { laid_out_text_changed(); });
}

void TextBoxControl::reset_kind() {
  // What the user left of an edit goes too: the text typed and not yet taken,
  // the selection, the cursor and the undo history.
  QLineEdit::setText(QString());
  // So does how far a long text was scrolled sideways, which Qt carries from
  // one paint to the next: a paint of the empty box, at the size a new one
  // has, scrolls back to the start. The next open places the box again.
  if (painted_) {
    resize(kNewSize);
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    render(&scratch);
    painted_ = false;
  }
}

bool TextBoxControl::kind_reset_keeps_shown(int slot) const {
  switch (slot) {
    case platform::text_box::slot::text:
    case platform::text_box::slot::left:
    case platform::text_box::slot::top:
    case platform::text_box::slot::width:
    case platform::text_box::slot::height:
      return false;
    default:
      return true;
  }
}

void TextBoxControl::paintEvent(QPaintEvent* e) {
  painted_ = true;
  QLineEdit::paintEvent(e);
}

void TextBoxControl::show_text(QString& field, const QString& v) {
  field = v;
  show_held();
}

void TextBoxControl::limit_length(int& field, const int& v) {
  field = v;
  apply_max_length();
}

void TextBoxControl::reformat(QString& field, const QString& v) {
  field = v;
  apply_max_length();
  show_held();
}

void TextBoxControl::apply_max_length() {
  // The limit is on the held text; a formatted box shows its separators too.
  if (formatted()) {
    setMaxLength(static_cast<int>(display_format_.size()));
  } else {
    setMaxLength(max_length_code_ > 0 ? max_length_code_ : 32767);
  }
}

// A display format applies when it is the held format with separators added:
// "dd/MM/yyyy" over "ddMMyyyy".
bool TextBoxControl::formatted() const {
  if (format_.isEmpty() || display_format_.isEmpty()) return false;
  QString letters;
  for (QChar c : display_format_) {
    if (is_format_letter(c)) letters += c;
  }
  return letters == format_;
}

QString TextBoxControl::shown_of(const QString& held) const {
  if (!formatted() || held.size() != format_.size()) return held;
  QString shown;
  shown.reserve(display_format_.size());
  qsizetype k = 0;
  for (QChar c : display_format_) shown += is_format_letter(c) ? held[k++] : c;
  return shown;
}

QString TextBoxControl::held_of(const QString& shown) const {
  if (!formatted()) return shown;
  QString separators;
  for (QChar c : display_format_) {
    if (!is_format_letter(c) && !separators.contains(c)) separators += c;
  }
  QString held;
  for (QChar c : shown) {
    if (!separators.contains(c)) held += c;
  }
  return held;
}

void TextBoxControl::end_build() {
  ControlBase::end_build();
  show_held();
}

void TextBoxControl::show_held() {
  // A text written while building is shown once the box has its own font:
  // laid out before in the window's, it would cost that font the shaper's
  // tables for nothing.
  if (building()) return;
  const QString shown = shown_of(held_text_);
  if (text() != shown) setText(shown);
}

void TextBoxControl::finish_edit() {
  const QString held = held_of(text());
  if (held == held_text_) return;
  held_text_ = held;
  field_changed_by_user();
  raise_event(Event::Change);
}

}  // namespace platform::detail
