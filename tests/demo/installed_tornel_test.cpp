// Tornel itself in a real X server, driven from outside the process with real
// input events: a click on the date bar opens the calendar beside the main form,
// Esc closes it; a click on the month bar opens the month picker there, which
// Esc leaves open and "Aceptar" closes; Esc or "Salir" ends the program with
// status 0. The program is installed with cmake --install into an empty prefix
// (or taken from the build tree) and started with no library path from a folder
// that holds nothing of it, so it has to find the runtime and Vismarc the way a
// user's copy does. Without Vismarc installed beside it, Tornel still starts (it
// links nothing of it) and reports the failed run.
//
// Every wait is bounded, and the X server and Tornel die with the test however
// it ends.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "temp_dir.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::optional<fs::path> on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path != nullptr ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const fs::path candidate = fs::path(dir) / program;
    if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

// A child process, killed and reaped when the test leaves it behind, and killed
// by the system if the test process itself dies first.
class Child {
 public:
  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  // argv[0] is the program's path; `env` replaces the environment. Everything
  // the child needs is made before fork(): in a copy of a process with threads
  // only async-signal-safe calls are sure not to hang.
  bool start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             const fs::path& cwd, const fs::path& log, int keep_fd = -1) {
    std::vector<char*> args, vars;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    for (const auto& v : env) vars.push_back(const_cast<char*>(v.c_str()));
    args.push_back(nullptr);
    vars.push_back(nullptr);
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent) _exit(125);
      if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
      if (out >= 0) {
        dup2(out, 1);
        dup2(out, 2);
      }
      for (int fd = 3; fd < 256; ++fd) {
        if (fd != keep_fd) close(fd);
      }
      execve(args[0], args.data(), vars.data());
      _exit(127);
    }
    if (out >= 0) close(out);
    return pid_ > 0;
  }

  // The exit status once the process has ended within `limit`, else nothing.
  std::optional<int> wait_exit(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!reaped() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(20ms);
    return status_;
  }

  bool running() { return pid_ > 0 && !reaped(); }

 private:
  // Collects the process if it has ended; true once it has.
  bool reaped() {
    if (pid_ <= 0) return status_.has_value();
    int status = 0;
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == 0) return false;
    pid_ = -1;
    if (r > 0) status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return status_.has_value();
  }

  pid_t pid_ = -1;
  std::optional<int> status_;
};

std::vector<std::string> environment_without(const std::vector<std::string>& names) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string var = *e;
    bool drop = false;
    for (const auto& n : names) drop = drop || var.starts_with(n + "=");
    if (!drop) env.push_back(var);
  }
  return env;
}

// Starts Xvfb on a free display, which it names itself once it is ready. An X
// server resets when its last client leaves and refuses a client that comes
// meanwhile: each xdotool call is a client of its own, so Tornel starting just
// as one left could not connect. -noreset keeps the server as it is.
std::optional<std::string> start_x_server(Child& server, const fs::path& xvfb,
                                          const fs::path& log) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  const bool started = server.start({xvfb.string(), "-displayfd", std::to_string(fds[1]), "-screen",
                                     "0", "1024x768x24", "-nolisten", "tcp", "-noreset"},
                                    environment_without({}), {}, log, fds[1]);
  close(fds[1]);
  std::string number;
  const auto until = std::chrono::steady_clock::now() + 15s;
  for (char c = 0; started && c != '\n';) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    pollfd p{fds[0], POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0 ||
        read(fds[0], &c, 1) != 1) {
      break;
    }
    if (c != '\n') number += c;
  }
  close(fds[0]);
  if (number.empty()) return std::nullopt;
  return ":" + number;
}

std::string read_file(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Geometry {
  int x = -1, y = -1, width = -1, height = -1;
};

class XSession {
 public:
  XSession(fs::path xdotool, std::string display)
      : xdotool_(std::move(xdotool)), display_(std::move(display)) {}

  // xdotool's output; every call is bounded in time so a lost window cannot hang.
  std::string run(const std::string& args) const {
    const std::string command =
        "DISPLAY=" + display_ + " timeout 10 " + xdotool_.string() + " " + args + " 2>/dev/null";
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) return {};
    std::string out;
    std::array<char, 256> chunk;
    while (std::fgets(chunk.data(), chunk.size(), p) != nullptr) out += chunk.data();
    pclose(p);
    return out;
  }

  // The id of the visible window with exactly this title, or "".
  std::string window(const std::string& title) const {
    std::string out = run("search --onlyvisible --name '^" + title + "$'");
    return out.substr(0, out.find('\n'));
  }

  bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit) const {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(50ms);
    }
    return true;
  }

  Geometry geometry(const std::string& id) const {
    Geometry g;
    std::stringstream out(run("getwindowgeometry --shell " + id));
    for (std::string line; std::getline(out, line);) {
      const auto eq = line.find('=');
      if (eq == std::string::npos) continue;
      const std::string key = line.substr(0, eq);
      const int value = std::atoi(line.c_str() + eq + 1);
      if (key == "X") g.x = value;
      if (key == "Y") g.y = value;
      if (key == "WIDTH") g.width = value;
      if (key == "HEIGHT") g.height = value;
    }
    return g;
  }

  void click(const std::string& id, int x, int y) const {
    run("mousemove --window " + id + " " + std::to_string(x) + " " + std::to_string(y) +
        " click 1");
  }
  void key(const std::string& id, const std::string& key) const {
    run("windowfocus " + id);
    run("key " + key);
  }

 private:
  fs::path xdotool_;
  std::string display_;
};

