#pragma once
// Runs a piece of a test in a forked child, for what a test process cannot do to
// itself and come back from: being killed, running out of file space, losing the
// right to write where it otherwise could.

#include <linux/capability.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/core/Console.h"

namespace engine::testing {

// The child's exit code for "this machine cannot set the situation up".
constexpr int kChildCannotSetUp = 77;

// Runs `body` in a child and answers its exit code (the body's result), or 128 +
// the signal that ended it. Nothing the child does reaches the test's console.
inline int RunInChild(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child < 0)
    return -1;
  if (child == 0) {
    Console::SetEcho(false);
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status))
    return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Makes permission bits bind this process even when it runs as root, so that a
// read-only folder is read-only to it. True when it took effect (or was not needed).
inline bool DropFilePermissionOverrides() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  if (syscall(SYS_capget, &header, data) != 0)
    return false;
  for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
    data[cap / 32].effective &= ~(1u << (cap % 32));
  }
  return syscall(SYS_capset, &header, data) == 0;
}

}  // namespace engine::testing
