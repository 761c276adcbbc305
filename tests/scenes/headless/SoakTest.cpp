// A long stretch of play with seeded random input, run after run: nothing crashes, what is
// in use stays flat, and the pools stop growing once the track has shown them what it needs. The
// length is game time, RUNNER_SOAK_GAME_MINUTES (3 by default; the sanitizer build's test
// preset asks for 30, where a leak or a stray read also fails the run).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "menus/NMenuManager.h"
#include "platform/core/Console.h"
#include "platform/core/Object.h"
#include "platform/core/ObjectId.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/ButtonEventHandler.h"
#include "runmenus/MenuPause.h"
#include "scenes/headless/HeadlessSession.h"
#include "scenes/headless/ScriptedInput.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"

namespace {

using headless::ScriptAction;
using headless::ScriptEvent;

constexpr int kFps = 30;
constexpr double kRunSeconds = 150.0;  // a run is ended and a new one started this often
constexpr double kSampleSeconds = 30.0;

double SoakMinutes() {
  const char* text = std::getenv("RUNNER_SOAK_GAME_MINUTES");
  const double minutes = text != nullptr ? std::atof(text) : 0.0;
  return minutes > 0.0 ? minutes : 3.0;
}

// A random player: something every 0.3 to 1.2 s.
std::vector<ScriptEvent> RandomPlayer(double seconds, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> gap(0.3, 1.2);
  std::uniform_int_distribution<int> what(0, 7);
  std::uniform_real_distribution<float> tilt(-0.6f, 0.6f);
  std::vector<ScriptEvent> events;
  for (double t = 0.5; t < seconds; t += gap(random)) {
    const int pick = what(random);
    ScriptEvent e;
    e.seconds = t;
    e.action = pick < 4   ? static_cast<ScriptAction>(pick)  // the four swipes
               : pick < 6 ? ScriptAction::Tap
               : pick < 7 ? ScriptAction::DoubleTap
                          : ScriptAction::Tilt;
    e.tilt = e.action == ScriptAction::Tilt ? tilt(random) : 0.0f;
    events.push_back(e);
  }
  return events;
}

struct Sample {
  double seconds;
  std::size_t objects;
  std::size_t colliders;
  std::size_t activeComponents;
};

std::size_t ActiveComponents() {
  std::size_t count = 0;
  engine::Object::VisitComponents(false, [&](engine::Component&) {
    ++count;
    return true;
  });
  return count;
}

// Live objects at the start of each run, just after its player was made. The pools grow
// now and then, when a stretch of track needs more of a kind at once than ever before,
// and stand in between; a leak raises the count run after run. So past the first runs
// the count may rise from one run to the next only in a minority of the runs: one object
// left behind by every run makes it rise in all of them.
class PerRunCount {
 public:
  void RunStarted() { counts_.push_back(engine::ObjectRegistry::LiveCount()); }
  std::size_t runs() const { return counts_.size(); }

  void ExpectFlatAfter(std::size_t warmUp) const {
    ASSERT_GT(counts_.size(), warmUp + 1);
    std::size_t rises = 0;
    for (std::size_t i = warmUp + 1; i < counts_.size(); ++i)
      rises += counts_[i] > counts_[i - 1] ? 1 : 0;
    std::string series;
    for (std::size_t count : counts_)
      series += " " + std::to_string(count);
    EXPECT_LT(rises, (counts_.size() - warmUp - 1) / 2)
        << "live objects at each run start:" << series;
  }

 private:
  std::vector<std::size_t> counts_;
};

// A full-screen advert after a run takes the window's focus, and the run that has started
// meanwhile pauses. Once the advert has given the focus back the player taps resume, as a
// player would; the random taps land in the middle of the screen, where it has no button.
void ResumeFromThePauseMenu() {
  const NMenuManager* menus = NMenuManager::Manager;
  auto* pause = menus != nullptr ? dynamic_cast<MenuPause*>(menus->TopMenu()) : nullptr;
  if (pause == nullptr || GameData::IsPaused)
    return;
  if (engine::ui::ButtonEventHandler* resume = pause->ResumeButton.Get())
    resume->Click();  // taken once the menu has slid in
}

// The advert, the menu's slides and the resume countdown take a few seconds; a run that
// stays paused longer is not being played.
constexpr double kLongestPauseSeconds = 10.0;

class PausedStretch {
 public:
  void Frame() {
    current_ = GameData::GameState == GameState::Pause ? current_ + 1 : 0;
    longest_ = std::max(longest_, current_);
  }
  long long Longest() const { return longest_; }

