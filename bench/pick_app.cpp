// An ordinary Qt application that uses Vismarc's calendar: a window with a
// label and one button, whose click opens the calendar through pick_date()
// over the window, as an application author writes it from the Qt header.
// peer_pick_app is the same application with a QCalendarWidget dialog. Both
// are started fresh by bench_dialog, which clicks the button through the
// click probe it preloads (the button is named "pick-date" in both).

#include <vismarc/qt_pick.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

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
    try {
      if (const std::optional<QDate> picked = vismarc::pick_date(&window, date)) {
        date = *picked;
        label->setText(date.toString(QStringLiteral("dd/MM/yyyy")));
      }
    } catch (const vismarc::Error& e) {
      label->setText(QString::fromUtf8(e.what()));
    }
  });
  window.resize(320, 120);
  window.show();
  return app.exec();
}
