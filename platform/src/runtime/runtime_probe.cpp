// Whether the user interface can start: the display Qt would open, the
// platform plugin it would load, the application a caller made.

#include "runtime/runtime_probe.h"

#include <QApplication>
#include <QDir>
#include <QLibrary>
#include <QLibraryInfo>
#include <QThread>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#if defined(__linux__)
#include <dlfcn.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include "vismarc/formrt/runtime.h"

namespace platform {

namespace {

bool has(const char* variable) {
  const char* v = std::getenv(variable);
  return v != nullptr && *v != '\0';
}

// A connection to the socket of the local X display DISPLAY names (":1",
// ":1.0"), abstract or in /tmp/.X11-unix, without a word of X yet: the file
// descriptor, -1 when no socket answers, -2 when the display is not a local
// one (a remote display is left to Qt, which says itself what it finds).
// Never waits: a server whose queue of connections is full is one that does
// not answer.
int connect_local_display() {
#if defined(__linux__)
  const char* variable = std::getenv("DISPLAY");
  const std::string display = variable != nullptr ? variable : "";
  if (display.empty() || display[0] != ':') return -2;
  const std::string number = display.substr(1, display.find('.') - 1);
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return -2;
  const std::string path = "/tmp/.X11-unix/X" + number;
  for (const bool abstract : {true, false}) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -2;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + (abstract ? 1 : 0), path.data(), path.size());
    const auto length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + (abstract ? 1 : 0));
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) return fd;
    close(fd);
  }
  return -1;
#else
  return -2;
#endif
}

bool x_display_reachable() {
  const int fd = connect_local_display();
#if defined(__linux__)
  if (fd >= 0) close(fd);
#endif
  return fd != -1;
}

// Whether the local X server answers a connection setup within
// kAnswerMs: a server that accepts the connection and then says nothing would
// hold Qt, and the caller with it, for ever. Any answer counts, a refusal too
// (the setup carries no credentials; Qt's own carries them). The connection
// stays with `probe`.
constexpr int kAnswerMs = 2000;
bool x_display_answers(detail::DisplayProbe& probe) {
#if defined(__linux__)
  const int fd = connect_local_display();
  if (fd == -2) return true;
  if (fd < 0) return false;
  probe.keep_socket(fd);
  // Byte order 'l' (least significant first), protocol 11.0, no authorization.
  const unsigned char setup[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  if (write(fd, setup, sizeof setup) != static_cast<ssize_t>(sizeof setup)) return false;
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, kAnswerMs) == 1 && (p.revents & POLLIN) != 0;
#else
  (void)probe;
  return true;
#endif
}

// Whether libxcb, as Qt's X platform will, can open the local display DISPLAY
// names with this process's credentials; true when libxcb is not to be found,
// and Qt then says itself. Only asked once the server is known to answer. The
// connection stays with `probe`.
bool x_display_accepts(detail::DisplayProbe& probe) {
#if defined(__linux__)
  const int fd = connect_local_display();
  if (fd < 0) return true;  // remote, or gone: not asked here
  close(fd);
  return probe.open_xcb();
#else
  (void)probe;
  return true;
#endif
}

// The platforms Qt would try, in order, for a -platform argument or
// QT_QPA_PLATFORM ("wayland;xcb", options after a colon dropped); empty when
// neither names one.
std::vector<std::string> named_platforms(std::string_view list) {
  std::vector<std::string> names;
  std::size_t from = 0;
  while (from < list.size()) {
    std::size_t to = list.find(';', from);
    if (to == std::string_view::npos) to = list.size();
    std::string_view name = list.substr(from, to - from);
    name = name.substr(0, name.find(':'));
    if (!name.empty()) names.emplace_back(name);
    from = to + 1;
  }
  return names;
}

// The folders Qt looks in for platform plugins before it has an application.
std::vector<QString> plugin_dirs() {
  std::vector<QString> dirs;
  if (const char* d = std::getenv("QT_QPA_PLATFORM_PLUGIN_PATH"); d != nullptr && *d != '\0') {
    dirs.push_back(QString::fromLocal8Bit(d));
  }
  if (const char* paths = std::getenv("QT_PLUGIN_PATH"); paths != nullptr) {
    for (const QString& p :
         QString::fromLocal8Bit(paths).split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
      dirs.push_back(p + QStringLiteral("/platforms"));
    }
  }
  dirs.push_back(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
  const std::filesystem::path exe(detail::program_file());
  if (exe.has_parent_path()) {
    dirs.push_back(QString::fromStdString(exe.parent_path().string()) +
                   QStringLiteral("/platforms"));
  }
  return dirs;
}

// Whether a plugin for the platform `name` lies in one of `dirs`: Qt's own are
// named after their platform (libqxcb.so, libqoffscreen.so, qwindows.dll).
bool plugin_found(const std::string& name, const std::vector<QString>& dirs) {
  const QString wanted = QString::fromStdString(name).toLower();
  for (const QString& dir : dirs) {
    const QStringList files = QDir(dir).entryList(QDir::Files);
    for (const QString& file : files) {
      if (QLibrary::isLibrary(file) && file.toLower().contains(wanted)) return true;
    }
  }
  return false;
}

std::string plugin_problem(const std::vector<std::string>& platforms) {
  const std::vector<QString> dirs = plugin_dirs();
  for (const std::string& name : platforms) {
    if (plugin_found(name, dirs)) return {};
  }
  std::string looked;
  for (const QString& dir : dirs) looked += (looked.empty() ? "" : ", ") + dir.toStdString();
  std::string names;
  for (const std::string& name : platforms) names += (names.empty() ? "\"" : ", \"") + name + "\"";
  return "the Qt platform plugin " + names + " is not installed (looked in " + looked +
         "): install it (on Debian, qt6-qpa-plugins), or name another with QT_QPA_PLATFORM";
}

}  // namespace

