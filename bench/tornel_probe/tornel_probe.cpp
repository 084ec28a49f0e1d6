// Preloaded into Tornel (LD_PRELOAD) by the peak-memory benchmark: once the
// main form is on screen it clicks "Box-LBLFECHA" as the user would, so that
// Tornel opens the calendar through run_form; when the calendar's first frame
// is painted it prints Tornel's peak resident size ("hwm_kib=<n>") and ends
// both forms. Nothing else of Tornel changes.
//
// With BENCH_MAIN_FORM_ONLY set it reports the main form's own peak instead
// ("main_hwm_kib=<n>") and ends without opening the calendar: the difference
// between the two is what opening the calendar costs.

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "frame_watch.h"
#include "platform/form.h"
#include "platform/src/test_hooks.h"

namespace {

std::unique_ptr<bench::PaintCounter> g_paints;
long g_main_form_paints = 0;  // paints up to the main form's first frame

void report(const char* field) {
  std::printf("%s=%ld\n", field, bench::peak_rss_kib());
  bench::dump_smaps_if_asked();
  std::fflush(stdout);
}

void on_shown(QWidget* window) {
  const std::string program = platform::detail::program_of(window);
  if (program == "DEMOCAL") {
    g_paints = std::make_unique<bench::PaintCounter>();
    g_paints->settle(window, 0);  // the user sees the main form before clicking
    g_main_form_paints = g_paints->paints();
    if (std::getenv("BENCH_MAIN_FORM_ONLY") != nullptr) {
      report("main_hwm_kib");
      g_paints.reset();
      platform::detail::end_form_of(window);
      return;
    }
    platform::EventArgs args;
    // Returns when the calendar has ended.
    if (!platform::detail::raise_event(window, "Box-LBLFECHA", platform::Event::Click, args)) {
      std::fprintf(stderr, "tornel_probe: no Box-LBLFECHA on DEMOCAL\n");
    }
    g_paints.reset();  // before Tornel deletes its application
    platform::detail::end_form_of(window);
  } else if (program == "F-CALENDARIO" && g_paints) {
    g_paints->settle(window, g_main_form_paints);
    report("hwm_kib");
    platform::detail::end_form_of(window);
  } else {
    platform::detail::end_form_of(window);
  }
}

// Runs when the loader maps the probe, before Tornel's main.
[[gnu::constructor]] void install() {
  platform::detail::set_form_shown_hook(&on_shown);
}

}  // namespace
