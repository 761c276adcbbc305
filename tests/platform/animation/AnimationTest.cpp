/*
 * Checks clip playback: when clips end, how cross-fades move weights, and how time scale and
 * activity affect the clock. Most cases are scripts of steps run by one parameterised test, which
 * compares the set of playing clips after each step. Those scripts call Advance directly, so they
 * depend on no frame rate; a separate test steps frames to cover the engine's own advance. The
 * fixture builds a new object with the same four clips for each test, and a script's steps build
 * on one another.
 */
#include "platform/animation/Animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class AnimationTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    GameObject* go = GameObject::Create("car");
    anim = go->AddComponent<Animation>();
    // Between them the four clips cover endless, ending, default and held playback. Their
    // different lengths let a script pass the end of one while another goes on.
    anim->AddClip({"Drive", 1.0f, WrapMode::Loop});
    anim->AddClip({"Jump", 0.5f, WrapMode::Once});
    anim->AddClip({"Land", 0.2f, WrapMode::Default});
    anim->AddClip({"Hold", 0.4f, WrapMode::ClampForever});
  }

  // Joins the names of the enabled states with commas, in the order the clips were added and not
  // the order they were started. That is why fading from "Jump" to "Drive" is expected as
  // "Drive,Jump". Nothing playing gives an empty string.
  std::string Playing() const {
    std::string out;
    for (const auto& s : anim->states())
      if (s->enabled)
        out += (out.empty() ? "" : ",") + s->name();
    return out;
  }

  Animation* anim = nullptr;
};

// A script of calls and what plays after each; "advance" moves time on directly.
struct Step {
  enum Op { PlayClip, Fade, Advance, Speed, Rewind, StopAll } op;
  const char* clip = "";
  float value = 0;           // fade length, seconds or speed
  const char* playing = "";  // expected afterwards, in clip order
  bool answer = true;        // what Play / CrossFade return
};

struct ScriptCase {
  const char* name;
  std::vector<Step> steps;
};

class AnimationScriptTest : public AnimationTest,
                            public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(AnimationScriptTest, PlaysWhatTheScriptSays) {
  int index = 0;
  for (const Step& s : GetParam().steps) {
    // Steps that return nothing leave this at true, which matches the default in Step, so only a
    // refused Play or CrossFade has to state its answer.
    bool answer = true;
    switch (s.op) {
      case Step::PlayClip:
        answer = anim->Play(s.clip);
        break;
      case Step::Fade:
        answer = anim->CrossFade(s.clip, s.value);
        break;
      case Step::Advance:
        anim->Advance(s.value);
        break;
      case Step::Speed:
        anim->GetState(s.clip)->speed = s.value;
        break;
      case Step::Rewind:
        anim->Rewind(s.clip);
        break;
      case Step::StopAll:
        anim->Stop();
        break;
    }
    // The step number is in the message because one script holds several checks on the same line.
    EXPECT_EQ(answer, s.answer) << "step " << index;
    EXPECT_EQ(Playing(), s.playing) << "step " << index;
    ++index;
  }
}

