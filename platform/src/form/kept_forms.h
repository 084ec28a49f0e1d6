#pragma once

// The forms kept, closed and hidden, for the next open of their program: at
// most one per program and library. Building a dialog's hundred controls and
// destroying them again was half of each open; the next open writes the
// layout onto the controls kept instead (FormInstance::park). A session's:
// widgets must go while their application lives.

#include <memory>
#include <vector>

#include "form/form_instance.h"

namespace platform::detail {

class KeptForms {
 public:
  KeptForms() = default;
  ~KeptForms() { drop(); }
  KeptForms(const KeptForms&) = delete;
  KeptForms& operator=(const KeptForms&) = delete;

  // The form kept for `source`, if it was built from `layout`; one built from
  // a layout read before (the tests read them anew) goes.
  std::unique_ptr<FormInstance> take(const Layout* layout, const FormSource& source);
  // Keeps a form that has closed when no other of its program is kept; else it goes.
  void keep(std::unique_ptr<FormInstance> form);
  void drop();

 private:
  std::vector<std::unique_ptr<FormInstance>> forms_;
};

}  // namespace platform::detail
