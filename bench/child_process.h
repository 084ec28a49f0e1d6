#pragma once

// Running the programs a benchmark compares as fresh processes: fork and exec
// with a few variables set over this process's environment, their standard
// output read back, and the moment of the fork on the steady clock, which the
// children read too (CLOCK_MONOTONIC), so that a child's own stamps measure
// from its start.

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" char** environ;

namespace bench {

struct ChildOutput {
  bool ok = false;        // exited with status 0
  std::string text;       // its standard output
  long long fork_ns = 0;  // the steady clock just before the fork
  double wall_ms = 0;     // fork to exit, seen by the parent
};

enum class Output {
  kKept,    // standard output read back; standard error left as ours
  kEchoed,  // standard output read back and copied to ours as it comes
  kMerged,  // standard error read back with the output (a program's chatter
            // stays out of the benchmark's report unless it fails)
};

// `env` entries are "NAME=value" (set) or "NAME" (removed).
inline ChildOutput run_child(const std::vector<std::string>& argv_strings,
                             const std::vector<std::string>& env = {},
                             Output output = Output::kKept) {
  // Made before fork(): in the copy of a process with threads only
  // async-signal-safe calls are sure not to hang.
  std::vector<char*> argv;
  argv.reserve(argv_strings.size() + 1);
  for (const std::string& a : argv_strings) {
    argv.push_back(const_cast<char*>(a.c_str()));
  }
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view var = *e;
    bool replaced = false;
    for (const std::string& mine : env) {
      const std::string_view name = std::string_view(mine).substr(0, mine.find('='));
      replaced = replaced ||
                 (var.starts_with(name) && var.size() > name.size() && var[name.size()] == '=');
    }
    if (!replaced) {
      envp.push_back(*e);
    }
  }
  for (const std::string& mine : env) {
    if (mine.find('=') != std::string::npos) {
      envp.push_back(const_cast<char*>(mine.c_str()));
    }
  }
  envp.push_back(nullptr);
  int fds[2];
  if (pipe(fds) != 0) {
    std::perror("pipe");
    std::exit(EXIT_FAILURE);
  }
  std::fflush(stdout);
  ChildOutput out;
  const auto start = std::chrono::steady_clock::now();
  out.fork_ns =
      std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count();
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("fork");
    std::exit(EXIT_FAILURE);
  }
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    if (output == Output::kMerged) {
      dup2(fds[1], STDERR_FILENO);
    }
    close(fds[0]);
    close(fds[1]);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  close(fds[1]);
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
    out.text.append(buffer, static_cast<std::size_t>(n));
    if (output == Output::kEchoed) {
      std::fwrite(buffer, 1, static_cast<std::size_t>(n), stdout);
      std::fflush(stdout);
    }
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  out.wall_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  out.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return out;
}

// The value of " key=<number>" in a child's output (or at its start), or -1.
inline double field(const std::string& text, const std::string& key) {
  for (std::size_t at = text.find(key + "="); at != std::string::npos;
       at = text.find(key + "=", at + 1)) {
    if (at == 0 || text[at - 1] == ' ' || text[at - 1] == '\n') {
      return std::atof(text.c_str() + at + key.size() + 1);
    }
  }
  return -1;
}

}  // namespace bench
