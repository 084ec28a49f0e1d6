// pick_app's peer: the same window, whose click opens a QCalendarWidget
// (Monday first, ISO week numbers, the date selected) in a modal QDialog of
// the calendar's size, centred on the window as pick_date() centres
// Vismarc's. Plain Qt, nothing of ours.

#include <QCalendarWidget>
#include <QDialog>

#include "pick_app_window.h"

namespace {
constexpr QSize kDialogSize{302, 345};  // the calendar's designed size
}  // namespace

int main(int argc, char** argv) {
  return run_pick_app(argc, argv, [](QWidget& window, QDate date) -> std::optional<QDate> {
    QDialog dialog(&window);
    auto* calendar = new QCalendarWidget;
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    calendar->setSelectedDate(date);
    auto* box = new QVBoxLayout(&dialog);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(calendar);
    QRect place({0, 0}, kDialogSize);
    place.moveCenter(window.frameGeometry().center());
    dialog.setGeometry(place);
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return calendar->selectedDate();
  });
}
