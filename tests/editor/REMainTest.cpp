// The editor's controller and the run read one set of test flags.
#include "editor/REMain.h"

#include <gtest/gtest.h>

#include "platform/core/StaticState.h"

namespace {

using DazIvoz::REMain;
using DazIvoz::RETestFlags;

TEST(REMainTest, TheEditorsFlagsAreTheOnesTheRunReadsAndStartCleared) {
  // Addresses are compared, not values: two separate flags with equal values would pass, yet
  // setting one would leave the other unchanged.
  EXPECT_EQ(&REMain::IsInTestingMode, &RETestFlags::IsInTestingMode);
  EXPECT_EQ(&REMain::IsIncrementingSpeed, &RETestFlags::IsIncrementingSpeed);
  EXPECT_EQ(&REMain::TestingSpeed, &RETestFlags::TestingSpeed);

  // Moved off their starting values first, so the checks below can only pass through the reset.
  REMain::IsInTestingMode = true;
  REMain::IsIncrementingSpeed = true;
  REMain::TestingSpeed = 0.8f;
  engine::StaticState::ResetAll();
  EXPECT_FALSE(RETestFlags::IsInTestingMode);
  EXPECT_FALSE(RETestFlags::IsIncrementingSpeed);
  EXPECT_FLOAT_EQ(RETestFlags::TestingSpeed, 0.4f);
}

}  // namespace
