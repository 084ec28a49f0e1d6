#pragma once

// A private X server for one benchmark run: Xvfb on a display of its own
// choosing, no TCP, no window manager, stopped with the benchmark. Where no
// Xvfb can be found or started, start() says why and the benchmark measures
// offscreen only.

#include <string>
#include <vector>

#include "daemon.h"

namespace bench {

class XServer {
 public:
  // Starts Xvfb; true when it is ready for clients. `why` tells otherwise.
  bool start(std::string& why) {
    // 24-bit colour as a desktop has; the server writes its display number
    // to fd when it accepts clients.
    const std::string number = server_.start(
        "Xvfb",
        [](int fd) {
          return std::vector<std::string>{"-displayfd", std::to_string(fd), "-screen",
                                          "0",          "1280x1024x24",     "-nolisten",
                                          "tcp",        "-noreset"};
        },
        why);
    if (number.empty()) {
      if (why.starts_with("no Xvfb")) why += " (Debian package xvfb)";
      return false;
    }
    display_ = ":" + number;
    return true;
  }

  const std::string& display() const { return display_; }

 private:
  Daemon server_;
  std::string display_;
};

}  // namespace bench
