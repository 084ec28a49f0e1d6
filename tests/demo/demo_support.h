#pragma once

// What the tests of the main form share: running DEMOCAL as Tornel does, and
// acting on a dialog that one of its handlers runs.

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include <QPoint>
#include <QRect>

#include "demo/democal.h"
#include "support/form_driver.h"
#include "vismarc/formrt/resources.h"

// Geometries in failure messages as x, y, width by height.
inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << r.x() << ", " << r.y() << ", " << r.width() << " by " << r.height();
}

namespace demo_test {

inline int run_democal(form_test::Script script) {
  return form_test::run_main_form_with("DEMOCAL", demo::democal_entry(), form_resources(),
                                       std::move(script));
}

// Clicks on a bar away from the label and the text field that lie on it, where
// the user clicks to open a dialog.
inline const QPoint kOnBar{200, 15};

// Runs `script` on the next form of `program` that opens while a session runs:
// the dialog that a click on the main form opens. ran() tells whether it did.
class OnDialog {
 public:
  OnDialog(std::string_view program, form_test::Script script)
      : ran_(std::make_shared<bool>(false)) {
    form_test::on_next_form(program,
                            [ran = ran_, script = std::move(script)](form_test::FormSession& s) {
                              *ran = true;
                              script(s);
                            });
  }

  bool ran() const { return *ran_; }

 private:
  std::shared_ptr<bool> ran_;
};

}  // namespace demo_test
