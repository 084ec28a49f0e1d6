// A Qt Widgets window with a button that opens Vismarc's calendar over it and
// a label that shows the day picked. The calendar opens on the last day
// picked (today at first), centred on the window and kept above it.

#include <vismarc/qt_pick.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);

  QWidget window;
  window.setWindowTitle("Vismarc from Qt");
  auto* label = new QLabel("No date yet");
  auto* button = new QPushButton("Pick a date");
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(label);
  layout->addWidget(button);

  QDate date = QDate::currentDate();
  QObject::connect(button, &QPushButton::clicked, &window, [&] {
    try {
      // Blocks, as QDialog::exec() does, until the user picks or cancels.
      if (const std::optional<QDate> picked = vismarc::pick_date(&window, date)) {
        date = *picked;
        label->setText(
            QString("%1, week %2").arg(date.toString(Qt::ISODate)).arg(date.weekNumber()));
      } else {
        label->setText("Cancelled");
      }
    } catch (const vismarc::Error& e) {
      // Bad input, or Vismarc could not be loaded: e.what() says which.
      label->setText(QString::fromUtf8(e.what()));
    }
  });

  window.resize(320, 120);
  window.show();
  return app.exec();
}
