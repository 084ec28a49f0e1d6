#pragma once

// Everything one can observe of an open form, to compare a form opened again
// (kept from its last open) with one built anew: every Qt property of the
// window and of every object in it, the focus and the tab chain, the window
// system's side of the window, and its picture.
//
//   const FormState reused = capture(s.window());
//   ...
//   EXPECT_THAT(differences(reused, fresh), IsEmpty());

#include <QImage>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QWidget;

namespace form_test {

struct ObjectState {
  std::string name;  // "PANEL1/Box-G(2)"; unnamed objects by class and place
  std::vector<std::pair<std::string, std::string>> properties;  // name, value as Qt prints it
};

struct FormState {
  std::vector<ObjectState> objects;  // the window first, then what it holds, in order
  std::vector<std::pair<std::string, std::string>> window;  // focus, tab chain, flags, ...
  QImage picture;
};

// The state of `window` once the window system has activated it.
FormState capture(QWidget* window);

// What `state` says of its window under `what` ("focus", "window cursor"),
// empty when it says nothing.
std::string window_fact(const FormState& state, std::string_view what);

// One line per difference, named by object and property:
// "Box-G(2).caption: \"12\" against \"2\"". Empty when the two are the same.
std::vector<std::string> differences(const FormState& a, const FormState& b);
// The same lines, each ended by a newline, for a test's message.
std::string differences_text(const FormState& a, const FormState& b);

// Turns the runtime's reuse of closed forms on or off while alive; off drops
// the forms kept, so that the next open builds anew.
class FormReuse {
 public:
  explicit FormReuse(bool on);
  ~FormReuse();
  FormReuse(const FormReuse&) = delete;
  FormReuse& operator=(const FormReuse&) = delete;

 private:
  bool previous_;
};

}  // namespace form_test