 private:
  long long current_ = 0;
  long long longest_ = 0;
};

// Run after run of seeded random play from a fresh profile with the tutorial done: a run
// that ended (a crash, the revive let go), or one played for `runSeconds`, gives way to the
// next through the menus' way home and their play button.
struct SoakPlan {
  unsigned sessionSeed;
  unsigned inputSeed;
  double seconds;     // of game time at the most
  double runSeconds;  // the longest a run is played
  int runs;           // the most runs
};

void PlaySoak(const SoakPlan& plan, PerRunCount& perRun,
              const std::function<void(long long frame)>& afterFrame) {
  engine::Console::SetEcho(false);
  engine::PlayerPrefs::Reset();
  {
    headless::HeadlessSession session({.framesPerSecond = kFps, .seed = plan.sessionSeed});
    PlayerData::SetCompletedTutorial(true);
    ASSERT_TRUE(session.BootToIdleTrack());
    ASSERT_TRUE(session.StartRun());
    perRun.RunStarted();
    headless::ScriptedInput input(RandomPlayer(plan.seconds, plan.inputSeed), kFps);
    const auto frames = static_cast<long long>(plan.seconds * kFps);
    const auto framesPerRun = static_cast<long long>(plan.runSeconds * kFps);
    PausedStretch paused;
    for (long long frame = 0; frame < frames && static_cast<int>(perRun.runs()) < plan.runs;
         ++frame) {
      input.Apply(frame);
      session.Step();
      headless::HeadlessSession::TurnDownReviveOffer();
      ResumeFromThePauseMenu();
      paused.Frame();
      if (!headless::HeadlessSession::RunGoingOn() || (frame + 1) % framesPerRun == 0) {
        NMenuManager* menus = NMenuManager::Manager;
        ASSERT_NE(menus, nullptr);
        menus->EndGame();
        session.Step();
        ASSERT_TRUE(session.StartRun()) << "run " << perRun.runs() + 1 << " did not start";
        perRun.RunStarted();
      }
      if (afterFrame)
        afterFrame(frame);
    }
    engine::Input::Device().Clear();
    EXPECT_LE(paused.Longest(), static_cast<long long>(kLongestPauseSeconds * kFps))
        << "frames in one pause: the runs are not being played";
  }
  engine::Console::SetEcho(true);
}

TEST(SoakTest, RunAfterRunWithRandomInputNothingCrashesOrGrows) {
  const double seconds = SoakMinutes() * 60.0;
  std::vector<Sample> samples;
  PerRunCount perRun;
  const auto framesPerSample = static_cast<long long>(kSampleSeconds * kFps);
  ASSERT_NO_FATAL_FAILURE(PlaySoak({.sessionSeed = 2026,
                                    .inputSeed = 7,
                                    .seconds = seconds,
                                    .runSeconds = kRunSeconds,
                                    .runs = std::numeric_limits<int>::max()},
                                   perRun, [&](long long frame) {
                                     if ((frame + 1) % framesPerSample == 0) {
                                       samples.push_back({static_cast<double>(frame + 1) / kFps,
                                                          engine::ObjectRegistry::LiveCount(),
                                                          engine::Collider::Active().size(),
                                                          ActiveComponents()});
                                     }
                                   }));
  ASSERT_GE(samples.size(), 4u);
  std::string series;
  for (const Sample& s : samples) {
    series += " " + std::to_string(static_cast<int>(s.seconds)) + "s:" + std::to_string(s.objects) +
              "/" + std::to_string(s.colliders) + "/" + std::to_string(s.activeComponents);
  }
  // What is in use stays flat: no sample of the active components or colliders stands more
  // than half above the highest of the first two runs.
  const auto firstRuns =
      std::min(static_cast<std::size_t>(2 * kRunSeconds / kSampleSeconds), samples.size());
  std::size_t componentsCap = 0;
  std::size_t collidersCap = 0;
  for (std::size_t i = 0; i < firstRuns; ++i) {
    componentsCap = std::max(componentsCap, samples[i].activeComponents);
    collidersCap = std::max(collidersCap, samples[i].colliders);
  }
  for (const Sample& s : samples) {
    EXPECT_LE(s.activeComponents, componentsCap + componentsCap / 2)
        << "active components at " << s.seconds << " s; objects/colliders/components:" << series;
    EXPECT_LE(s.colliders, collidersCap + collidersCap / 2)
        << "colliders at " << s.seconds << " s; objects/colliders/components:" << series;
  }
  // Every live object counts too, idle pooled copies among them, run by run.
  if (perRun.runs() >= 20)
    perRun.ExpectFlatAfter(perRun.runs() / 4);
  RecordProperty("runs", static_cast<int>(perRun.runs()));
  RecordProperty("objects_last", static_cast<int>(samples.back().objects));
}

// Over a hundred short runs, each ended on its own (a crash, the revive let go) or by the
// menus while it still goes on: whatever way a run ends, the next one starts with as many
// live objects.
TEST(SoakTest, RunAfterShortRunTheLiveObjectsStayFlat) {
  constexpr int kRuns = 112;
  constexpr double kShortRunSeconds = 6.0;
  PerRunCount perRun;
  ASSERT_NO_FATAL_FAILURE(PlaySoak({.sessionSeed = 2027,
                                    .inputSeed = 11,
                                    .seconds = kRuns * kShortRunSeconds,
                                    .runSeconds = kShortRunSeconds,
                                    .runs = kRuns},
                                   perRun, {}));
  ASSERT_EQ(perRun.runs(), static_cast<std::size_t>(kRuns));
  perRun.ExpectFlatAfter(12);
}

}  // namespace
