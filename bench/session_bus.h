#pragma once

// A private session bus for one benchmark run, as a desktop session has one:
// dbus-daemon with the session configuration, so that the accessibility bus
// starts on demand as it does on a desktop; stopped with the benchmark.
// Without one, every program on a bare X server first starts a helper
// process that finds or makes a bus (the autolaunch), and Qt's accessibility
// waits for it: the cold figures are measured both ways.

#include <string>
#include <vector>

#include "daemon.h"

namespace bench {

class SessionBus {
 public:
  // Starts dbus-daemon; true when it takes clients. `why` tells otherwise.
  bool start(std::string& why) {
    address_ = daemon_.start(
        "dbus-daemon",
        [](int fd) {
          return std::vector<std::string>{"--session", "--nofork", "--nopidfile",
                                          "--print-address=" + std::to_string(fd)};
        },
        why);
    if (address_.empty() && why.starts_with("no dbus")) why += " (Debian package dbus)";
    return !address_.empty();
  }

  const std::string& address() const { return address_; }

 private:
  Daemon daemon_;
  std::string address_;
};

}  // namespace bench
