/*
 * Fills a GameAudioController's sound fields from a catalogue, first the shipped one and then a
 * deliberately faulty one, and checks what was loaded and logged. The field table drives the
 * checks: each entry points either to a single clip or to a group of clips, and the loops follow
 * whichever pointer is set.
 */
#include "run/audio/GameAudioClips.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Console.h"
#include "tests/support/EngineFixture.h"

namespace {

class GameAudioClipsTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    controller_ = engine::GameObject::Create("Audio")->AddComponent<GameAudioController>();
  }
  GameAudioController* controller_ = nullptr;
};

// The shipped catalogue gives every sound field of the controller at least one clip
// that loads and is not silence.
TEST_F(GameAudioClipsTest, EverySoundFieldHoldsAClip) {
  engine::ConsoleCapture log;
  ASSERT_TRUE(GameAudioClips::LoadShipped(*controller_));
  EXPECT_EQ(log.Entries().size(), 0u);
  for (const GameAudioClips::Field& f : GameAudioClips::Fields()) {
    std::vector<engine::AudioClipPtr> clips;
    // A single clip is wrapped in a vector, so both kinds of field go through the same checks.
    if (f.clip != nullptr)
      clips.push_back(controller_->*(f.clip));
    else
      clips = controller_->*(f.group);
    ASSERT_FALSE(clips.empty()) << f.name;
    for (const auto& clip : clips) {
      ASSERT_NE(clip, nullptr) << f.name;
      EXPECT_GT(clip->length(), 0.0f) << f.name;
      EXPECT_GT(clip->frequency(), 0) << f.name;
    }
  }
  EXPECT_EQ(controller_->CurrentGrind, nullptr) << "chosen by the controller, not the scene";
}

TEST(GameAudioClipsFields, ListEachOfTheControllersFiftyEightFieldsOnce) {
  std::set<std::string> names;
  for (const GameAudioClips::Field& f : GameAudioClips::Fields()) {
    // Exactly one of the two pointers may be null; both set or both null fails.
    EXPECT_NE(f.clip == nullptr, f.group == nullptr) << f.name;
    // A set refuses a name it already holds, so a repeated field shows up here.
    EXPECT_TRUE(names.insert(std::string(f.name)).second) << f.name;
  }
  EXPECT_EQ(names.size(), 58u);
  EXPECT_EQ(names.count("CurrentGrind"), 0u);
}

// The five log entries are the unknown sound and the number 7 in Jumps, a list given to the
// single-clip MainMusic, a plain string given to the group Slides, and the unknown field. Jumps
// still keeps its one good clip, and Star, which comes last, still loads.
TEST_F(GameAudioClipsTest, BadSettingsAreLoggedAndTheRestStillLoad) {
  const auto settings = nlohmann::json::parse(R"({
    "Jumps": ["Sounds/Jump1", "Sounds/NoSuchSound", 7],
    "MainMusic": ["Sounds/MainMusic"],
    "Slides": "Sounds/Slide1",
    "NoSuchField": "Sounds/Jump1",
    "Star": "Sounds/Star"
  })");
  engine::ConsoleCapture log;
  EXPECT_FALSE(GameAudioClips::Apply(*controller_, settings));
  EXPECT_EQ(controller_->Jumps.size(), 1u);
  EXPECT_EQ(controller_->MainMusic, nullptr);
  EXPECT_TRUE(controller_->Slides.empty());
  ASSERT_NE(controller_->Star, nullptr);
  EXPECT_EQ(controller_->Star->name(), "Star");
  EXPECT_TRUE(log.Contains("NoSuchField"));
  EXPECT_TRUE(log.Contains("NoSuchSound"));
  EXPECT_EQ(log.Entries().size(), 5u);

  // The settings must be an object keyed by field name, so an array at the top is refused.
  EXPECT_FALSE(GameAudioClips::Apply(*controller_, nlohmann::json::array()));
}

}  // namespace
