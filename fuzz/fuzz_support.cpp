/*
 * Sets the process up to run forms without a display, then lends the runtime callbacks for the
 * length of one input. LLVMFuzzerInitialize calls start() first; after that, Reports and
 * ShownScript install hooks that capture their own address, so each must stay alive while a form
 * runs. Bytes decodes the input, and fail() ends the process.
 */
#include "fuzz_support.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "base/test_hooks.h"

namespace fuzz {

void start() {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // QApplication keeps references to argc and argv, so they are static to outlive this call.
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  // Lives as long as the process: libFuzzer never returns from its loop.
  new QApplication(argc, argv);
  platform::runtime_load();
}

void fail(const std::string& what) {
  std::fprintf(stderr, "\n=== fuzz check failed: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

Reports::Reports() {
  previous_ =
      platform::set_error_sink([this](const platform::ErrorReport& r) { reports_.push_back(r); });
}

Reports::~Reports() {
  platform::set_error_sink(std::move(previous_));
}

std::string Reports::joined() const {
  std::string out;
  for (const platform::ErrorReport& r : reports_) out += "\n  " + r.text;
  return out;
}

void set_clock(bool today_fails) {
  platform::Clock clock;
  clock.today = [today_fails]() -> std::optional<std::int32_t> {
    if (today_fails) return std::nullopt;
    return kToday;
  };
  clock.time_of_day = []() -> std::optional<std::int32_t> { return 9050700; };
  clock.weekday = []() -> std::optional<std::int32_t> { return 3; };
  platform::set_clock(std::move(clock));
}

ShownScript::ShownScript(std::function<void(QWidget*)> script) : script_(std::move(script)) {
  platform::detail::set_form_shown_hook([this](QWidget* window) {
    ++runs_;
    script_(window);
    if (platform::detail::form_open(window)) {
      ++left_open_;
      platform::detail::end_form_of(window);
    }
  });
}

ShownScript::~ShownScript() {
  // Clears the hook instead of putting back an earlier one, so two of these must not overlap.
  platform::detail::set_form_shown_hook({});
}

std::uint8_t Bytes::byte() {
  if (rest_.empty()) return 0;
  const std::uint8_t b = rest_.front();
  rest_ = rest_.subspan(1);
  return b;
}

std::int16_t Bytes::int16() {
  // Separate statements fix the read order, which the operands of | would not: FE then FF gives
  // 0xFFFE, which is -2.
  const auto low = byte();
  const auto high = byte();
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
}

std::span<const std::uint8_t> Bytes::take(std::size_t n) {
  // Clamped because first() and subspan() past the end are undefined.
  const std::size_t k = n < rest_.size() ? n : rest_.size();
  auto out = rest_.first(k);
  rest_ = rest_.subspan(k);
  return out;
}

std::string quoted(std::string_view bytes) {
  std::string out = "\"";
  for (const char c : bytes) {
    // Where char is signed, byte E9 would otherwise widen to FFFFFFE9; this way it prints as \xE9.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u >= 0x20 && u < 0x7F) {
      out += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", u);
      out += hex;
    }
  }
  return out + "\"";
}

}  // namespace fuzz

// Linked into every target with the checks it uses; libFuzzer calls it once.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::start();
  return 0;
}
