#pragma once

// A server process that one benchmark run starts for its children (an X
// server, a session bus): stopped with the benchmark, and by the kernel
// should the benchmark die first; its standard error is dropped. It is ready
// once it has written one line to the descriptor it was told of; that line
// (its display, its address) is what the children need.

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// The program `name` in a folder of PATH, or "" when there is none.
inline std::string find_on_path(const char* name) {
  const char* path = std::getenv("PATH");
  const std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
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

class Daemon {
 public:
  Daemon() = default;
  Daemon(const Daemon&) = delete;
  Daemon& operator=(const Daemon&) = delete;
  ~Daemon() { stop(); }

  // Starts `program` (found on PATH) with `args(fd)`, fd being where it says
  // it is ready; the line it writes there, or "" with `why` set when it
  // cannot be started or says nothing within 10 s.
  std::string start(const char* program, const std::function<std::vector<std::string>(int)>& args,
                    std::string& why) {
    const std::string path = find_on_path(program);
    if (path.empty()) {
      why = std::string("no ") + program + " on PATH";
      return {};
    }
    int fds[2];
    if (pipe(fds) != 0) {
      why = std::string("no pipe for ") + program;
      return {};
    }
    // Made before fork(), as run_child does.
    std::vector<std::string> argv_strings = args(fds[1]);
    argv_strings.insert(argv_strings.begin(), program);
    std::vector<char*> argv;
    for (std::string& a : argv_strings) {
      argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) {
      why = "fork failed";
      return {};
    }
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (getppid() != parent) {
        _exit(1);
      }
      close(fds[0]);
      // Without /dev/null the daemon's noise just stays on our stderr.
      if (std::freopen("/dev/null", "w", stderr) == nullptr) {
      }
      execv(path.c_str(), argv.data());
      _exit(127);
    }
    close(fds[1]);
    std::string line;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
      line += c;
    }
    close(fds[0]);
    if (line.empty()) {
      stop();
      why = std::string(program) + " did not start within 10 s";
    }
    return line;
  }

  void stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }

 private:
  pid_t pid_ = -1;
};

}  // namespace bench
