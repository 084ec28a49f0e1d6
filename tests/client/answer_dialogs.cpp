// Answers Vismarc's dialogs inside a program the tests run from outside, as
// its user would, so that the examples run unattended. Loaded into the
// program before Qt starts (LD_PRELOAD, or ctypes before a Python script), it
// starts with each QApplication the program or the library makes, and acts
// only when VISMARC_ANSWER says how:
//   pick    the calendar: a double click on the first day of its third row,
//           always of the month shown; the month picker: "mar.", "Aceptar"
//   cancel  the calendar: Esc; the month picker: "Cancelar"
// A window of the program's own with a push button gets one click once it
// shows; when a dialog has closed and that window is still up, its labels are
// printed and it is closed. Everything it does is told on stderr:
//   answered F-CALENDARIO: day 15
//   label: 2027-01-15, week 2

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Where to press for a control: a widget's centre, or the geometry that a box
// drawn by its panel gives in the window's coordinates.
QPoint centre_of(QWidget* window, const char* name) {
  QObject* control = window->findChild<QObject*>(name);
  if (control == nullptr) {
    std::fprintf(stderr, "answer: no control %s in %s\n", name, qPrintable(window->objectName()));
    return {};
  }
  if (auto* widget = qobject_cast<QWidget*>(control)) {
    return widget->mapTo(window, widget->rect().center());
  }
  return control->property("geometry").toRect().center();
}

class Answerer : public QObject {
 public:
  Answerer(QObject* app, bool pick) : QObject(app), pick_(pick) { app->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || !widget->isWindow()) return false;
    const bool dialog = is_dialog(widget);
    if (event->type() == QEvent::Show) {
      // After the dialog's own loop has started, as a user's first input would.
      if (dialog) {
        QTimer::singleShot(150, this, [this, w = QPointer<QWidget>(widget)] {
          if (w != nullptr && w->isVisible()) answer(w);
        });
      } else if (own_ == nullptr && widget->findChild<QPushButton*>() != nullptr) {
        own_ = widget;
        QTimer::singleShot(150, this, [this] { click_own(); });
      }
    } else if (event->type() == QEvent::Hide && dialog && own_ != nullptr) {
      QTimer::singleShot(150, this, [this] { report_own(); });
    }
    return false;
  }

 private:
  static bool is_dialog(const QWidget* w) {
    return w->objectName() == "F-CALENDARIO" || w->objectName() == "F-MESES";
  }

  void answer(QWidget* dialog) {
    QWindow* window = dialog->windowHandle();
    if (dialog->objectName() == "F-CALENDARIO") {
      if (pick_) {
        const char* day = "Box-F3(1)";
        const QString caption = dialog->findChild<QObject*>(day)->property("caption").toString();
        std::fprintf(stderr, "answered F-CALENDARIO: day %s\n", qPrintable(caption));
        QTest::mouseDClick(window, Qt::LeftButton, {}, centre_of(dialog, day));
      } else {
        std::fprintf(stderr, "answered F-CALENDARIO: Esc\n");
        QTest::keyClick(window, Qt::Key_Escape);
      }
    } else if (pick_) {
      std::fprintf(stderr, "answered F-MESES: mar., Aceptar\n");
      QTest::mouseClick(window, Qt::LeftButton, {}, centre_of(dialog, "BoxMeses(3)"));
      QTest::mouseClick(window, Qt::LeftButton, {}, centre_of(dialog, "Box-BTNAce"));
    } else {
      std::fprintf(stderr, "answered F-MESES: Cancelar\n");
      QTest::mouseClick(window, Qt::LeftButton, {}, centre_of(dialog, "Box-BTNCan"));
    }
  }

  void click_own() {
    if (own_ == nullptr || clicked_) return;
    clicked_ = true;
    QPushButton* button = own_->findChild<QPushButton*>();
    std::fprintf(stderr, "answer: clicking \"%s\"\n", qPrintable(button->text()));
    button->click();  // runs the program's handler, and the dialog's loop inside it
  }

  void report_own() {
    if (own_ == nullptr || !own_->isVisible()) return;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
      if (is_dialog(w) && w->isVisible()) return;  // another dialog is up
    }
    for (const QLabel* label : own_->findChildren<QLabel*>()) {
      std::fprintf(stderr, "label: %s\n", qPrintable(label->text()));
    }
    own_->close();
  }

  bool pick_;
  bool clicked_ = false;
  QPointer<QWidget> own_;
};

void start_answering() {
  const char* how = std::getenv("VISMARC_ANSWER");
  if (how == nullptr) return;
  const std::string mode = how;
  if (mode != "pick" && mode != "cancel") {
    std::fprintf(stderr, "answer: VISMARC_ANSWER is pick or cancel, not %s\n", how);
    std::exit(2);
  }
  new Answerer(QCoreApplication::instance(), mode == "pick");
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(start_answering)
