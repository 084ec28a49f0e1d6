// Tornel: the demonstration program. It runs its main form until Salir or Esc.
// Its own options are --help and --version; Qt's (-platform offscreen, ...)
// pass to the runtime.

#include <cstdio>
#include <string>
#include <string_view>

#include "demo/democal.h"
#include "vismarc/formrt/resources.h"
#include "vismarc/formrt/runtime.h"

namespace {

constexpr const char* kUsage =
    "Usage: Tornel [--help] [--version] [Qt options, e.g. -platform offscreen]\n"
    "Shows a date field and a month field; clicking the bar behind either opens\n"
    "Vismarc's calendar or month picker. Esc or Salir ends the program.\n";

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (a == "--version") {
      std::printf("Tornel %s\n", TORNEL_VERSION);
      return 0;
    }
  }
  if (const std::string problem = platform::display_problem(argc, argv); !problem.empty()) {
    std::fprintf(stderr, "Tornel: %s\n", problem.c_str());
    return 2;
  }
  platform::set_main_program("DEMOCAL");
  platform::runtime_start(argc, argv);
  const int rc = platform::run_main_form("DEMOCAL", demo::democal_entry(), form_resources());
  platform::runtime_unload();
  return rc;
}