// Form units are pixels at this X server's resolution. The bars lie at 77, 57 and
// 77, 133 (259 by 31); their empty part right of the fields is where a user clicks.
constexpr int kDateBarX = 277, kDateBarY = 72;
constexpr int kMonthBarX = 277, kMonthBarY = 148;
constexpr int kSalirX = 132, kSalirY = 221;

// The month picker is designed 345 high and opened 300 high: the runtime scales
// its content by 300 / 345. Points at the centre of "nov." and of "Aceptar".
constexpr int in_picker(int design) {
  return design * 300 / 345;
}
constexpr int kNovX = in_picker(20 + 132 + 27), kNovY = in_picker(60 + 128 + 28);
constexpr int kAceptarX = in_picker(114 + 43), kAceptarY = in_picker(292 + 19);

// Both dialogs open right of the main form, 10 away, at its top, 300 by 300.
void expect_beside(const Geometry& form, const Geometry& dialog) {
  EXPECT_EQ(dialog.x, form.x + 387 + 10);
  EXPECT_EQ(dialog.y, form.y);
  EXPECT_EQ(dialog.width, 300);
  EXPECT_EQ(dialog.height, 300);
}

void end_with_escape(const XSession& x, const std::string& w) {
  x.key(w, "Escape");
}
void end_with_salir(const XSession& x, const std::string& w) {
  x.click(w, kSalirX, kSalirY);
}

// Tornel started in a private X server with no library path, from a folder that
// holds nothing of it. Skips when Xvfb or xdotool is missing.
class TornelInX : public ::testing::Test {
 protected:
  void SetUp() override {
    xvfb_ = on_path("Xvfb");
    xdotool_ = on_path("xdotool");
    if (!xvfb_ || !xdotool_) {
      GTEST_SKIP() << "needs Xvfb and xdotool (scripts/setup.sh installs them)";
    }
    ASSERT_FALSE(tmp_.path().empty());
  }

  // Installs the build into an empty prefix with cmake --install.
  fs::path install() {
    fs::path prefix = tmp_.path() / "prefix";
    const fs::path install_log = tmp_.path() / "install.log";
    const std::string command = "timeout 120 " + std::string(DEMO_CMAKE_COMMAND) + " --install " +
                                DEMO_BUILD_DIR + " --prefix " + prefix.string() + " > " +
                                install_log.string() + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << read_file(install_log);
    EXPECT_TRUE(fs::exists(prefix / DEMO_INSTALL_MODULEDIR / "libVismarc.so"));
    return prefix;
  }

  // Starts the X server and `tornel`, and waits for the main window. A
  // `session_bus` address replaces the one this process was given.
  void launch(const fs::path& tornel, const char* session_bus = nullptr) {
    ASSERT_TRUE(fs::exists(tornel)) << tornel;
    const fs::path xvfb_log = tmp_.path() / "xvfb.log";
    const std::optional<std::string> display = start_x_server(server_, *xvfb_, xvfb_log);
    ASSERT_TRUE(display) << "Xvfb did not start: " << read_file(xvfb_log);
    x_.emplace(*xdotool_, *display);

    const fs::path run_dir = tmp_.path() / "elsewhere";
    fs::create_directory(run_dir);
    std::vector<std::string> env =
        environment_without({"DISPLAY", "QT_QPA_PLATFORM", "LD_LIBRARY_PATH", "WAYLAND_DISPLAY"});
    env.push_back("DISPLAY=" + *display);
    env.push_back("QT_QPA_PLATFORM=xcb");
    if (session_bus != nullptr) {
      std::erase_if(
          env, [](const std::string& v) { return v.starts_with("DBUS_SESSION_BUS_ADDRESS="); });
      env.push_back(std::string("DBUS_SESSION_BUS_ADDRESS=") + session_bus);
    }
    log_ = tmp_.path() / "tornel.log";
    ASSERT_TRUE(program_.start({tornel.string()}, env, run_dir, log_));
    main_window_ = opened("Ejemplo Trevalo");
    ASSERT_FALSE(main_window_.empty());
  }

