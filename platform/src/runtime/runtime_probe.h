#pragma once

// What the runtime finds out before it lets Qt start: Qt ends the whole
// process when it cannot reach a display or load its platform plugin, and a
// library inside someone else's program must say so and return instead.

#include <string>

namespace platform::detail {

// The connections a probe of the X display made, kept open until the
// application has its own: an X server resets when its last client goes, and
// a connection made while it resets fails, which Qt takes for no display.
class DisplayProbe {
 public:
  DisplayProbe() = default;
  ~DisplayProbe();
  DisplayProbe(const DisplayProbe&) = delete;
  DisplayProbe& operator=(const DisplayProbe&) = delete;

  void keep_socket(int fd) noexcept;
  // Opens the display as Qt's X platform will, through libxcb; false when
  // the server refuses this process (true where libxcb is not to be found).
  bool open_xcb();

 private:
  int socket_ = -1;
  void* xcb_ = nullptr;
  void* xcb_connection_ = nullptr;
};

// Why no application could be made in this process now (no display, no
// platform plugin for it; with a `probe`, also a local X display that does
// not answer or refuses the process, whose connections the probe then keeps),
// as a sentence that says what to do; empty when one can (or may).
std::string application_start_problem(DisplayProbe* probe);

// The program's own file name, for the application the runtime makes: its
// windows' class and what assistive technology calls it are named after the
// program ("Tornel"), not after the runtime.
std::string program_file();

}  // namespace platform::detail
