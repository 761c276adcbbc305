// The game scene: the services' start-up, the run's machinery (pools, level loaders, car
// registry, coin pool, trash dumper, the run controller and the player), the main camera
// with its follow, the scene's audio and its low-pass filter, and the menus
// (scenes/menus). Loading it runs the run controller's start-up, which lays the idle
// track behind the main menu.

#include <string>

#include "foundation/pooling/PoolingManager.h"
#include "menus/NMenuManager.h"
#include "menuservices/startup/PluginInitializer.h"
#include "platform/audio/AudioLowPassFilter.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "run/animation/AnimationSpeedController.h"
#include "run/audio/GameAudioScene.h"
#include "run/camera/GameCamera.h"
#include "run/camera/csSmoothFollow.h"
#include "run/csVellDash.h"
#include "run/daily/DailyTaskManager.h"
#include "run/environment/KVREnvironmentManager.h"
#include "run/environment/SkyMaterial.h"
#include "run/input/InputManager.h"
#include "run/player/GamePlayer.h"
#include "run/player/KVRCharaceBikeManager.h"
#include "run/powerups/BoostHelicopter.h"
#include "run/powerups/BoostInvincible.h"
#include "run/track/Clouds.h"
#include "run/track/GameCoinManager.h"
#include "run/track/KDTrashDumperManager.h"
#include "run/track/TrackTemplates.h"
#include "run/track/leveldata/TWSegmentLoader.h"
#include "run/track/leveldata/TWTileLoader.h"
#include "runmenus/DailyWordShown.h"
#include "scenes/GameScenes.h"
#include "scenes/RunEffects.h"
#include "scenes/menus/MenuSceneContent.h"

namespace scenes {

void BuildMain(engine::Scene& scene) {
  // The platform services, once per process, and the profile made durable whenever the
  // game goes away, comes back or quits (it also starts the reminders).
  scene.CreateGameObject("PluginInitializer")->AddComponent<PluginInitializer>();
  // First, so a frame's swipes reach the player before the run controller steps it.
  scene.CreateGameObject("Input")->AddComponent<InputManager>();
  scene.CreateGameObject("Pooling")->AddComponent<PoolingManager>();
  engine::GameObject* loaders = scene.CreateGameObject("Loaders");
  loaders->AddComponent<TWTileLoader>();
  loaders->AddComponent<TWSegmentLoader>();
  scene.CreateGameObject("CharacterBikeManager")->AddComponent<KVRCharaceBikeManager>();
  scene.CreateGameObject("Coins")->AddComponent<GameCoinManager>();
  scene.CreateGameObject("TrashDumper")->AddComponent<KDTrashDumperManager>();
  scene.CreateGameObject("Clouds")->AddComponent<Clouds>()->CloudObjects = {
      LoadTrackTemplate("Scenery/Cloud")};
  scene.CreateGameObject("AnimationSpeed")->AddComponent<AnimationSpeedController>();
  KVREnvironmentManager::Instance().Initialise();

  engine::GameObject* camera = scene.CreateGameObject("Main Camera");
  camera->SetTag(engine::Camera::kMainCameraTag);
  // The menus' camera poses keep the field of view that a run leaves (its view on the
  // ground), so the scene starts with that view too: the main menu frames its car the
  // same before the first run as after every later one.
  camera->AddComponent<engine::Camera>()->fieldOfView = GameCamera::runningFOV;
  camera->AddComponent<csSmoothFollow>();
  GameAudioScene::Build(*camera);

  auto* run = scene.CreateGameObject("Run")->AddComponent<csVellDash>();
  run->Obstacles.LoadFromResources();
  run->PowerupPrefabs.LoadFromResources();
  run->HollywoodPack.SkyboxMaterial = LoadSkyMaterial();
  auto* player = scene.CreateGameObject("Player")->AddComponent<GamePlayer>();
  player->PlayerDeathRocketPrefab = LoadTrackTemplate("Player/DeathRocket");
  player->ShadowPrefab = LoadTrackTemplate("Player/Shadow");
  player->HillSpeedParticlesObject = LoadTrackTemplate("Player/HillSpeedLines");
  run->m_GamePlayer = player;
  player->PlayerHelmetPrefab = LoadTrackTemplate("Powerups/Helmet");
  player->MagnetHelmetPrefab = LoadTrackTemplate("Powerups/MagnetHelmet");
  BuildRunEffects(scene, *player);
  auto* boosts = scene.CreateGameObject("Boosts");
  auto* helicopter = boosts->AddComponent<BoostHelicopter>();
  helicopter->HelicopterPrefab = LoadTrackTemplate("Player/Chopper");
  player->boostHelicopter = helicopter;
  auto* invincible = boosts->AddComponent<BoostInvincible>();
  invincible->gamePlayer = player;
  invincible->invincibilityShieldPrefab = LoadTrackTemplate("Powerups/Shield");
  auto* daily = scene.CreateGameObject("DailyTaskManager")->AddComponent<DailyTaskManager>();
  daily->letterTemplate = LoadTrackTemplate("Powerups/Letter");
  // The in-run menus read the daily word through their own hook.
  DailyWordShown::Word = [] {
    return DailyTaskManager::Manager != nullptr ? DailyTaskManager::Manager->GetCurrentWord()
                                                : std::string();
  };
  DailyWordShown::Progress = [] {
    return DailyTaskManager::Manager != nullptr ? DailyTaskManager::Manager->GetCurrentProgress()
                                                : std::string();
  };
  DailyWordShown::DaysCompleted = [] {
    return DailyTaskManager::Manager != nullptr ? DailyTaskManager::Manager->GetDaysCompleted() : 0;
  };

  engine::GameObject* menus = BuildMenus(scene);
  // The menus that ask for it muffle what the camera hears, music and effects alike.
  auto* muffle = camera->AddComponent<engine::AudioLowPassFilter>();
  muffle->SetEnabled(false);
  if (auto* manager = menus->GetComponentInChildren<NMenuManager>(true))
    manager->lowPassFilter = muffle;
}

}  // namespace scenes
