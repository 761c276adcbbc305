#pragma once
// An X server of the test's own, on a free display number (Xvfb picks it and
// says which), with Mesa's software GL; DISPLAY points at it while it lives, and
// SDL is told to use it and its silent sound driver.
// Stopped by its process id when the server object goes, and by the kernel when the
// process that started it dies first (a crashed or timed-out test leaves no server).

#include <string>

namespace engine::testing {

class XvfbServer {
 public:
  // The screen as Xvfb takes it: width x height x depth.
  explicit XvfbServer(const std::string& screen = "1280x1280x24");
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  bool running() const { return pid_ > 0; }
  int pid() const { return pid_; }
  // Why it is not running: Xvfb missing, or it did not start.
  const std::string& problem() const { return problem_; }
  const std::string& display() const { return display_; }

 private:
  int pid_ = -1;
  std::string display_;
  std::string problem_;
};

}  // namespace engine::testing
