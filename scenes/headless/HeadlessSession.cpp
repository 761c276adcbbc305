#include "scenes/headless/HeadlessSession.h"

#include <memory>

#include "menus/NMenuManager.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/WallClock.h"
#include "platform/net/Http.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/HttpTransport.h"
#include "run/csVellDash.h"
#include "run/player/GamePlayer.h"
#include "runmenus/MenuResurrection.h"
#include "scenes/GameScenes.h"
#include "shared/progress/GameData.h"

namespace headless {

namespace {

// Answers every request at once with a network failure: a headless run neither waits on
// nor depends on a server, and takes the offline path the game has for a phone without
// a connection.
class OfflineTransport final : public engine::HttpTransport {
 public:
  void Start(std::shared_ptr<engine::HttpOperation> operation) override {
    operation->Resolve(engine::HttpResponse::NetworkFailure("offline: headless play"));
  }
};

}  // namespace

HeadlessSession::HeadlessSession(SessionOptions options)
    : frameSeconds_(1.0f /
                    static_cast<float>(options.framesPerSecond > 0 ? options.framesPerSecond : 60)),
      frameSpan_(engine::TimeSpan::kTicksPerSecond /
                 (options.framesPerSecond > 0 ? options.framesPerSecond : 60)) {
  engine::Random::InitState(options.seed);
  engine::WallClock::SetFixed(options.clock);
  engine::Http::SetTransport(std::make_shared<OfflineTransport>());
  engine_ = &engine::Engine::Create();
  scenes::RegisterGameScenes();
}

HeadlessSession::~HeadlessSession() {
  engine::Engine::Shutdown();
  engine::Http::SetTransport(nullptr);
  engine::WallClock::UseSystemClock();
}

bool HeadlessSession::IdleTrackReady() {
  const engine::Scene* active = engine::SceneManager::GetActiveScene();
  const csVellDash* run = csVellDash::Instance();
  return active != nullptr && active->name() == scenes::kMain && run != nullptr &&
         !run->m_cells.empty();
}

bool HeadlessSession::RunGoingOn() {
  return GameData::GameState == GameState::Playing || GameData::GameState == GameState::Pause;
}

bool HeadlessSession::TurnDownReviveOffer() {
  const csVellDash* run = csVellDash::Instance();
  GamePlayer* player = run != nullptr ? run->m_GamePlayer.Get() : nullptr;
  if (player == nullptr || !player->m_IsInResurrectionMenu) {
    return false;
  }
  // The offer's own way out: its clock stops and it leaves the stack before the run ends.
  // Ending the run under it would leave the clock running, and when it ran out it would
  // pop a screen of whatever came next.
  const NMenuManager* menus = NMenuManager::Manager;
  if (menus == nullptr || menus->m_MenuResurrection == nullptr) {
    player->SendToDeathMenu();  // a scene without the menus has no offer to close
    return true;
  }
  MenuResurrection& offer = *menus->m_MenuResurrection;
  if (!offer.m_Showing) {
    return false;
  }
  offer.BackButtonOnClick();
  return true;
}

bool HeadlessSession::StepUntil(bool (*ready)(), int maxFrames) {
  for (int i = 0; i < maxFrames && !engine_->HasQuit(); ++i) {
    if (ready()) {
      return true;
    }
    Step();
  }
  return ready();
}

bool HeadlessSession::BootToIdleTrack(int maxFrames) {
  engine_->LoadScene(scenes::kBoot);
  return StepUntil(&IdleTrackReady, maxFrames);
}

bool HeadlessSession::LoadMainDirectly(int maxFrames) {
  engine_->LoadScene(scenes::kMain);
  return StepUntil(&IdleTrackReady, maxFrames);
}

bool HeadlessSession::StartRun() {
  if (!IdleTrackReady()) {
    return false;
  }
  if (NMenuManager* menus = NMenuManager::Manager) {
    menus->PlayGame();
  } else {
    csVellDash::Instance()->StartNewGame();
  }
  return GameData::GameState == GameState::Playing;
}

void HeadlessSession::Step() {
  engine_->Step(frameSeconds_);
  engine::WallClock::Advance(frameSpan_);
  ++frames_;
}

}  // namespace headless
