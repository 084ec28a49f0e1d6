/*
 * Keeps a text box's held text apart from what the line edit shows. Writes by the program go into
 * the held text and out through shown_of(); a finished edit comes back through held_of() and
 * raises Change if it differs. Both conversions depend on formatted(), so a change of either
 * format refreshes the length limit and then the shown text.
 */
#include "text_box_control.h"

namespace platform::detail {

namespace {
bool is_format_letter(QChar c) {
  return c.isLetter();
}
}  // namespace

TextBoxControl::TextBoxControl(QWidget* parent) : QLineEdit(parent), ControlBase(this) {
  connect(this, &QLineEdit::editingFinished, this, [this] { finish_edit(); });
}

void TextBoxControl::setTextProp(const QString& v) {
  held_ = v;
  show_held();
}

void TextBoxControl::setForeColor(uint v) {
  fore_ = v;
  set_palette_colour(QPalette::Text, v);
}

void TextBoxControl::setBackColor(uint v) {
  back_ = v;
  set_palette_colour(QPalette::Base, v);
}

void TextBoxControl::setAlignmentProp(int v) {
  alignment_ = v;
  const Qt::Alignment h = v == 1 ? Qt::AlignRight : v == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
  setAlignment(h | Qt::AlignVCenter);
}

void TextBoxControl::setMaxLengthProp(int v) {
  max_length_ = v;
  apply_max_length();
}

void TextBoxControl::setFormat(const QString& v) {
  format_ = v;
  // The limit goes first: under an old limit of 8, "05/11/2024" would be cut to "05/11/20".
  apply_max_length();
  show_held();
}

void TextBoxControl::setDisplayFormat(const QString& v) {
  display_format_ = v;
  apply_max_length();
  show_held();
}

void TextBoxControl::apply_max_length() {
  // The limit is on the held text; a formatted box shows its separators too.
  if (formatted()) {
    setMaxLength(static_cast<int>(display_format_.size()));
  } else {
    // Zero or a negative MaxLength means no limit of its own, which leaves QLineEdit's default of
    // 32767.
    setMaxLength(max_length_ > 0 ? max_length_ : 32767);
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
  // Order and case count: "MM/dd/yyyy" over "ddMMyyyy" does not match, and the text is then shown
  // as held.
  return letters == format_;
}

QString TextBoxControl::shown_of(const QString& held) const {
  // The equal length also keeps held[k++] in range below, where "05112024" becomes "05/11/2024".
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

void TextBoxControl::show_held() {
  const QString shown = shown_of(held_);
  // Setting equal text again would still move the cursor and clear the undo history.
  if (text() != shown) setText(shown);
}

void TextBoxControl::finish_edit() {
  const QString held = held_of(text());
  if (held == held_) return;
  // Stored before the event, so a handler that reads Text gets the new value.
  held_ = held;
  raise_event(Event::Change);
}

}  // namespace platform::detail
