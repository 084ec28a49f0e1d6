// Tornel: the demonstration program. It runs its main form until Salir or Esc.
// Its own options are --help, --version and --keyboard; Qt's (-platform
// offscreen, ...) pass to the runtime.
//
// The command line is read before the user interface starts, so that --help,
// --version and a mistyped option answer without a display.

#include <algorithm>
#include <cstdio>
#include <string>

#include "demo/democal.h"
#include "vismarc/formrt/resources.h"
#include "vismarc/formrt/runtime.h"

namespace {

constexpr const char* kUsageLine =
    "Usage: Tornel [--help] [--version] [--keyboard] [Qt options, e.g. -platform offscreen]\n";
constexpr const char* kAbout =
    "Shows a date field and a month field; clicking the bar behind either opens\n"
    "Vismarc's calendar or month picker. Esc or Salir ends the program.\n"
    "  --keyboard  runs both dialogs in keyboard mode: arrows, Page Up and Down,\n"
    "              Home, End, Tab, Return and Esc work them\n";

}  // namespace

int main(int argc, char** argv) {
  const platform::CommandLine line = platform::read_command_line(argc, argv, {"keyboard"});
  if (!line.wrong.empty()) {
    std::fprintf(stderr, "Tornel: %s %s", line.wrong.c_str(), kUsageLine);
    return 2;
  }
  if (line.help) {
    std::fputs(kUsageLine, stdout);
    std::fputs(kAbout, stdout);
    return 0;
  }
  if (line.version) {
    std::printf("Tornel %s\n", TORNEL_VERSION);
    return 0;
  }
  const bool keyboard = std::ranges::find(line.set, "keyboard") != line.set.end();
  if (const std::string problem = platform::display_problem(argc, argv); !problem.empty()) {
    std::fprintf(stderr, "Tornel: %s\n", problem.c_str());
    return 2;
  }
  demo::set_keyboard_mode(keyboard);
  platform::set_main_program("DEMOCAL");
  platform::runtime_start(argc, argv);
  const int rc = platform::run_main_form("DEMOCAL", demo::democal_entry(), form_resources());
  platform::runtime_unload();
  return rc;
}
