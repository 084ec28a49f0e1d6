#pragma once

// The forms that start_form() opened and that run in their caller's event
// loop, each until its end has been told. A session's: widgets must go while
// their application lives, and a form still open when its application goes
// ends with it, its caller told.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "form/form_instance.h"
#include "vismarc/formrt/form.h"

namespace platform::detail {

struct StartedForm {
  std::uint64_t id = 0;
  std::unique_ptr<FormInstance> form;
  FormEnded on_end;
};

class StartedForms {
 public:
  StartedForms() = default;
  ~StartedForms() { end_all(); }
  StartedForms(const StartedForms&) = delete;
  StartedForms& operator=(const StartedForms&) = delete;

  // Holds `form` until take(); its id, never 0 and never given twice.
  std::uint64_t add(std::unique_ptr<FormInstance> form, FormEnded on_end);
  // The form started as `id`, off the list; none when its end was told.
  std::optional<StartedForm> take(std::uint64_t id);
  // Ends every form still held, lets it go and tells its caller.
  void end_all();

 private:
  std::vector<StartedForm> forms_;
  std::uint64_t last_id_ = 0;
};

}  // namespace platform::detail
