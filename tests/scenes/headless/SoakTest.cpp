// A long stretch of play with seeded random input, run after run: nothing crashes, what is
// in use stays flat, and the pools stop growing once the track has shown them what it needs. The
// length is game time, RUNNER_SOAK_GAME_MINUTES (3 by default; the sanitizer build's test
// preset asks for 30, where a leak or a stray read also fails the run).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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
#include "progress/PlayerData.h"
#include "scenes/headless/HeadlessSession.h"
#include "scenes/headless/ScriptedInput.h"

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

TEST(SoakTest, RunAfterRunWithRandomInputNothingCrashesOrGrows) {
  const double seconds = SoakMinutes() * 60.0;
  engine::Console::SetEcho(false);
  engine::PlayerPrefs::Reset();
  std::vector<Sample> samples;
  int runs = 0;
  {
    headless::HeadlessSession session({.framesPerSecond = kFps, .seed = 2026});
    PlayerData::SetCompletedTutorial(true);
    ASSERT_TRUE(session.BootToIdleTrack());
    ASSERT_TRUE(session.StartRun());
    ++runs;
    headless::ScriptedInput input(RandomPlayer(seconds, 7), kFps);
    const auto frames = static_cast<long long>(seconds * kFps);
    const auto framesPerRun = static_cast<long long>(kRunSeconds * kFps);
    const auto framesPerSample = static_cast<long long>(kSampleSeconds * kFps);
    for (long long frame = 0; frame < frames; ++frame) {
      input.Apply(frame);
      session.Step();
      headless::HeadlessSession::TurnDownReviveOffer();
      // A run that ended, or one played long enough, gives way to the next, through the
      // menus as a player would.
      if (!headless::HeadlessSession::RunGoingOn() || (frame + 1) % framesPerRun == 0) {
        NMenuManager* menus = NMenuManager::Manager;
        ASSERT_NE(menus, nullptr);
        menus->EndGame();
        session.Step();
        ASSERT_TRUE(session.StartRun()) << "run " << runs + 1 << " did not start";
        ++runs;
      }
      if ((frame + 1) % framesPerSample == 0) {
        samples.push_back({static_cast<double>(frame + 1) / kFps,
                           engine::ObjectRegistry::LiveCount(), engine::Collider::Active().size(),
                           ActiveComponents()});
      }
    }
    engine::Input::Device().Clear();
  }
  engine::Console::SetEcho(true);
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
  // Every live object counts too, idle pooled copies among them: the pools grow to the most
  // of each kind a stretch of track has needed at once, so over a long soak the growth
  // must die down (a leak would go on at the pace of the run).
  if (samples.size() >= 20) {
    const std::size_t half = samples.size() / 2;
    const auto rise = [&](std::size_t from, std::size_t to) {
      return static_cast<long long>(samples[to].objects) -
             static_cast<long long>(samples[from].objects);
    };
    EXPECT_LE(rise(half, samples.size() - 1), rise(0, half) / 2)
        << "live objects keep growing; objects/colliders/components:" << series;
  }
  RecordProperty("runs", runs);
  RecordProperty("objects_last", static_cast<int>(samples.back().objects));
}

}  // namespace
