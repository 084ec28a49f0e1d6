// MonthDialog: the month picker opened without a loop of its own.

#include "dialog_start.h"
#include "vismarc/qt_pick.h"

namespace vismarc {

MonthDialog::MonthDialog(QWidget* parent, MonthOptions options)
    : AnswerDialog(parent), options_(std::move(options)) {}

void MonthDialog::set_initial(QDate month) {
  initial_ = month;
}

bool MonthDialog::open() {
  if (is_open()) return false;
  MonthOptions options = options_;
  if (initial_.isValid()) {
    options.initial = YearMonth{Year{initial_.year()}, Month{initial_.month()}};
  }
  qt_detail::place_over(qobject_cast<QWidget*>(parent()), options);
  return open_with(
      [&options](std::function<void(int)> on_end) {
        return detail::start_month_picker(options, std::move(on_end));
      },
      [](State& state, int result) {
        const std::optional<YearMonth> picked = detail::month_picker_answer(result);
        // Year 0 (stepped past 9999) is no QDate: the picker gave no month.
        state.date =
            picked && picked->ok() ? QDate(int(picked->year()), int(picked->month()), 1) : QDate();
        return state.date.isValid() ? Accepted : Rejected;
      });
}

QDate MonthDialog::month() const {
  return state_->date;
}

}  // namespace vismarc
