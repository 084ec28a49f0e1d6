// MonthDialog: the month picker opened without a loop of its own.

#include "dialog_start.h"
#include "vismarc/qt_pick.h"

namespace vismarc {

// What the dialog's end needs, kept apart from the dialog: it may be gone by then.
struct MonthDialog::State {
  MonthDialog* dialog = nullptr;  // nullptr once it is destroyed
  std::uint64_t open = 0;         // the dialog on the screen, 0 for none
  QDate month;
  int result = Rejected;
};

MonthDialog::MonthDialog(QWidget* parent, MonthOptions options)
    : QObject(parent), options_(std::move(options)), state_(std::make_shared<State>()) {
  state_->dialog = this;
}

MonthDialog::~MonthDialog() {
  state_->dialog = nullptr;
  if (state_->open != 0) detail::end_dialog(state_->open);
}

void MonthDialog::set_initial(QDate month) {
  initial_ = month;
}

bool MonthDialog::open() {
  if (state_->open != 0) return false;
  MonthOptions options = options_;
  if (initial_.isValid()) {
    options.initial = YearMonth{Year{initial_.year()}, Month{initial_.month()}};
  }
  qt_detail::place_over(qobject_cast<QWidget*>(parent()), options);
  const std::shared_ptr<State> state = state_;
  state_->open = detail::start_month_picker(options, [state](int result) {
    state->open = 0;
    const std::optional<YearMonth> picked = detail::month_picker_answer(result);
    // Year 0 (stepped past 9999) is no QDate: the picker gave no month.
    state->month =
        picked && picked->ok() ? QDate(int(picked->year()), int(picked->month()), 1) : QDate();
    state->result = state->month.isValid() ? Accepted : Rejected;
    detail::tell_answer(state->dialog, state->result);
  });
  return true;
}

bool MonthDialog::is_open() const {
  return state_->open != 0;
}

QDate MonthDialog::month() const {
  return state_->month;
}

int MonthDialog::result() const {
  return state_->result;
}

}  // namespace vismarc
