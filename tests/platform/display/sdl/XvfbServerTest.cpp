#include "tests/platform/display/sdl/XvfbServer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/ChildProcess.h"

namespace engine::testing {
namespace {

// Gone, or a zombie no one has reaped yet.
bool Gone(int pid) {
  if (::kill(pid, 0) != 0)
    return errno == ESRCH;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string id, name, state;
  stat >> id >> name >> state;
  return !stat || state == "Z";
}

// A test process that dies without its destructors (a crash, a kill at a time-out) takes
// its server with it.
TEST(XvfbServerTest, TheServerGoesWithAProcessThatDiesWithoutCleaningUp) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const int status = RunInChild([&] {
    ::close(fds[0]);
    XvfbServer server;
    if (!server.running())
      return kChildCannotSetUp;
    const int pid = server.pid();
    if (::write(fds[1], &pid, sizeof pid) != sizeof pid)
      return kChildCannotSetUp;
    ::raise(SIGKILL);
    return 0;
  });
  ::close(fds[1]);
  int server = -1;
  const bool told = ::read(fds[0], &server, sizeof server) == sizeof server;
  ::close(fds[0]);
  if (status == kChildCannotSetUp || !told)
    GTEST_SKIP() << "no Xvfb server could be started here";
  ASSERT_EQ(status, 128 + SIGKILL);
  ASSERT_GT(server, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!Gone(server) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(Gone(server)) << "Xvfb " << server << " outlived the test that started it";
  if (!Gone(server))
    ::kill(server, SIGTERM);
}

}  // namespace
}  // namespace engine::testing
