#include "form/kept_forms.h"

#include <string>

namespace platform::detail {

namespace {

bool same_program(const FormInstance& form, const std::string& program, const std::string& module) {
  return form.program() == program && form.module_name() == module;
}

}  // namespace

std::unique_ptr<FormInstance> KeptForms::take(const Layout* layout, const FormSource& source) {
  for (auto it = forms_.begin(); it != forms_.end(); ++it) {
    if (!same_program(**it, source.program, source.module)) continue;
    std::unique_ptr<FormInstance> form = std::move(*it);
    forms_.erase(it);
    if (&form->layout() != layout) return nullptr;
    return form;
  }
  return nullptr;
}

void KeptForms::keep(std::unique_ptr<FormInstance> form) {
  for (const auto& kept : forms_) {
    if (same_program(*kept, form->program(), form->module_name())) return;
  }
  form->park();
  forms_.push_back(std::move(form));
}

void KeptForms::drop() {
  // Moved out first: destroying a window sends events, whose handlers must
  // find the list as it is about to be.
  std::vector<std::unique_ptr<FormInstance>> forms;
  forms.swap(forms_);
  forms.clear();
}

}  // namespace platform::detail
