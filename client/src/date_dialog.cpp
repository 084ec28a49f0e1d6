// DateDialog: the calendar opened without a loop of its own.

#include "dialog_start.h"
#include "vismarc/qt_pick.h"

namespace vismarc {

DateDialog::DateDialog(QWidget* parent, CalendarOptions options)
    : AnswerDialog(parent), options_(std::move(options)) {}

// Read only by open(), so a dialog already on the screen keeps its date; an invalid date falls
// back to options_.initial.
void DateDialog::set_initial(QDate date) {
  initial_ = date;
}

bool DateDialog::open() {
  if (is_open()) return false;
  CalendarOptions options = options_;
  if (initial_.isValid()) {
    options.initial = Date{Year{initial_.year()}, Month{initial_.month()}, Day{initial_.day()}};
  }
  qt_detail::place_over(qobject_cast<QWidget*>(parent()), options);
  // The first lambda runs before open_with() returns, so it can borrow the local options; the
  // second runs when the dialog ends and captures nothing.
  return open_with(
      [&options](std::function<void(int)> on_end) {
        return detail::start_calendar(options, std::move(on_end));
      },
      [](State& state, int) {
        // The form's result is ignored: a week of "00" marks a cancel.
        const std::optional<PickedDate> picked = detail::calendar_answer();
        state.date = picked ? QDate(int(picked->date.year()), int(picked->date.month()),
                                    int(picked->date.day()))
                            : QDate();
        state.week = picked ? int(picked->week) : 0;
        return picked ? Accepted : Rejected;
      });
}

QDate DateDialog::date() const {
  return state_->date;
}

// 14 after picking 5 April 2023; 0 after a cancel.
int DateDialog::week() const {
  return state_->week;
}

}  // namespace vismarc
