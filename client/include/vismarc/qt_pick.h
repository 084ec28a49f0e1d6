#pragma once

// The dialogs for Qt programs, in Qt's types, centred on the parent's window
// and kept above it, in the program's own QApplication: pick_date() and
// pick_month() block until the dialog has closed, as QDialog::exec();
// DateDialog and MonthDialog open it and return, as QDialog::open(). The
// library holds their Qt code and links Qt privately: a program that includes
// this header links Qt Widgets itself.
//
//   if (const std::optional<QDate> d = vismarc::pick_date(this, QDate(2023, 4, 5))) {
//     edit->setText(d->toString(Qt::ISODate));
//   }
//
// An invalid QDate opens on today. Errors are vismarc::Error, as in pick.h.

#include <QDate>
#include <QObject>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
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

// --- Without a loop of their own: DateDialog and MonthDialog.
//
// As QDialog::open() against exec(): open() shows the dialog over the
// parent's window and returns at once; the program's own event loop runs it,
// modal to the application as pick_date's. When the user has answered, the
// dialog's window is gone and it says so, once, with finished(result) and then
// accepted() or rejected(); what was picked is read from it afterwards.
//
//   auto* dialog = new vismarc::DateDialog(this);
//   dialog->set_initial(QDate(2023, 4, 5));
//   connect(dialog, &vismarc::DateDialog::accepted, this,
//           [=] { edit->setText(dialog->date().toString(Qt::ISODate)); });
//   dialog->open();
//
// open() throws Error as pick_date() does (bad options, a dialog that cannot
// be loaded, another Vismarc dialog open: busy), before any window opens, and
// answers false, changing nothing, while this dialog is open. A dialog
// destroyed while open closes without a signal.

// QDialog::DialogCode's values.
enum DialogResult : int { Rejected = 0, Accepted = 1 };

// What DateDialog and MonthDialog share: a dialog on the screen until it
// answers, once, as QDialog::done() does.
class VISMARC_CLIENT_API AnswerDialog : public QObject {
  Q_OBJECT

 public:
  ~AnswerDialog() override;
  AnswerDialog(const AnswerDialog&) = delete;
  AnswerDialog& operator=(const AnswerDialog&) = delete;

  bool is_open() const;
  int result() const;  // Accepted or Rejected

 signals:
  void finished(int result);
  void accepted();
  void rejected();

 protected:
  explicit AnswerDialog(QWidget* parent);
  // What the dialog's end needs, kept apart from the dialog: it may be gone by then.
  struct State;
  // Opens the dialog unless it is open: `start` runs it, given what to call
  // with the form's result once it has ended; `read` then keeps the answer in
  // the state and gives Accepted or Rejected.
  using Start = std::function<std::uint64_t(std::function<void(int result)>)>;
  using Read = std::function<int(State& state, int result)>;
  bool open_with(const Start& start, Read read);

  std::shared_ptr<State> state_;
};

class VISMARC_CLIENT_API DateDialog : public AnswerDialog {
  Q_OBJECT

 public:
  explicit DateDialog(QWidget* parent = nullptr, CalendarOptions options = {});

  // What the next open() shows, as pick_date(parent, initial, options) would.
  void set_initial(QDate date);  // an invalid QDate: today
  CalendarOptions& options() { return options_; }

  // True: the dialog is on the screen. False: it was open already.
  bool open();
  // Of the last answer: the day double-clicked and its ISO week after
  // accepted(); an invalid QDate and 0 after rejected() (Esc, a close request)
  // and before the first answer.
  QDate date() const;
  int week() const;

 private:
  CalendarOptions options_;
  QDate initial_;
};

class VISMARC_CLIENT_API MonthDialog : public AnswerDialog {
  Q_OBJECT

 public:
  explicit MonthDialog(QWidget* parent = nullptr, MonthOptions options = {});

  // The month the next open() marks (its day is not looked at); invalid: this month.
  void set_initial(QDate month);
  MonthOptions& options() { return options_; }

  bool open();  // as DateDialog::open()
  // The first day of the month chosen after accepted() ("Aceptar", or a close
  // request, which leaves the month last chosen, as pick_month() gives it);
  // an invalid QDate after rejected() ("Cancelar") and before the first answer.
  QDate month() const;

 private:
  MonthOptions options_;
  QDate initial_;
};

}  // namespace vismarc
