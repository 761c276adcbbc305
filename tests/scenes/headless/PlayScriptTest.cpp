/*
 * Feeds play scripts to ParsePlayScript as text in memory and checks both ways a parse can end: a
 * script holding the settings and events, or an empty result with messages in the caller's error
 * list. Accepted scripts are read back field by field. Refused ones are matched on parts of the
 * message, the line number among them, so rewording a message in the parser means changing the
 * tables here too.
 */
#include "scenes/headless/PlayScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using headless::ParsePlayScript;
using headless::ScriptAction;

TEST(PlayScriptTest, ReadsSettingsAndTimedEventsWithCommentsAndBlankLines) {
  std::vector<std::string> errors;
  const auto script = ParsePlayScript(
      "# a comment\n"
      "seed 42\r\n"
      "fps 30\n"
      "clock 2026-03-01T08:30:00\n"
      "limit 12.5   # trailing comment\n"
      "\n"
      "0 swipe left\n"
      "1.25 swipe up\n"
      "1.25 tap\n"
      "2 doubletap\n"
      "3 tilt -0.5\n"
      "\t4 swipe down",
      errors);
  // Stops the test here on failure, because the lines below dereference the result.
  ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front());
  EXPECT_EQ(script->seed, 42u);
  EXPECT_EQ(script->framesPerSecond, 30);
  EXPECT_EQ(script->clock, engine::DateTime(2026, 3, 1, 8, 30, 0));
  // Exact equality is fine: 12.5 has an exact binary form.
  EXPECT_EQ(script->limitSeconds, 12.5);
  ASSERT_EQ(script->events.size(), 6u);
  const std::vector<ScriptAction> actions = {ScriptAction::SwipeLeft, ScriptAction::SwipeUp,
                                             ScriptAction::Tap,       ScriptAction::DoubleTap,
                                             ScriptAction::Tilt,      ScriptAction::SwipeDown};
  // The two events at 1.25 s must keep their written order, swipe up before tap.
  for (std::size_t i = 0; i < actions.size(); ++i) {
    EXPECT_EQ(script->events[i].action, actions[i]) << i;
  }
  EXPECT_DOUBLE_EQ(script->events[1].seconds, 1.25);
  EXPECT_FLOAT_EQ(script->events[4].tilt, -0.5f);
  EXPECT_EQ(script->events[5].line, 12);
}

TEST(PlayScriptTest, AnEmptyScriptIsARunWithoutInput) {
  std::vector<std::string> errors;
  const auto script = ParsePlayScript("", errors);
  ASSERT_TRUE(script);
  EXPECT_TRUE(script->events.empty());
  EXPECT_FALSE(script->seed);
}

// One refused line: `name` becomes the test's suffix, so it must be unique and hold only letters,
// digits and underscores; `says` is a fragment of the message.
struct BadLine {
  const char* name;
  const char* text;
  const char* says;
};

class PlayScriptBadLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(PlayScriptBadLineTest, IsRefusedWithItsLineNumber) {
  const BadLine c = GetParam();
  std::vector<std::string> errors;
  const std::string text = std::string("seed 1\n") + c.text + "\n";
  EXPECT_FALSE(ParsePlayScript(text, errors));
  ASSERT_EQ(errors.size(), 1u);
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix check.
  EXPECT_EQ(errors[0].rfind("line 2: ", 0), 0u) << errors[0];
  EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PlayScriptBadLineTest,
    ::testing::Values(BadLine{"unknown_event", "1 jump", "unknown event 'jump'"},
                      BadLine{"no_event", "1", "needs an event"},
                      BadLine{"bad_direction", "1 swipe sideways", "left, right, up or down"},
                      BadLine{"tap_with_value", "1 tap twice", "takes no value"},
                      BadLine{"tilt_too_far", "1 tilt 1.5", "from -1 to 1"},
                      BadLine{"tilt_not_a_number", "1 tilt nan", "from -1 to 1"},
                      BadLine{"negative_time", "-1 tap", "a time in seconds from 0"},
                      BadLine{"time_with_junk", "1.5s tap", "a time in seconds from 0"},
                      BadLine{"fps_zero", "fps 0", "from 3 to 1000"},
                      BadLine{"fps_under_the_frame_cap", "fps 2", "from 3 to 1000"},
                      BadLine{"fps_huge", "fps 100000", "from 3 to 1000"},
                      BadLine{"seed_negative", "seed -3", "whole number"},
                      BadLine{"limit_zero", "limit 0", "above 0"},
                      BadLine{"limit_beyond_eight_hours", "limit 1e9", "above 0"},
                      BadLine{"clock_not_a_date", "clock tomorrow", "date and time"},
                      BadLine{"setting_without_value", "fps", "takes 1 value"}),
    [](const ::testing::TestParamInfo<BadLine>& param) { return param.param.name; });

TEST(PlayScriptTest, EventsOutOfTimeOrderAreRefusedAndEveryFaultIsListed) {
  std::vector<std::string> errors;
  EXPECT_FALSE(ParsePlayScript("2 tap\n1 tap\nfps x\n", errors));
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("line 2: events must come in time order"), std::string::npos);
  EXPECT_NE(errors[1].find("line 3: "), std::string::npos);
}

}  // namespace
