// DateDialog: the calendar opened without a loop of its own.

#include "dialog_start.h"
#include "vismarc/qt_pick.h"

namespace vismarc {

// What the dialog's end needs, kept apart from the dialog: it may be gone by then.
struct DateDialog::State {
  DateDialog* dialog = nullptr;  // nullptr once it is destroyed
  std::uint64_t open = 0;        // the dialog on the screen, 0 for none
  QDate date;
  int week = 0;
  int result = Rejected;
};

DateDialog::DateDialog(QWidget* parent, CalendarOptions options)
    : QObject(parent), options_(std::move(options)), state_(std::make_shared<State>()) {
  state_->dialog = this;
}

DateDialog::~DateDialog() {
  state_->dialog = nullptr;
  if (state_->open != 0) detail::end_dialog(state_->open);
}

void DateDialog::set_initial(QDate date) {
  initial_ = date;
}

bool DateDialog::open() {
  if (state_->open != 0) return false;
  CalendarOptions options = options_;
  if (initial_.isValid()) {
    options.initial = Date{Year{initial_.year()}, Month{initial_.month()}, Day{initial_.day()}};
  }
  qt_detail::place_over(qobject_cast<QWidget*>(parent()), options);
  const std::shared_ptr<State> state = state_;
  state_->open = detail::start_calendar(options, [state](int) {
    state->open = 0;
    const std::optional<PickedDate> picked = detail::calendar_answer();
    state->date =
        picked ? QDate(int(picked->date.year()), int(picked->date.month()), int(picked->date.day()))
               : QDate();
    state->week = picked ? int(picked->week) : 0;
    state->result = picked ? Accepted : Rejected;
    detail::tell_answer(state->dialog, state->result);
  });
  return true;
}

bool DateDialog::is_open() const {
  return state_->open != 0;
}

QDate DateDialog::date() const {
  return state_->date;
}

int DateDialog::week() const {
  return state_->week;
}

int DateDialog::result() const {
  return state_->result;
}

}  // namespace vismarc
