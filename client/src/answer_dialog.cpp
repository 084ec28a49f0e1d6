// AnswerDialog: what the dialogs without a loop of their own share, their
// open and their one answer.

#include "dialog_start.h"
#include "vismarc/qt_pick.h"

namespace vismarc {

AnswerDialog::AnswerDialog(QWidget* parent) : QObject(parent), state_(std::make_shared<State>()) {
  state_->dialog = this;
}

AnswerDialog::~AnswerDialog() {
  state_->dialog = nullptr;
  if (state_->open != 0) detail::end_dialog(state_->open);
}

bool AnswerDialog::open_with(const Start& start, Read read) {
  if (state_->open != 0) return false;
  const std::shared_ptr<State> state = state_;
  state_->open = start([state, read = std::move(read)](int result) {
    state->open = 0;
    state->result = read(*state, result);
    detail::tell_answer(state->dialog, state->result);
  });
  return true;
}

bool AnswerDialog::is_open() const {
  return state_->open != 0;
}

int AnswerDialog::result() const {
  return state_->result;
}

}  // namespace vismarc
