#include "tests/platform/display/sdl/XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

namespace engine::testing {

namespace {

std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const std::filesystem::path candidate = std::filesystem::path(dir) / program;
    if (::access(candidate.c_str(), X_OK) == 0)
      return candidate.string();
  }
  return {};
}

}  // namespace

XvfbServer::XvfbServer(const std::string& screen) {
  const std::string xvfb = FindOnPath("Xvfb");
  if (xvfb.empty()) {
    problem_ = "Xvfb is not installed (Debian package xvfb)";
    return;
  }
  int fds[2];
  if (::pipe(fds) != 0) {
    problem_ = "no pipe for Xvfb";
    return;
  }
  const std::string fd = std::to_string(fds[1]);
  std::vector<std::string> args{xvfb,   "-displayfd", fd,    "-screen", "0",
                                screen, "-nolisten",  "tcp", "-noreset"};
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  // Everything the child needs is made before the fork: between the fork and the exec
  // it makes only calls that are safe there.
  const pid_t parent = ::getpid();
  const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The server goes with the test process however that ends (a crash, a kill at a
    // time-out), not only through the destructor. The signal follows the thread that
    // forked, the test's main thread.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent)
      ::_exit(127);  // the test had already gone
    ::close(fds[0]);
    // Its chatter stays out of the test's output.
    if (quiet >= 0)
      ::dup2(quiet, 2);
    ::execv(xvfb.c_str(), argv.data());
    ::_exit(127);
  }
  if (quiet >= 0)
    ::close(quiet);
  ::close(fds[1]);
  if (pid < 0) {
    ::close(fds[0]);
    problem_ = "Xvfb did not start";
    return;
  }
  pid_ = pid;
  // The server writes its display number once it listens.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  while (::poll(&p, 1, 15000) > 0) {
    char c = 0;
    if (::read(fds[0], &c, 1) != 1 || c == '\n')
      break;
    number += c;
  }
  ::close(fds[0]);
  if (number.empty()) {
    problem_ = "Xvfb started but named no display";
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
    return;
  }
  display_ = ":" + number;
  ::setenv("DISPLAY", display_.c_str(), 1);
  ::setenv("SDL_VIDEODRIVER", "x11", 1);
  ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  // No sound card here: SDL's silent driver takes what the window queues.
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

XvfbServer::~XvfbServer() {
  if (pid_ <= 0)
    return;
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
  ::unsetenv("DISPLAY");
}

}  // namespace engine::testing
