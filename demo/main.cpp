// Tornel: the demonstration program. It runs its main form until Salir or Esc.
// Its own options are --help, --version and --keyboard; Qt's (-platform
// offscreen, ...) pass to the runtime.
//
// The command line is read before the user interface starts, so that --help,
// --version and a mistyped option answer without a display. Only this file
// of the demonstration sees Qt, for its command-line parser.

#include <QCommandLineParser>
#include <QStringList>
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

// The options QGuiApplication and QApplication take for themselves, with or
// without a value; the runtime's application removes them from the command line.
const char* const kQtOptionsWithValue[] = {"platform",
                                           "platformpluginpath",
                                           "platformtheme",
                                           "plugin",
                                           "qwindowgeometry",
                                           "qwindowicon",
                                           "qwindowtitle",
                                           "display",
                                           "geometry",
                                           "style",
                                           "stylesheet",
                                           "session",
                                           "name",
                                           "title",
                                           "visual",
                                           "qmljsdebugger"};
const char* const kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

enum class Asked { run, help, version, wrong };

Asked read_command_line(int argc, char** argv, QString& wrong, bool& keyboard) {
  QStringList args;
  for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  QCommandLineParser parser;
  // Qt's options are written with one dash: "-platform offscreen".
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{"h", "help"});
  const QCommandLineOption version(QStringList{"version"});
  const QCommandLineOption keys(QStringList{"keyboard"});
  parser.addOption(help);
  parser.addOption(version);
  parser.addOption(keys);
  for (const char* name : kQtOptionsWithValue) {
    parser.addOption(QCommandLineOption(QString::fromLatin1(name), {}, QStringLiteral("value")));
  }
  for (const char* name : kQtFlags) parser.addOption(QCommandLineOption(QString::fromLatin1(name)));
  if (!parser.parse(args)) {
    wrong = parser.errorText();
    return Asked::wrong;
  }
  if (!parser.positionalArguments().isEmpty()) {
    wrong = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first());
    return Asked::wrong;
  }
  keyboard = parser.isSet(keys);
  if (parser.isSet(help)) return Asked::help;
  if (parser.isSet(version)) return Asked::version;
  return Asked::run;
}

}  // namespace

int main(int argc, char** argv) {
  QString wrong;
  bool keyboard = false;
  switch (read_command_line(argc, argv, wrong, keyboard)) {
    case Asked::help:
      std::fputs(kUsageLine, stdout);
      std::fputs(kAbout, stdout);
      return 0;
    case Asked::version:
      std::printf("Tornel %s\n", TORNEL_VERSION);
      return 0;
    case Asked::wrong:
      std::fprintf(stderr, "Tornel: %s %s", wrong.toLocal8Bit().constData(), kUsageLine);
      return 2;
    case Asked::run:
      break;
  }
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
