#pragma once

// What the fuzz targets share: the offscreen application, failing a check (an
// abort, which libFuzzer reports as a crash, saving the input), the run-time
// error reports of one input, the clock the dialogs read, running a form with
// a script, and reading an input byte by byte.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "vismarc/formrt/runtime.h"

class QWidget;

namespace fuzz {

// Every target starts alike: LLVMFuzzerInitialize, defined with these helpers,
// makes the application on the offscreen platform (the layout reader checks
// font texts against its font database) and counts one load of the runtime.
void start();

// Prints `what` and aborts: libFuzzer saves the input as a crash.
[[noreturn]] void fail(const std::string& what);

#define FUZZ_CHECK(condition, message)                     \
  do {                                                     \
    if (!(condition)) {                                    \
      std::ostringstream fuzz_message_;                    \
      fuzz_message_ << message;                            \
      ::fuzz::fail(#condition ": " + fuzz_message_.str()); \
    }                                                      \
  } while (0)

// Collects the run-time error reports while alive, instead of printing them.
class Reports {
 public:
  Reports();
  ~Reports();
  Reports(const Reports&) = delete;
  Reports& operator=(const Reports&) = delete;
  const std::vector<platform::ErrorReport>& all() const { return reports_; }
  std::string joined() const;  // every report line, for a failure's message

 private:
  std::vector<platform::ErrorReport> reports_;
  platform::ErrorSink previous_;
};

// The clock of the dialog targets: today is kToday, or the clock gives no date.
inline constexpr std::int32_t kToday = 20230405;
void set_clock(bool today_fails);

// Calls `script` with a form's window once it is shown, while alive (inside
// the form's own loop, as input would come). A form the script leaves open is
// ended and counted in left_open().
class ShownScript {
 public:
  explicit ShownScript(std::function<void(QWidget*)> script);
  ~ShownScript();
  ShownScript(const ShownScript&) = delete;
  ShownScript& operator=(const ShownScript&) = delete;
  int runs() const { return runs_; }
  int left_open() const { return left_open_; }

 private:
  std::function<void(QWidget*)> script_;
  int runs_ = 0;
  int left_open_ = 0;
};

// An input read from the front; once it is used up every read gives zeros.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : rest_(data, size) {}
  bool empty() const { return rest_.empty(); }
  std::size_t size() const { return rest_.size(); }
  std::uint8_t byte();
  std::int16_t int16();
  // At most `n` bytes.
  std::span<const std::uint8_t> take(std::size_t n);

 private:
  std::span<const std::uint8_t> rest_;
};

// Bytes as C++ would write them in a string literal, for failure messages.
std::string quoted(std::string_view bytes);

}  // namespace fuzz
