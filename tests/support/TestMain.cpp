// Shared entry point of every test program: each test starts from a clean
// process state, whatever the test before it left behind, and reaches no server but
// the loopback ones it starts itself.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/StaticState.h"
#include "platform/net/Http.h"
#include "tests/support/LoopbackOnlyTransport.h"

namespace {
class ResetStaticState : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    // The engine goes first, so the hooks it runs while coming down cannot
    // dirty state that the resets below have already cleaned.
    engine::Engine::Shutdown();
    engine::StaticState::ResetAll();
    engine::Http::SetTransport(std::make_shared<testsupport::LoopbackOnlyTransport>());
  }
};
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetStaticState);
  const int result = RUN_ALL_TESTS();
  engine::Engine::Shutdown();  // before the statics its objects may touch go away
  return result;
}