using S = Step;
// The times sit just around the ends. "Jump" lasts 0.5 s: at 0.49 it plays, at 0.51 it is gone. At
// double speed 0.26 s counts as 0.52, which is past the end. A 0.3 s fade still shows both clips
// at 0.2 and only the new one at 0.31. A fade does not lengthen a clip: "Jump" ends by 0.6 s
// although its fade would take 2 s. After a rewind at 0.4 it lasts another 0.4 and is over at 0.6.
INSTANTIATE_TEST_SUITE_P(
    Scripts, AnimationScriptTest,
    ::testing::Values(
        ScriptCase{"OnceClipExpiresAtItsEnd",
                   {{S::PlayClip, "Jump", 0, "Jump"},
                    {S::Advance, "", 0.49f, "Jump"},
                    {S::Advance, "", 0.02f, ""}}},
        ScriptCase{"DefaultWrapEndsLikeOnce",
                   {{S::PlayClip, "Land", 0, "Land"}, {S::Advance, "", 0.25f, ""}}},
        ScriptCase{"LoopAndClampForeverGoOnPlaying",
                   {{S::PlayClip, "Drive", 0, "Drive"},
                    {S::Advance, "", 5.0f, "Drive"},
                    {S::PlayClip, "Hold", 0, "Hold"},
                    {S::Advance, "", 5.0f, "Hold"}}},
        ScriptCase{"PlayStopsTheOthers",
                   {{S::PlayClip, "Drive", 0, "Drive"}, {S::PlayClip, "Hold", 0, "Hold"}}},
        ScriptCase{"UnknownClipIsRefusedAndChangesNothing",
                   {{S::PlayClip, "Drive", 0, "Drive"},
                    {S::PlayClip, "Swim", 0, "Drive", false},
                    {S::Fade, "Swim", 0.3f, "Drive", false}}},
        ScriptCase{"FadingOutClipPlaysUntilItsWeightIsZero",
                   {{S::PlayClip, "Drive", 0, "Drive"},
                    {S::Fade, "Hold", 0.3f, "Drive,Hold"},
                    {S::Advance, "", 0.2f, "Drive,Hold"},
                    {S::Advance, "", 0.11f, "Hold"}}},
        ScriptCase{"FadingOutOnceClipStillEndsAtItsLength",
                   {{S::PlayClip, "Jump", 0, "Jump"},
                    {S::Fade, "Drive", 2.0f, "Drive,Jump"},
                    {S::Advance, "", 0.6f, "Drive"}}},
        ScriptCase{"ZeroFadeIsPlay",
                   {{S::PlayClip, "Drive", 0, "Drive"}, {S::Fade, "Hold", 0, "Hold"}}},
        ScriptCase{"SpeedZeroFreezesAClipThatWouldEnd",
                   {{S::PlayClip, "Jump", 0, "Jump"},
                    {S::Speed, "Jump", 0, "Jump"},
                    {S::Advance, "", 10.0f, "Jump"},
                    {S::Speed, "Jump", 1, "Jump"},
                    {S::Advance, "", 0.5f, ""}}},
        ScriptCase{"DoubleSpeedEndsInHalfTheTime",
                   {{S::PlayClip, "Jump", 0, "Jump"},
                    {S::Speed, "Jump", 2, "Jump"},
                    {S::Advance, "", 0.26f, ""}}},
        ScriptCase{"RewindKeepsItPlayingFromTheStart",
                   {{S::PlayClip, "Jump", 0, "Jump"},
                    {S::Advance, "", 0.4f, "Jump"},
                    {S::Rewind, "Jump", 0, "Jump"},
                    {S::Advance, "", 0.4f, "Jump"},
                    {S::Advance, "", 0.2f, ""}}},
        ScriptCase{"StopEndsEverythingEvenMidFade",
                   {{S::PlayClip, "Drive", 0, "Drive"},
                    {S::Fade, "Jump", 0.3f, "Drive,Jump"},
                    {S::StopAll, "", 0, ""}}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(AnimationTest, PlayingAgainDoesNotRewind) {
  anim->Play("Drive");
  anim->Advance(0.4f);
  ASSERT_TRUE(anim->Play("Drive"));
  // Play on a running clip succeeds but leaves its time alone, so code that calls it repeatedly
  // does not hold the clip at its first moment.
  EXPECT_FLOAT_EQ(anim->GetState("Drive")->time, 0.4f);
  EXPECT_FLOAT_EQ(anim->GetState("Drive")->weight, 1.0f);
  // A cross-fade to a clip already playing goes on from where it is, too.
  ASSERT_TRUE(anim->CrossFade("Drive"));
  EXPECT_FLOAT_EQ(anim->GetState("Drive")->time, 0.4f);
}

TEST_F(AnimationTest, CrossFadeStartsANewClipFromTheBeginningAndBlendsWeights) {
  anim->Play("Drive");
  // A time other than zero is needed here, or the reset made by CrossFade could not be seen.
  anim->GetState("Hold")->time = 0.3f;  // left there by an earlier use
  anim->CrossFade("Hold", 0.5f);
  EXPECT_FLOAT_EQ(anim->GetState("Hold")->time, 0.0f);
  // Half of the 0.5 s fade has passed, so the weights meet at 0.5 each.
  anim->Advance(0.25f);
  EXPECT_NEAR(anim->GetState("Hold")->weight, 0.5f, 1e-5f);
  EXPECT_NEAR(anim->GetState("Drive")->weight, 0.5f, 1e-5f);
  // Fading back before the first fade ended picks the weights up where they stand.
  anim->CrossFade("Drive", 0.5f);
  // The fade length is the time for a full change from 0 to 1. "Drive" starts again from 0.5, so
  // 0.25 s at a rate of 1 / 0.5 adds the missing 0.5, and "Hold" falls to 0 and stops after only
  // half the stated length.
  anim->Advance(0.25f);
  EXPECT_NEAR(anim->GetState("Drive")->weight, 1.0f, 1e-5f);
  EXPECT_FALSE(anim->IsPlaying("Hold"));
}

TEST_F(AnimationTest, NormalizedTimeFoldsLoopsAndPingPong) {
  anim->AddClip({"Bounce", 1.0f, WrapMode::PingPong});
  anim->Play("Bounce");
  // 1.25 s into a 1 s ping-pong is a quarter of the way back, so 1 - 0.25 = 0.75. The loop below
  // only drops its whole rounds: 2.25 becomes 0.25.
  anim->Advance(1.25f);
  EXPECT_NEAR(anim->GetState("Bounce")->normalizedTime(), 0.75f, 1e-5f);
  anim->Play("Drive");
  anim->Advance(2.25f);
  EXPECT_NEAR(anim->GetState("Drive")->normalizedTime(), 0.25f, 1e-5f);
}

TEST_F(AnimationTest, EngineAdvancesByScaledTimeAndOnlyActiveAnimations) {
  anim->Play("Drive");
  // Thirty frames at 60 a second add 0.5 s. At scale 0 the next thirty add nothing, and at scale 2
  // fifteen frames add 0.25 * 2 = 0.5, which makes 1.0.
  StepFrames(30);
  EXPECT_NEAR(anim->GetState("Drive")->time, 0.5f, 1e-4f);
  Time::SetTimeScale(0.0f);
  StepFrames(30);
  EXPECT_NEAR(anim->GetState("Drive")->time, 0.5f, 1e-4f) << "frozen at time scale 0";
  Time::SetTimeScale(2.0f);
  StepFrames(15);
  EXPECT_NEAR(anim->GetState("Drive")->time, 1.0f, 1e-4f);
  // The scale goes back to 1 first, so that the inactive object alone explains why the time stands
  // still.
  Time::SetTimeScale(1.0f);
  anim->gameObject().SetActive(false);
  StepFrames(30);
  EXPECT_NEAR(anim->GetState("Drive")->time, 1.0f, 1e-4f) << "inactive objects do not animate";
}

TEST_F(AnimationTest, DefaultClipPlaysWhenTheObjectWakes) {
  GameObject* go = GameObject::Create("chopper");
  go->SetActive(false);
  auto* a = go->AddComponent<Animation>();
  a->AddClip({"Idle", 2.0f, WrapMode::Loop});
  // The default clip is named while the object is inactive, since waking is the moment at which it
  // starts; nobody calls Play here.
  a->clip = "Idle";
  EXPECT_FALSE(a->IsPlaying("Idle"));
  go->SetActive(true);
  EXPECT_TRUE(a->IsPlaying("Idle"));
}

TEST(WrapModeNames, ParseEveryNameAndRefuseOthers) {
  // The start value differs from the first expected result, so a parser that reports success
  // without writing the mode would fail.
  WrapMode m = WrapMode::Loop;
  EXPECT_TRUE(ParseWrapMode("ClampForever", m));
  EXPECT_EQ(m, WrapMode::ClampForever);
  // "Clamp" is a second name for Once. Names are case-sensitive, so "loop" is refused, and a
  // refusal leaves the mode from the last success in place.
  EXPECT_TRUE(ParseWrapMode("Clamp", m));
  EXPECT_EQ(m, WrapMode::Once);
  EXPECT_FALSE(ParseWrapMode("loop", m));
  EXPECT_EQ(m, WrapMode::Once);
}

}  // namespace
}  // namespace engine
