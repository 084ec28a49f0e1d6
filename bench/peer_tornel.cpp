// The peer program of the cold-open and memory comparisons: Tornel's main form
// built the ordinary Qt way (the same nine controls at the same places: a
// title, two date bars with their labels and fields, Salir), whose date bar
// opens a QCalendarWidget (Monday first, ISO week numbers, today selected) in a
// modal dialog of 300 by 300 beside the window, as Tornel opens its calendar.
// The date picked comes back into the fields as in Tornel. It has no script of
// its own: the benchmark preloads the same click probe into both programs.

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

constexpr int kDialogGap = 10;  // between the window and its dialog, as Tornel leaves
constexpr int kDialogSide = 300;

QLabel* label(QWidget* parent, const QString& text, QRect at, const QFont& font) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(at);
  l->setFont(font);
  return l;
}

QLineEdit* field(QWidget* parent, QRect at, int max_length, const QFont& font) {
  auto* e = new QLineEdit(parent);
  e->setGeometry(at);
  e->setMaxLength(max_length);
  e->setFont(font);
  return e;
}

QPushButton* bar(QWidget* parent, const char* name, QRect at) {
  auto* b = new QPushButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(at);
  b->setFlat(true);
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Ejemplo Trevalo"));
  window.resize(387, 261);
  QPalette white = window.palette();
  white.setColor(QPalette::Window, Qt::white);
  window.setPalette(white);
  window.setAutoFillBackground(true);

  const QFont small(QStringLiteral("Segoe UI"), 8);
  QFont title_font(QStringLiteral("Tahoma"), 12);
  title_font.setBold(true);
  auto* title =
      label(&window, QStringLiteral("Calendario @Tarlix @quenbry"), {0, 0, 389, 44}, title_font);
  title->setAlignment(Qt::AlignCenter);
  QPushButton* date_bar = bar(&window, "fecha-bar", {77, 57, 259, 31});
  label(&window, QStringLiteral("Fecha"), {102, 63, 46, 18}, small);
  QLineEdit* date = field(&window, {169, 64, 71, 18}, 10, small);
  date->setText(QStringLiteral("05/04/2023"));
  label(&window, QStringLiteral("Nro de Semana"), {95, 100, 89, 18}, small);
  QLineEdit* week = field(&window, {206, 100, 24, 18}, 2, small);
  bar(&window, "mes-bar", {77, 133, 259, 31});
  label(&window, QStringLiteral("Mes/Año"), {92, 140, 89, 18}, small);
  field(&window, {184, 139, 52, 18}, 7, small);
  auto* quit = new QPushButton(QStringLiteral("Salir"), &window);
  quit->setGeometry(84, 205, 97, 33);
  QObject::connect(quit, &QPushButton::clicked, &window, &QWidget::close);

  QObject::connect(date_bar, &QPushButton::clicked, &window, [&] {
    QDialog dialog(&window);
    auto* calendar = new QCalendarWidget;
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(calendar);
    dialog.setGeometry(window.x() + window.width() + kDialogGap, window.y(), kDialogSide,
                       kDialogSide);
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    if (dialog.exec() == QDialog::Accepted) {
      const QDate picked = calendar->selectedDate();
      date->setText(picked.toString(QStringLiteral("dd/MM/yyyy")));
      week->setText(QString::number(picked.weekNumber()));
    }
  });
  window.show();
  return app.exec();
}
