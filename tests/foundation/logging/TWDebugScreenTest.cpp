/*
 * Checks the on-screen log, where one shared TWDebug instance keeps a capped list of lines and
 * shows them as a single text, each line ended by a line break.
 */
#include <gtest/gtest.h>

#include "foundation/logging/TWDebug.h"
#include "tests/support/EngineFixture.h"

namespace {

class TWDebugScreenTest : public engine::testing::EngineFixture {};

TEST_F(TWDebugScreenTest, KeepsTheNewestFiftyLinesOldestFirst) {
  LoadEmptyScene();
  TWDebug* log = TWDebug::Instance();
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(TWDebug::Instance(), log);
  EXPECT_EQ(log->gameObject().name(), "TWDebug");
  EXPECT_EQ(log->Text().viewportPosition.y, 1.0f);
  log->AddLog("first");
  log->AddLog("second");
  EXPECT_EQ(log->Text().text, "first\nsecond\n");
  for (int i = 0; i < TWDebug::MAX_LOGS; ++i)
    log->AddLog("line " + std::to_string(i));
  ASSERT_EQ(log->Lines().size(), static_cast<std::size_t>(TWDebug::MAX_LOGS));
  EXPECT_EQ(log->Lines().front(), "line 0");
  EXPECT_EQ(log->Text().text.rfind("line 0\n", 0), 0u);
  EXPECT_EQ(log->Text().text.substr(log->Text().text.size() - 8), "line 49\n");
}

}  // namespace
