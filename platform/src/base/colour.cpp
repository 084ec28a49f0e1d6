#include "base/colour.h"

#include <QGuiApplication>
#include <QPalette>

namespace platform::detail {

namespace {

// Indices of the host's system colours that have a counterpart in a palette.
QColor system_colour(std::uint32_t index) {
  const QPalette palette = QGuiApplication::palette();
  switch (index) {
    case 5:  // window background
      return palette.color(QPalette::Base);
    case 8:  // window text
      return palette.color(QPalette::WindowText);
    case 13:  // highlight
      return palette.color(QPalette::Highlight);
    case 14:  // highlighted text
      return palette.color(QPalette::HighlightedText);
    case 15:  // button face
      return palette.color(QPalette::Button);
    case 18:  // button text
      return palette.color(QPalette::ButtonText);
    default:
      return QColor(0xF0, 0xF0, 0xF0);
  }
}

}  // namespace

QColor to_qcolor(std::uint32_t bbggrr) {
  if ((bbggrr & 0x80000000u) != 0) return system_colour(bbggrr & 0xFFu);
  return QColor(static_cast<int>(bbggrr & 0xFFu), static_cast<int>((bbggrr >> 8) & 0xFFu),
                static_cast<int>((bbggrr >> 16) & 0xFFu));
}

}  // namespace platform::detail
