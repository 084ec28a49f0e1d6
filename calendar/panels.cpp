// The month panel and the year panel with its pages of twelve years.

#include <cstdint>
#include <cstdio>

#include "calendar/calendar.h"

namespace calendar {
namespace {

// Paging back stops at the first base not above 1910, forward at the first not
// below 2122: the lowest page starts between 1898 and 1907, the highest ends
// between 2130 and 2139.
constexpr int kLowestPagingBase = 1910;
constexpr int kHighestPagingBase = 2122;
constexpr int kPageStep = 10;

// Years of the page are four unsigned digits: below zero keeps the magnitude,
// beyond 9999 the last four digits.
int four_digits(std::int64_t year) {
  const std::int64_t last = year % 10000;  // (-10000, 10000)
  return static_cast<int>(last < 0 ? -last : last);
}

void write_year(const platform::Control& box, int year) {
  char text[8];
  std::snprintf(text, sizeof text, "%04d", four_digits(year));
  box.set(platform::box::caption, text);
}

const platform::Control* year_button(const Calendar& s, int j) {
  if (j < 1 || j > kYearButtons) {
    return nullptr;
  }
  return &s.ui.year_buttons[static_cast<std::size_t>(j - 1)];
}

int year_on(const platform::Control& box) {
  return four_digits(box.number(platform::box::caption));
}

bool is_marked_year(const Calendar& s, int year) {
  return engine::Year{year} == s.fecha_marca.year();
}

// The month on display keeps its selected look under the pointer.
void set_month_face(Calendar& s, int month, platform::Colour face) {
  const platform::Control* box = s.month_button(engine::Month{month});
  if (box && engine::Month{month} != s.shown().month()) {
    box->set(platform::box::frontcolor, face);
  }
}

// The year panel marks the year of the marked date, not of the month on
// display, and that year keeps its selected look under the pointer.
void set_year_face(Calendar& s, int button, platform::Colour face) {
  const platform::Control* box = year_button(s, button);
  if (!box) {
    return;
  }
  if (is_marked_year(s, year_on(*box))) {
    paint_selected(*box);
  } else {
    box->set(platform::box::frontcolor, face);
  }
}

}  // namespace

// With anno_base Y: the label shows Y-2 to Y+7, the twelve buttons Y-3 to Y+8,
// one year beyond the label on each side. The year of the marked date has the
// selected look.
void llenar_annos(Calendar& s) {
  const int first = four_digits(s.anno_base - 2);
  const int last = four_digits(first + 9);
  char label[16];
  std::snprintf(label, sizeof label, "%04d - %04d", first, last);
  s.ui.year_range_box.set(platform::box::caption, label);
  const int before = four_digits(first - 2);
  for (int j = 1; j <= kYearButtons; ++j) {
    const int year = four_digits(before + j);
    const platform::Control& box = s.ui.year_buttons[static_cast<std::size_t>(j - 1)];
    write_year(box, year);
    if (is_marked_year(s, year)) {
      paint_selected(box);
    } else {
      paint_normal(box);
    }
  }
}

void page_years_back(Calendar& s, Args&) {
  if (s.anno_base > kLowestPagingBase) {
    s.anno_base -= kPageStep;
  }
  llenar_annos(s);
}

void page_years_forward(Calendar& s, Args&) {
  if (s.anno_base < kHighestPagingBase) {
    s.anno_base += kPageStep;
  }
  llenar_annos(s);
}

// Back to the month panel with the year taken; the month panel waits for the
// month. The grid follows the year at once (under the panel), so that every
// holder of the month on display agrees, also when the dialog ends now.
// CAMPO2 is written afresh; CAMPO1 keeps a month as it was typed.
void choose_year(Calendar& s, int button) {
  const platform::Control* box = year_button(s, button);
  if (!box) {
    return;
  }
  s.ui.month_panel.set(platform::panel::visible, true);
  s.ui.year_panel.set(platform::panel::visible, false);
  show_month(s, engine::YearMonth{engine::Year{year_on(*box)}, s.shown().month()},
             Rewrite::kYearField);
}

// CAMPO1 is written afresh; CAMPO2 keeps a year as it was typed.
void choose_month(Calendar& s, int month) {
  if (!s.month_button(engine::Month{month})) {
    return;
  }
  s.ui.month_panel.set(platform::panel::visible, false);
  show_month(s, engine::YearMonth{s.shown().year(), engine::Month{month}}, Rewrite::kMonthField);
}

void highlight_month(Calendar& s, int month) {
  set_month_face(s, month, kHoverFace);
}
void restore_month(Calendar& s, int month) {
  set_month_face(s, month, kRestingFace);
}
void highlight_year(Calendar& s, int button) {
  set_year_face(s, button, kHoverFace);
}
void restore_year(Calendar& s, int button) {
  set_year_face(s, button, kRestingFace);
}

}  // namespace calendar
