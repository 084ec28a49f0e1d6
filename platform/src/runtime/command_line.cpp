// A program's command line, read with Qt's parser so that Qt's own options
// are known by the same list the application takes them from.

#include <QCommandLineParser>
#include <QStringList>

#include "vismarc/formrt/runtime.h"

namespace platform {

namespace {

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

}  // namespace

CommandLine read_command_line(int argc, const char* const* argv,
                              const std::vector<std::string>& flags) {
  QStringList args;
  for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  QCommandLineParser parser;
  // Qt's options are written with one dash: "-platform offscreen".
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{"h", "help"});
  const QCommandLineOption version(QStringList{"version"});
  parser.addOption(help);
  parser.addOption(version);
  for (const std::string& flag : flags) {
    parser.addOption(QCommandLineOption(QString::fromStdString(flag)));
  }
  for (const char* name : kQtOptionsWithValue) {
    parser.addOption(QCommandLineOption(QString::fromLatin1(name), {}, QStringLiteral("value")));
  }
  for (const char* name : kQtFlags) parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

  CommandLine line;
  if (!parser.parse(args)) {
    line.wrong = parser.errorText().toStdString();
    return line;
  }
  if (!parser.positionalArguments().isEmpty()) {
    line.wrong = QStringLiteral("Unexpected argument '%1'.")
                     .arg(parser.positionalArguments().first())
                     .toStdString();
    return line;
  }
  line.help = parser.isSet(help);
  line.version = parser.isSet(version);
  for (const std::string& flag : flags) {
    if (parser.isSet(QString::fromStdString(flag))) line.set.push_back(flag);
  }
  return line;
}

}  // namespace platform