std::string display_problem(int argc, const char* const* argv) {
  std::string platforms;
  bool display_arg = false;
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "-platform" || a == "--platform") platforms = argv[i + 1];
    if (a == "-display" || a == "--display") display_arg = true;
  }
  if (platforms.empty() && has("QT_QPA_PLATFORM")) platforms = std::getenv("QT_QPA_PLATFORM");
  const bool x11 = display_arg || (has("DISPLAY") && x_display_reachable());
  const bool wayland = has("WAYLAND_DISPLAY");
  const std::vector<std::string> names = named_platforms(platforms);
  bool can = names.empty() && (x11 || wayland);
  for (const std::string& name : names) {
    can = can || (name == "xcb" ? x11 : name.starts_with("wayland") ? wayland : true);
  }
  if (can) return {};
  return "no display to open windows on: set DISPLAY, run under Xvfb (xvfb-run), or pass "
         "-platform offscreen";
}

UiProblem user_interface_problem() {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) {
    const std::string why = detail::application_start_problem(nullptr);
    if (why.empty()) return {};
    return {UiProblem::cannot_start, why};
  }
  if (app->thread() != QThread::currentThread()) {
    return {UiProblem::wrong_thread,
            "called from a thread other than the one that runs the application's event loop: "
            "call from that thread (with Qt, QMetaObject::invokeMethod on a QObject of it)"};
  }
  if (qobject_cast<QApplication*>(app) == nullptr) {
    return {UiProblem::cannot_start,
            std::string("the application is a ") + app->metaObject()->className() +
                ", which cannot show widgets: make a QApplication instead"};
  }
  return {};
}

namespace detail {

DisplayProbe::~DisplayProbe() {
#if defined(__linux__)
  if (socket_ >= 0) close(socket_);
  if (xcb_connection_ != nullptr) {
    using Disconnect = void (*)(void*);
    if (auto disconnect = reinterpret_cast<Disconnect>(dlsym(xcb_, "xcb_disconnect"))) {
      disconnect(xcb_connection_);
    }
  }
  if (xcb_ != nullptr) dlclose(xcb_);
#endif
}

void DisplayProbe::keep_socket(int fd) noexcept {
  socket_ = fd;
}

bool DisplayProbe::open_xcb() {
#if defined(__linux__)
  xcb_ = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
  if (xcb_ == nullptr) return true;
  using Connect = void* (*)(const char*, int*);
  using HasError = int (*)(void*);
  auto connect_to = reinterpret_cast<Connect>(dlsym(xcb_, "xcb_connect"));
  auto has_error = reinterpret_cast<HasError>(dlsym(xcb_, "xcb_connection_has_error"));
  if (connect_to == nullptr || has_error == nullptr) return true;
  xcb_connection_ = connect_to(nullptr, nullptr);
  return has_error(xcb_connection_) == 0;
#else
  return true;
#endif
}

std::string application_start_problem(DisplayProbe* probe) {
  // Said for a program whose command line is not Qt's to read.
  if (!display_problem(0, nullptr).empty()) {
    return "no display to open windows on: set DISPLAY, run under Xvfb (xvfb-run), or set "
           "QT_QPA_PLATFORM=offscreen";
  }
  std::vector<std::string> platforms;
  if (has("QT_QPA_PLATFORM")) platforms = named_platforms(std::getenv("QT_QPA_PLATFORM"));
  if (platforms.empty()) {
    // Qt's own choice: Wayland where a compositor runs, else X.
    if (has("WAYLAND_DISPLAY")) platforms.emplace_back("wayland");
    platforms.emplace_back("xcb");
  }
  if (std::string why = plugin_problem(platforms); !why.empty()) return why;
  if (probe != nullptr && platforms.front() == "xcb" && has("DISPLAY")) {
    const std::string display = std::getenv("DISPLAY");
    if (!x_display_answers(*probe)) {
      return "the X display " + display + " does not answer: start its server again, or set " +
             "DISPLAY to one that runs, or QT_QPA_PLATFORM=offscreen";
    }
    if (!x_display_accepts(*probe)) {
      return "the X display " + display + " refuses this program: check XAUTHORITY (xauth " +
             "list), or set DISPLAY to one that accepts it, or QT_QPA_PLATFORM=offscreen";
    }
  }
  return {};
}

std::string program_file() {
#if defined(__linux__)
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && !exe.empty()) return exe.string();
#endif
  return "formrt";
}

}  // namespace detail
}  // namespace platform
