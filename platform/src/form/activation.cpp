#include "form/activation.h"

namespace platform::detail {

bool Activation::activated(bool shown) {
  if (!activated_once_) {
    activated_once_ = true;  // the first display raises no FormActivate
    inactive_ = false;
    return false;
  }
  const bool was_inactive = inactive_;
  inactive_ = false;
  if (absorb_) {  // already raised for the modal form that just closed
    absorb_ = false;
    return false;
  }
  return was_inactive && children_open_ == 0 && shown;
}

void Activation::child_closed(bool window_active) {
  if (children_open_ > 0) --children_open_;
  if (!window_active) absorb_ = true;
}

}  // namespace platform::detail
