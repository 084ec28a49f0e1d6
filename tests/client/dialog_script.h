#pragma once

// Runs a call of the client API with a script acting on each dialog it opens,
// in this process, and counts the dialogs that opened. A dialog the script
// leaves open fails the test and is closed.
//
//   DialogScript dialog([](FormSession& s) { s.key(Qt::Key_Escape); });
//   EXPECT_EQ(vismarc::pick_date(options), std::nullopt);
//   EXPECT_EQ(dialog.opened(), 1);

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "base/test_hooks.h"
#include "form_driver.h"

namespace client_test {

class DialogScript {
 public:
  explicit DialogScript(std::function<void(form_test::FormSession&)> script)
      : script_(std::move(script)) {
    form_test::ensure_runtime();
    previous_ = platform::detail::set_form_shown_hook([this](QWidget* window) {
      ++opened_;
      form_test::FormSession session(window);
      script_(session);
      if (close_left_open_ && platform::detail::form_open(window)) {
        ADD_FAILURE() << "dialog still open when its script returned; closing it";
        platform::detail::end_form_of(window);
      }
    });
  }
  ~DialogScript() { platform::detail::set_form_shown_hook(std::move(previous_)); }
  DialogScript(const DialogScript&) = delete;
  DialogScript& operator=(const DialogScript&) = delete;
  int opened() const { return opened_; }
  // For a dialog without a loop of its own, which the test may end later.
  void allow_left_open() { close_left_open_ = false; }

 private:
  std::function<void(form_test::FormSession&)> script_;
  platform::detail::FormShownHook previous_;
  int opened_ = 0;
  bool close_left_open_ = true;
};

}  // namespace client_test
