#pragma once

// The typed calls' steps for the dialogs that run without a loop of their own
// (date_dialog.cpp, month_dialog.cpp): the run, and the answer read back.

#include <QPointer>
#include <cstdint>
#include <functional>
#include <optional>

#include "vismarc/pick.h"
#include "vismarc/qt_pick.h"

namespace vismarc {

struct AnswerDialog::State {
  AnswerDialog* dialog = nullptr;  // nullptr once it is destroyed
  std::uint64_t open = 0;          // the dialog on the screen, 0 for none
  QDate date;                      // the day picked, or the month chosen (its first day)
  int week = 0;
  int result = Rejected;
};

}  // namespace vismarc

namespace vismarc::detail {

// Check the options (Error bad_input), write them into the dialog's items and
// open it without a loop of its own; `on_end` is called once, with the form's
// result, when it has ended. Throws Error as the blocking calls do, and busy
// while another dialog is open, before any item is written.
std::uint64_t start_calendar(const CalendarOptions& options,
                             std::function<void(int result)> on_end);
std::uint64_t start_month_picker(const MonthOptions& options,
                                 std::function<void(int result)> on_end);

// What the dialog left in its items once it has ended with `result`.
std::optional<PickedDate> calendar_answer();
std::optional<YearMonth> month_picker_answer(int result);

// Ends a dialog that start_calendar() or start_month_picker() opened; its on_end is called before
// this returns.
void end_dialog(std::uint64_t id);

// Tells a DateDialog or MonthDialog's answer as QDialog::done() does:
// finished(result), then accepted() or rejected(). A slot may destroy it.
inline void tell_answer(AnswerDialog* dialog, int result) {
  const QPointer<AnswerDialog> alive = dialog;
  if (alive.isNull()) return;
  emit alive->finished(result);
  if (alive.isNull()) return;
  if (result == Accepted) {
    emit alive->accepted();
  } else {
    emit alive->rejected();
  }
}

}  // namespace vismarc::detail
