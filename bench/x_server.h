#pragma once

// A private X server for one benchmark run: Xvfb on a display of its own
// choosing, no TCP, no window manager, stopped with the benchmark (and by the
// kernel should the benchmark die first). Where no Xvfb can be found or
// started, start() says why and the benchmark measures offscreen only.

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench {

class XServer {
 public:
  XServer() = default;
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  ~XServer() { stop(); }

  // Starts Xvfb; true when it is ready for clients. `why` tells otherwise.
  bool start(std::string& why) {
    const std::string xvfb = find_on_path("Xvfb");
    if (xvfb.empty()) {
      why = "no Xvfb on PATH (Debian package xvfb)";
      return false;
    }
    int fds[2];
    if (pipe(fds) != 0) {
      why = "no pipe for Xvfb";
      return false;
    }
    const std::string fd = std::to_string(fds[1]);
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) {
      why = "fork failed";
      return false;
    }
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (getppid() != parent) {
        _exit(1);
      }
      close(fds[0]);
      std::freopen("/dev/null", "w", stderr);
      // 24-bit colour as a desktop has; the server writes its display number
      // to fd when it accepts clients.
      execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
            "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
      number += c;
    }
    close(fds[0]);
    if (number.empty()) {
      stop();
      why = "Xvfb did not start within 10 s";
      return false;
    }
    display_ = ":" + number;
    return true;
  }

  const std::string& display() const { return display_; }

  void stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
    display_.clear();
  }

 private:
  static std::string find_on_path(const char* name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
      std::size_t end = dirs.find(':', start);
      if (end == std::string::npos) {
        end = dirs.size();
      }
      const std::string candidate = dirs.substr(start, end - start) + "/" + name;
      if (access(candidate.c_str(), X_OK) == 0) {
        return candidate;
      }
      start = end + 1;
    }
    return {};
  }

  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace bench
