/*
 * Keeps the running forms in the order they were started and gives up each one once, either by its
 * id or when everything is ended from the front.
 */
#include "form/started_forms.h"

#include <algorithm>

namespace platform::detail {

std::uint64_t StartedForms::add(std::unique_ptr<FormInstance> form, FormEnded on_end) {
  forms_.push_back({++last_id_, std::move(form), std::move(on_end)});
  return last_id_;
}

std::optional<StartedForm> StartedForms::take(std::uint64_t id) {
  const auto it =
      std::find_if(forms_.begin(), forms_.end(), [id](const StartedForm& f) { return f.id == id; });
  if (it == forms_.end()) return std::nullopt;
  StartedForm taken = std::move(*it);
  forms_.erase(it);
  return taken;
}

void StartedForms::end_all() {
  while (!forms_.empty()) {
    StartedForm done = std::move(forms_.front());
    // Off the list before end() runs, so that a take() of this id made meanwhile finds nothing.
    forms_.erase(forms_.begin());
    done.form->end();
    const int result = done.form->result();
    done.form.reset();
    // A caller told may start another form: it joins the list and ends too.
    if (done.on_end) done.on_end(result);
  }
}

}  // namespace platform::detail
