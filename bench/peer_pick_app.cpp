// pick_app's peer: the same window, label and button, whose click opens a
// QCalendarWidget (Monday first, ISO week numbers, the date selected) in a
// modal QDialog of the calendar's size, centred on the window as pick_date()
// centres Vismarc's. Plain Qt, nothing of ours.

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {
constexpr QSize kDialogSize{302, 345};  // the calendar's designed size
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Fecha"));
  auto* label = new QLabel(QStringLiteral("05/04/2023"));
  auto* button = new QPushButton(QStringLiteral("Elegir fecha"));
  button->setObjectName(QStringLiteral("pick-date"));
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(label);
  layout->addWidget(button);

  QDate date(2023, 4, 5);
  QObject::connect(button, &QPushButton::clicked, &window, [&] {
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
    if (dialog.exec() == QDialog::Accepted) {
      date = calendar->selectedDate();
      label->setText(date.toString(QStringLiteral("dd/MM/yyyy")));
    }
  });
  window.resize(320, 120);
  window.show();
  return app.exec();
}
