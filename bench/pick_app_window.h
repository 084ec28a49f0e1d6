#pragma once

// The window of pick_app and of its peer, one program each: a label with the
// date and one button, named "pick-date" for bench_dialog's click probe, whose
// click asks `pick(window, date)` for a date over the window. What it returns
// is shown; a failure it throws is shown instead. Only the dialog differs.

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <exception>
#include <optional>

template <typename Pick>
int run_pick_app(int argc, char** argv, Pick pick) {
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
      if (const std::optional<QDate> picked = pick(window, date)) {
        date = *picked;
        label->setText(date.toString(QStringLiteral("dd/MM/yyyy")));
      }
    } catch (const std::exception& e) {
      label->setText(QString::fromUtf8(e.what()));
    }
  });
  window.resize(320, 120);
  window.show();
  return app.exec();
}
