/*
 * Turns a failure into one line of text and hands it to the installed sink, or to stderr when
 * there is none. The program named is the caller's, or the innermost frame that a DispatchScope
 * pushed, or else the main program. All of this state is shared and unlocked, so calls belong on
 * the user-interface thread.
 */
#include "base/report.h"

#include <cstdio>
#include <mutex>
#include <vector>

#include "vismarc/formrt/runtime.h"

#ifndef FORMRT_SOURCE_ROOT
#define FORMRT_SOURCE_ROOT ""
#endif

namespace platform {

namespace {

using detail::ReportState;

ReportState& state() {
  return detail::report_state();
}

void write_report(std::string_view program, std::string file, std::uint32_t line,
                  std::string_view message) {
  ReportState& s = state();
  ErrorReport r;
  // The name is empty when no handler runs and set_main_program() has not been called.
  r.program = std::string(program.empty() ? std::string_view("(runtime)") : program);
  r.file = std::move(file);
  r.line = line;
  r.message = std::string(message);
  r.text = r.program + ": " + r.file + ":" + std::to_string(line) + ": " + r.message;
  if (s.reporting) {  // a sink that fails a runtime call must not recurse
    std::fprintf(stderr, "%s\n", r.text.c_str());
    return;
  }
  // Whatever the sink throws is swallowed below, so the flag is cleared again and later reports
  // still reach the sink.
  s.reporting = true;
  try {
    if (s.sink) {
      s.sink(r);
    } else {
      std::fprintf(stderr, "%s\n", r.text.c_str());
      std::fflush(stderr);
    }
  } catch (...) {
    std::fprintf(stderr, "%s\n", r.text.c_str());
  }
  s.reporting = false;
}

}  // namespace

ErrorSink set_error_sink(ErrorSink sink) {
  ErrorSink previous = std::move(state().sink);
  state().sink = std::move(sink);
  return previous;
}

void report_failure(std::string_view program, std::string_view message, Where where) {
  write_report(program, detail::short_file(where.file_name()), where.line(), message);
}

void set_main_program(std::string_view name) {
  state().main_program = std::string(name);
}

namespace detail {

std::string short_file(const char* file) {
  std::string_view f = file != nullptr ? file : "";
  constexpr std::string_view root = FORMRT_SOURCE_ROOT;
  // With an empty root nothing is cut here; "./a.cpp" still becomes "a.cpp" below.
  if (!root.empty() && f.substr(0, root.size()) == root) f.remove_prefix(root.size());
  while (f.substr(0, 2) == "./") f.remove_prefix(2);
  return std::string(f);
}

std::string program_in_charge() {
  const ReportState& s = state();
  if (!s.frames.empty()) return std::string(s.frames.back().program);
  return s.main_program;
}

FormInstance* form_in_charge() noexcept {
  const ReportState& s = state();
  return s.frames.empty() ? nullptr : s.frames.back().form;
}

std::size_t dispatch_depth() noexcept {
  return state().frames.size();
}

DispatchScope::DispatchScope(std::string_view program, FormInstance* form) {
  // The frame holds a view, so the program's characters must outlive the scope. Scopes must end in
  // reverse order, since the destructor pops whichever frame is last.
  state().frames.push_back({program, form});
}
DispatchScope::~DispatchScope() {
  state().frames.pop_back();
}

void report(std::string_view message, const Where& where) {
  write_report(program_in_charge(), short_file(where.file_name()), where.line(), message);
}

void report_in_call(std::string_view message) {
  const Where* w = state().call_site;
  if (w != nullptr) {
    report(message, *w);
  } else {
    write_report(program_in_charge(), "(runtime)", 0, message);
  }
}

}  // namespace detail
}  // namespace platform
