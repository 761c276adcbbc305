/*
 * Starts the background load of the game scene along with the services that run beside it, then
 * mirrors the load's progress on a bar. Load stores the operation in op, which is the only link to
 * Update: until it is set, each frame leaves the bar alone.
 */
#include "scenes/loading/LoadGame.h"

#include <string>

#include "foundation/logging/EditorDebug.h"
#include "menuservices/ads/Ads.h"
#include "menuservices/houseads/TWHouseAdManager.h"
#include "platform/app/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "services/analytics/FireBaseController.h"

void LoadGame::Start() {
  engine::Time::SetTargetFrameRate(kTargetFrameRate);
  TWUtils::EditorDebug::Log("LoadGame: target frame rate " + std::to_string(kTargetFrameRate));
  StartCoroutine(Load(engine::Handle<LoadGame>(this)));
  Ads::OnLoad();
  if (TWHouseAdManager* houseAds = TWHouseAdManager::Instance())
    houseAds->Create();
  if (FireBaseController* analytics = FireBaseController::Instance())
    analytics->Create();
}

engine::Routine LoadGame::Load(engine::Handle<LoadGame> self) {
  engine::Application::SetBackgroundLoadingPriority(engine::ThreadPriority::High);
  std::shared_ptr<engine::AsyncOperation> operation =
      engine::SceneManager::LoadSceneAsync(kGameScene);
  // Stored before the null check, so a load that could not start leaves op empty and Update has
  // nothing to draw.
  self->op = operation;
  if (!operation) {
    // The scene manager has said why; the boot scene keeps showing its bar.
    co_return;
  }
  TWUtils::EditorDebug::Log(std::string("LoadGame: loading scene \"") + kGameScene +
                            "\" in the background");
  co_await operation;
}

void LoadGame::Update() {
  // No operation, no progress to show: the bar stays as it is.
  engine::ClippedSprite2D* bar = loadingBar.Get();
  if (!op || bar == nullptr)
    return;
  // Clips to a share of the width: progress 0.5 shows a quarter of the bar, and 1.0 shows half.
  bar->SetClipRect(engine::Rect{0.0f, 0.0f, op->progress() * 0.5f, 1.0f});
}
