/*
 * Plays clips through AudioManager and then reads the pool's sources to see which clip sits where,
 * whether it plays and from what position. The fixture has already stepped one frame, so the
 * manager has made its pool before a test body runs. A new sound takes the lowest free source,
 * which is why tests can name pool(0) or pool(1) outright. Time moves only through StepFrames, at
 * 1/60 second a frame unless a step is given. The coin chime is read from the separate pitch
 * source, and the mute switches from the saved profile and the volumes they lead to.
 */
#include "run/audio/AudioManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "tests/run/audio/GameAudioFixture.h"

namespace {

using audio::testing::GameAudioFixture;

class AudioManagerTest : public GameAudioFixture {};

// The 12 sources on the audio object are the main one, the pitch one and the 10 of the pool.
TEST_F(AudioManagerTest, StartMakesThePoolAfterTheMainAndPitchSources) {
  EXPECT_EQ(poolSize(), 10);
  EXPECT_EQ(manager().m_AudioSource.Get(), main_);
  EXPECT_EQ(manager().m_PitchAudioSource.Get(), pitch_);
  EXPECT_EQ(manager_->GetComponents<engine::AudioSource>().size(), 12u);
  EXPECT_FLOAT_EQ(pool(9).volume, 1.0f) << "unmuted by the saved switch";
  EXPECT_EQ(music_->clip(), controller().AmbientNoise);
  EXPECT_TRUE(music_->isPlaying());
}

TEST_F(AudioManagerTest, AFullPoolDropsTheSoundAndStillResetsTheMainPitch) {
  std::vector<engine::AudioClipPtr> clips;
  // Ten one-second tones take all ten sources, and no frame passes before the eleventh sound is
  // asked for.
  for (int i = 0; i < 10; ++i) {
    clips.push_back(Tone("busy" + std::to_string(i)));
    manager().PlaySound(clips.back());
  }
  // An off-normal pitch makes the reset visible even though the call finds no source to play on.
  main_->pitch = 2.0f;
  const auto dropped = Tone("dropped");
  manager().PlaySound(dropped);
  EXPECT_EQ(Playing(dropped), 0);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(pool(i).clip(), clips[static_cast<std::size_t>(i)]) << "nothing was cut off";
  EXPECT_FLOAT_EQ(main_->pitch, 1.0f);

  // Once a sound ends, its source is free again.
  StepFrames(70);
  // 70 frames are about 1.17 seconds, so all the one-second tones have ended and the search starts
  // again at source 0.
  manager().PlaySound(dropped);
  EXPECT_EQ(Playing(dropped), 1);
  EXPECT_EQ(pool(0).clip(), dropped);
}

TEST_F(AudioManagerTest, LoopingTheSameClipTwiceRestartsItsOneSource) {
  const auto loop = Tone("loop");
  // This sound occupies source 0, so the loop must land on source 1.
  manager().PlaySound(Tone("first"));
  manager().PlaySoundLooping(loop);
  // Half a second into the loop, a position of 0 can only come from a restart. A second source for
  // the same clip would show as a count of 2.
  StepFrames(30);
  manager().PlaySoundLooping(loop);
  EXPECT_EQ(Playing(loop), 1);
  EXPECT_EQ(pool(1).clip(), loop);
  EXPECT_TRUE(pool(1).loop);
  EXPECT_FLOAT_EQ(pool(1).time(), 0.0f) << "played again from the start";
  StepFrames(120);
  EXPECT_EQ(Playing(loop), 1) << "still looping past its length";
}

TEST_F(AudioManagerTest, AStoppedLoopingSourceIsReusedWithoutItsLoop) {
  const auto loop = Tone("loop");
  manager().PlaySoundLooping(loop);
  manager().StopSound(loop);
  // The loop flag has to go when the source is stopped, or the next one-time sound placed on it
  // would repeat for ever.
  EXPECT_FALSE(pool(0).loop);
  const auto once = Tone("once", 0.5f);
  manager().PlaySound(once);
  ASSERT_EQ(pool(0).clip(), once);
  // 40 frames are about 0.67 seconds, longer than the half-second tone.
  StepFrames(40);
  EXPECT_FALSE(pool(0).isPlaying()) << "a one-time sound on a former loop source ends";
}

TEST_F(AudioManagerTest, StopSoundStopsEverySourceHoldingTheClip) {
  const auto a = Tone("a");
  const auto b = Tone("b");
  manager().PlaySound(a);
  manager().PlaySound(b);
  // Clip a now sits on sources 0 and 2 with b between them, so stopping at the first match would
  // leave one a playing.
  manager().PlaySound(a);
  manager().StopSound(a);
  EXPECT_EQ(Playing(a), 0);
  EXPECT_EQ(Playing(b), 1);
  manager().StopSound(nullptr);  // nothing, silently
}

TEST_F(AudioManagerTest, PauseAllThenResumeAllResumesExactlyWhatWasPlaying) {
  const auto a = Tone("a");
  const auto b = Tone("b", 0.2f);
  const auto c = Tone("c");
  manager().PlaySound(a);
  manager().PlaySound(b);
  manager().PlaySound(c);
  // 20 frames are a third of a second: past b's 0.2 seconds but well inside a and c.
  StepFrames(20);  // b has ended
  manager().PauseAll();
  EXPECT_EQ(PlayingNames(), std::vector<std::string>{});
  // A paused source is not free: a new sound takes b's old source.
  const auto d = Tone("d");
  manager().PlaySound(d);
  EXPECT_EQ(pool(1).clip(), d);
  // With d stopped, the sources of a and c are the only ones left for ResumeAll to bring back.
  manager().StopSound(d);
  StepFrames(10);
  manager().ResumeAll();
  EXPECT_EQ(PlayingNames(), (std::vector<std::string>{"a", "c"}));
  // The ten frames spent paused must not count. The tolerance of 0.02 allows about one frame,
  // while ten would add 0.17.
  EXPECT_NEAR(pool(0).time(), 20.0f / 60.0f, 0.02f) << "went on from where it was held";
}

TEST_F(AudioManagerTest, ResumeSoundResumesOnlyTheSourcesHoldingThatClip) {
  const auto a = Tone("a");
  const auto b = Tone("b");
  manager().PlaySound(a);
  manager().PlaySound(b);
  manager().PauseAll();
  manager().ResumeSound(a);
  EXPECT_EQ(PlayingNames(), std::vector<std::string>{"a"});
  EXPECT_EQ(pool(1).clip(), b) << "the other source keeps its own clip";
  EXPECT_TRUE(pool(1).isPaused());
  manager().ResumeAll();
  EXPECT_EQ(PlayingNames(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(AudioManagerTest, MissingClipsAreLoggedOnlyByLoopPauseResumeAndOneShot) {
  engine::ConsoleCapture log;
  manager().PlaySound(nullptr);
  manager().StopSound(nullptr);
  manager().PlaySoundWithIncreasingPitch(nullptr);
  // Playing, stopping and chiming a null clip do nothing and log nothing; the four calls below log
  // one entry each.
  EXPECT_EQ(log.Entries().size(), 0u);
  manager().PlaySoundLooping(nullptr);
  manager().PauseSound(nullptr);
  manager().ResumeSound(nullptr);
  manager().PlaySoundOneShot(nullptr);
  EXPECT_EQ(log.Entries().size(), 4u);
  EXPECT_TRUE(log.Contains("AudioManager: PlaySound() - * AudioClip == null *"));
}

TEST(AudioManagerTone, IsTheSemitoneLadderFromKeyOne) {
  EXPECT_FLOAT_EQ(AudioManager::GetSoundTone(1), 1.0f);
  // Key 13 is twelve semitones above key 1, so its pitch is 2^(12/12) = 2. Neighbouring keys
  // differ by a factor of 2^(1/12), about 1.059.
  EXPECT_NEAR(AudioManager::GetSoundTone(13), 2.0f, 1e-5f);
  EXPECT_NEAR(AudioManager::GetSoundTone(2) / AudioManager::GetSoundTone(1),
              std::exp2(1.0f / 12.0f), 1e-5f);
}

// The coin chime: gaps in seconds before each coin, and the step each chimes at
// (pitch 2^((step - 1) / 12)).
struct ChimeCase {
  const char* name;
  std::vector<float> gaps;
  std::vector<int> steps;
};

class CoinChimeTest : public GameAudioFixture, public ::testing::WithParamInterface<ChimeCase> {};

TEST_P(CoinChimeTest, RisesASemitoneACoinUntilAPause) {
  const ChimeCase& c = GetParam();
  // A volume other than 1 shows that the option reaches the one-shot as its volume scale.
  GameData::OptionSoundVolume = 0.7f;
  const auto coin = controller().MoneyChings.front();
  for (std::size_t i = 0; i < c.gaps.size(); ++i) {
    // Gaps become frames of 0.01 seconds, so 0.79 is 79 frames. Rounding matters because the float
    // product may fall just below the whole number, and truncation would then lose a frame.
    const int frames = static_cast<int>(std::lround(c.gaps[i] * 100.0f));
    StepFrames(frames, 0.01f);
    manager().PlaySoundWithIncreasingPitch(coin);
    // Step 1 is the unchanged pitch; step 3 gives 2^(2/12), about 1.12.
    const float expected = std::exp2(static_cast<float>(c.steps[i] - 1) / 12.0f);
    EXPECT_NEAR(pitch_->pitch, expected, 1e-4f) << "coin " << i + 1;
  }
  ASSERT_FALSE(pitch_->oneShots().empty());
  EXPECT_FLOAT_EQ(pitch_->oneShots().back().volumeScale, 0.7f);
  EXPECT_EQ(pitch_->oneShots().back().clip, coin);
}

// Repeat(0.05, 3, 1.0) gives {1.0, 0.05, 0.05}. The count must be at least 1, since an empty
// vector has no front to overwrite.
std::vector<float> Repeat(float gap, int count, float first) {
  std::vector<float> out(static_cast<std::size_t>(count), gap);
  out.front() = first;
  return out;
}
// Climb(20) counts from 1 to 15 and then repeats 15 five times. Step 15 is 14 semitones up, a
// pitch of about 2.24.
std::vector<int> Climb(int count) {
  std::vector<int> out;
  for (int i = 1; i <= count; ++i)
    out.push_back(std::min(i, 15));
  return out;
}

// The second row brackets the reset time: a gap of 0.79 seconds still climbs, while 0.81 starts
// again at step 1.
INSTANTIATE_TEST_SUITE_P(
    Ladder, CoinChimeTest,
    ::testing::Values(
        ChimeCase{"HalfSecondApartThenASecond", {1.0f, 0.5f, 0.5f, 1.0f}, {1, 2, 3, 1}},
        ChimeCase{"JustUnderTheResetTimeStillClimbs", {1.0f, 0.79f, 0.81f}, {1, 2, 1}},
        ChimeCase{"TwentyQuickCoinsStopAtFourteenSemitones", Repeat(0.05f, 20, 1.0f), Climb(20)}),
    [](const auto& p) { return std::string(p.param.name); });

// Both switches of the options screen are saved in the profile and read again at start.
struct SwitchCase {
  const char* name;
  bool music;
  bool sfx;
};

class MuteSwitchTest : public GameAudioFixture, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(MuteSwitchTest, IsSavedAndAppliedByTheNextScene) {
  const SwitchCase& c = GetParam();
  manager().MuteMusic(c.music);
  manager().MuteSFX(c.sfx);
  // The default passed in is the opposite of the expected value, so an entry that was never saved
  // fails the check.
  EXPECT_EQ(PlayerData::GetBoolSecure("MusicMuted", !c.music), c.music);
  EXPECT_EQ(PlayerData::GetBoolSecure("SoundMuted", !c.sfx), c.sfx);

  // The flags are static and outlive the scene. Turning them round first means they can only come
  // out right if the new manager reads the profile.
  AudioManager::MusicMuted = !c.music;  // what a fresh process would not know
  AudioManager::SFXMuted = !c.sfx;
  // Rebuilding also replaces the fixture's source pointers, so the volumes below belong to the new
  // scene.
  BuildScene();
  EXPECT_EQ(AudioManager::MusicMuted, c.music);
  EXPECT_EQ(AudioManager::SFXMuted, c.sfx);
  EXPECT_FLOAT_EQ(music_->volume, c.music ? 0.0f : 1.0f);
  for (engine::AudioSource* s : {main_, pitch_, &pool(0), &pool(9)})
    EXPECT_FLOAT_EQ(s->volume, c.sfx ? 0.0f : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Switches, MuteSwitchTest,
                         ::testing::Values(SwitchCase{"Neither", false, false},
                                           SwitchCase{"MusicOnly", true, false},
                                           SwitchCase{"EffectsOnly", false, true},
                                           SwitchCase{"Both", true, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AudioManagerTest, AVideoSilencesEverythingAndRestoreKeepsTheSwitches) {
  manager().MuteMusic(true);
  manager().PauseSoundForVideo();
  EXPECT_FLOAT_EQ(music_->volume, 0.0f);
  EXPECT_FLOAT_EQ(pool(3).volume, 0.0f);
  EXPECT_FLOAT_EQ(pitch_->volume, 0.0f);
  // The video changes volumes but leaves both flags alone, and those flags tell RestoreSound which
  // volumes to bring back.
  EXPECT_TRUE(AudioManager::MusicMuted);
  EXPECT_FALSE(AudioManager::SFXMuted);

  manager().RestoreSound();
  EXPECT_FLOAT_EQ(music_->volume, 0.0f) << "music stays muted";
  EXPECT_FLOAT_EQ(pool(3).volume, 1.0f);
  EXPECT_FLOAT_EQ(main_->volume, 1.0f);
}

TEST_F(AudioManagerTest, StopAllEndsEveryLoopAndTheRideState) {
  manager().PlaySoundLooping(controller().Flying);
  // The loop was started directly on the manager, so the matching ride state is set by hand.
  controller().m_CurrentRideState = GameAudioController::RideState::FLYING;
  // Pausing first checks that StopAll also clears the paused mark; otherwise the ResumeAll below
  // would bring the loop back.
  manager().PauseAll();
  manager().StopAll();
  EXPECT_EQ(PlayingNames(), std::vector<std::string>{});
  EXPECT_FALSE(pool(0).loop);
  EXPECT_FALSE(pool(0).isPaused());
  EXPECT_EQ(controller().m_CurrentRideState, GameAudioController::RideState::NONE);
  manager().ResumeAll();
  EXPECT_EQ(PlayingNames(), std::vector<std::string>{}) << "nothing left marked paused";
}

}  // namespace