  // Waits for a window of this title to open; its id, or "" after a failure. A
  // program that has ended fails at once.
  std::string opened(const std::string& title) {
    std::string id;
    x_->wait_until([&] { return !(id = x_->window(title)).empty() || !program_.running(); }, 20s);
    EXPECT_FALSE(id.empty()) << "no window " << title
                             << (program_.running() ? "" : " (Tornel has ended)") << "; "
                             << read_file(log_);
    return id;
  }
  bool closes(const std::string& title, std::chrono::milliseconds limit) {
    return x_->wait_until([&] { return x_->window(title).empty(); }, limit);
  }

  // Tornel's exit status once it has ended, or a failure.
  void expect_exit_zero() {
    const std::optional<int> status = program_.wait_exit(10s);
    ASSERT_TRUE(status) << "Tornel did not end; " << read_file(log_);
    EXPECT_EQ(*status, 0) << read_file(log_);
  }

  std::string log() const { return read_file(log_); }

  // Declared in this order so that the program dies first, then the server, and
  // the folder goes last.
  demo_test::TempDir tmp_{"tornel-installed-"};
  Child server_;
  Child program_;
  std::optional<fs::path> xvfb_, xdotool_;
  std::optional<XSession> x_;
  std::string main_window_;
  fs::path log_;
};

// Where Tornel is started from, how the user ends it, and the session bus it
// is told of. The runtime connects to that bus on a thread of its own while
// the main form is built: a bus that cannot be reached must cost the program
// nothing, neither its windows nor its ending.
struct Run {
  const char* name;
  bool installed;  // from an install prefix, else from the build tree's bin
  void (*end)(const XSession&, const std::string& main_window);
  const char* session_bus = nullptr;  // the test's own when null
};

const Run kRuns[] = {
    {"InstalledEndedWithEscape", true, end_with_escape},
    {"InstalledEndedWithSalir", true, end_with_salir},
    {"BuildTreeEndedWithEscape", false, end_with_escape},
    {"BuildTreeWithASessionBusNobodyAnswers", false, end_with_salir,
     "unix:path=/nonexistent/session-bus"},
};

void PrintTo(const Run& r, std::ostream* os) {
  *os << r.name;
}

class TornelProgram : public TornelInX, public ::testing::WithParamInterface<Run> {};

TEST_P(TornelProgram, RunsInARealXServer) {
  const fs::path tornel = GetParam().installed ? install() / "bin" / "Tornel"
                                               : fs::path(DEMO_BUILD_DIR) / "bin" / "Tornel";
  ASSERT_FALSE(HasFailure());
  launch(tornel, GetParam().session_bus);
  ASSERT_FALSE(HasFatalFailure());
  const XSession& x = *x_;

  x.click(main_window_, kDateBarX, kDateBarY);
  const std::string calendar = opened("Calendario");
  ASSERT_FALSE(calendar.empty());
  expect_beside(x.geometry(main_window_), x.geometry(calendar));
  x.key(calendar, "Escape");
  EXPECT_TRUE(closes("Calendario", 10s)) << "the calendar stayed open";
  ASSERT_TRUE(program_.running()) << log();

  // The month picker: Esc leaves it open; a click on "nov." and one on
  // "Aceptar" close it.
  x.click(main_window_, kMonthBarX, kMonthBarY);
  const std::string picker = opened("Meses");
  ASSERT_FALSE(picker.empty());
  expect_beside(x.geometry(main_window_), x.geometry(picker));
  x.key(picker, "Escape");
  EXPECT_FALSE(closes("Meses", 500ms)) << "Esc closed the month picker";
  x.click(picker, kNovX, kNovY);
  x.click(picker, kAceptarX, kAceptarY);
  EXPECT_TRUE(closes("Meses", 10s)) << "Aceptar did not close the month picker";
  ASSERT_TRUE(program_.running()) << log();

  GetParam().end(x, main_window_);
  expect_exit_zero();
  // Each run-time error report names the source file and line of its statement.
  EXPECT_EQ(log().find(".cpp:"), std::string::npos) << log();
}

// Tornel needs Vismarc only when a dialog is run: without it the program starts,
// reports each failed run and goes on.
TEST_F(TornelInX, RunsWithoutVismarcAndReportsIt) {
  const fs::path prefix = install();
  ASSERT_FALSE(HasFailure());
  fs::remove(prefix / DEMO_INSTALL_MODULEDIR / "libVismarc.so");
  launch(prefix / "bin" / "Tornel");
  ASSERT_FALSE(HasFatalFailure());

  x_->click(main_window_, kMonthBarX, kMonthBarY);
  ASSERT_TRUE(x_->wait_until([&] { return log().find("Vismarc") != std::string::npos; }, 10s))
      << "no report of the missing library; " << log();
  EXPECT_TRUE(x_->window("Meses").empty());
  ASSERT_TRUE(program_.running()) << log();

  end_with_escape(*x_, main_window_);
  expect_exit_zero();
}

INSTANTIATE_TEST_SUITE_P(Runs, TornelProgram, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
