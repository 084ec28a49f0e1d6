/*
 * Turns a Qt key event into two kinds of number: key_code_of goes mostly by the text the key
 * makes, virtual_key_of by the key itself, so A with and without Shift differs in the first and
 * agrees in the second. Both give 0 when they have no code for the key.
 */
#include "window/key_codes.h"

#include <QKeyEvent>
#include <QString>

#include "vismarc/formrt/form.h"

namespace platform::detail {

std::int16_t key_code_of(const QKeyEvent* key) {
  switch (key->key()) {
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
      return 9;
    default:
      break;
  }
  const QString text = key->text();
  // A key such as Shift makes no text and ends here; at(0) below needs a non-empty string.
  if (text.isEmpty()) return 0;
  const char16_t c = text.at(0).unicode();
  // Latin-1 passes, so é gives 233; the euro sign, U+20AC, lies past 255 and gives 0.
  return c < 256 ? static_cast<std::int16_t>(c) : 0;
}

std::int16_t virtual_key_of(const QKeyEvent* key) {
  const int k = key->key();
  if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) {
    return static_cast<std::int16_t>(k);  // Qt's codes are the capitals and digits
  }
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) {
    // Counts on from kF1, so F5 gives kF1 + 4. Before :: the name key finds the namespace, not the
    // parameter.
    return static_cast<std::int16_t>(key::kF1 + (k - Qt::Key_F1));
  }
  switch (k) {
    case Qt::Key_Backspace:
      return key::kBackspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:  // Shift+Tab: the shift argument says so
      return key::kTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return key::kReturn;
    case Qt::Key_Shift:
      return key::kShift;
    case Qt::Key_Control:
      return key::kControl;
    case Qt::Key_Alt:
      return key::kAlt;
    case Qt::Key_Escape:
      return key::kEscape;
    case Qt::Key_Space:
      return key::kSpace;
    case Qt::Key_PageUp:
      return key::kPageUp;
    case Qt::Key_PageDown:
      return key::kPageDown;
    case Qt::Key_End:
      return key::kEnd;
    case Qt::Key_Home:
      return key::kHome;
    case Qt::Key_Left:
      return key::kLeft;
    case Qt::Key_Up:
      return key::kUp;
    case Qt::Key_Right:
      return key::kRight;
    case Qt::Key_Down:
      return key::kDown;
    case Qt::Key_Insert:
      return key::kInsert;
    case Qt::Key_Delete:
      return key::kDelete;
    default:
      return 0;
  }
}

}  // namespace platform::detail
