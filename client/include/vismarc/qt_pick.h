#pragma once

// pick_date() and pick_month() for Qt programs: Qt's types in and out, the
// dialog centred on the parent's window and kept above it. They run in the
// program's own QApplication. Header only: nothing Qt is in the library.
//
//   if (const std::optional<QDate> d = vismarc::pick_date(this, QDate(2023, 4, 5))) {
//     edit->setText(d->toString(Qt::ISODate));
//   }
//
// An invalid QDate opens on today. Errors are vismarc::Error, as in pick.h.

#include <QDate>
#include <QRect>
#include <QWidget>
#include <optional>

#include "vismarc/pick.h"

namespace vismarc {

namespace qt_detail {

// Over `parent`'s window unless the options already say where.
template <class Options>
void place_over(QWidget* parent, Options& options) {
  if (parent == nullptr) return;
  QWidget* window = parent->window();
  if (std::holds_alternative<std::monostate>(options.where)) {
    const QRect g = window->frameGeometry();
    options.where = CentredOn{{g.x(), g.y(), g.width(), g.height()}};
  }
  if (options.owner_window == 0)
    options.owner_window = static_cast<std::uintptr_t>(window->winId());
}

}  // namespace qt_detail

// The day picked, or std::nullopt after Esc or a close request.
inline std::optional<QDate> pick_date(QWidget* parent, QDate initial = {},
                                      CalendarOptions options = {}) {
  if (initial.isValid()) {
    options.initial = Date{Year{initial.year()}, Month{initial.month()}, Day{initial.day()}};
  }
  qt_detail::place_over(parent, options);
  const std::optional<PickedDate> picked = pick_date(options);
  if (!picked) return std::nullopt;
  return QDate(int(picked->date.year()), int(picked->date.month()), int(picked->date.day()));
}

// The first day of the month chosen, or std::nullopt for "Cancelar". The day
// of `initial` is not looked at.
inline std::optional<QDate> pick_month(QWidget* parent, QDate initial = {},
                                       MonthOptions options = {}) {
  if (initial.isValid()) options.initial = YearMonth{Year{initial.year()}, Month{initial.month()}};
  qt_detail::place_over(parent, options);
  const std::optional<YearMonth> picked = pick_month(options);
  if (!picked) return std::nullopt;
  return QDate(int(picked->year()), int(picked->month()), 1);
}

}  // namespace vismarc
