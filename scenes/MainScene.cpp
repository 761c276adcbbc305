// The game scene: the run's machinery (pools, level loaders, car registry, coin pool,
// trash dumper, the run controller and the player), the main camera with its follow and
// the scene's audio, and the menu manager with its screens. Loading it runs the run
// controller's start-up, which lays the idle track behind the main menu.

#include <string>

#include "foundation/pooling/PoolingManager.h"
#include "menus/MenuScreens.h"
#include "menus/NMenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "run/audio/GameAudioScene.h"
#include "run/camera/csSmoothFollow.h"
#include "run/csVellDash.h"
#include "run/environment/KVREnvironmentManager.h"
#include "run/player/GamePlayer.h"
#include "run/player/KVRCharaceBikeManager.h"
#include "run/track/GameCoinManager.h"
#include "run/track/KDTrashDumperManager.h"
#include "run/track/TrackTemplates.h"
#include "run/track/leveldata/TWSegmentLoader.h"
#include "run/track/leveldata/TWTileLoader.h"
#include "scenes/GameScenes.h"

namespace scenes {

namespace {

// A screen and its panel, authored hidden; the menu stack shows it.
template <class T>
T* Screen(engine::Scene& scene, const std::string& name) {
  engine::GameObject* object = scene.CreateGameObject(name);
  T* menu = object->AddComponent<T>();
  engine::GameObject* panel = engine::GameObject::Create(name + "Panel", object);
  panel->SetActive(false);
  menu->Panel = panel;
  return menu;
}

void BuildMenus(engine::Scene& scene) {
  Screen<MenuDailyTask>(scene, "MenuDailyTask");
  Screen<MenuDeath>(scene, "MenuDeath");
  Screen<MenuMain>(scene, "MenuMain");
  Screen<MenuMain2>(scene, "MenuMain2")->RequiresPaintSplat = true;
  Screen<MenuCharacterSelect>(scene, "MenuCharacterSelect");
  Screen<MenuMissions>(scene, "MenuMissions");
  auto* options = Screen<MenuOptions>(scene, "MenuOptions");
  options->RequiresShadowBackground = true;
  options->RequiresAudioFilter = true;
  Screen<MenuPlay>(scene, "MenuPlay");
  Screen<MenuShop>(scene, "MenuShop");
  auto* pause = Screen<MenuPause>(scene, "MenuPause");
  pause->RequiresShadowBackground = true;
  pause->ShouldPlayMusic = false;
  Screen<MenuResurrection>(scene, "MenuResurrection");
  Screen<MenuNotEnoughGems>(scene, "MenuNotEnoughGems");
  Screen<MenuFreeCoinGem>(scene, "MenuFreeCoinGem");
  Screen<MenuMissionsComplete>(scene, "MenuMissionsComplete");
  Screen<MenuHighScore>(scene, "MenuHighScore");
  Screen<MenuMonthlyPopup>(scene, "MenuMonthlyPopup");
  Screen<MenuMysteryCard>(scene, "MenuMysteryCard");
  Screen<MenuMysteryCardPopup>(scene, "MenuMysteryCardPopup");
  Screen<MenuCardCharacterUnlock>(scene, "MenuCardCharacterUnlock");
  Screen<MenuRewardScreen>(scene, "MenuRewardScreen");
  Screen<MenuCarUnlockReward>(scene, "MenuCarUnlockReward");
  engine::GameObject* shadow = scene.CreateGameObject("ShadowBackground");
  engine::GameObject* splat = scene.CreateGameObject("PaintSplat");
  auto* menus = scene.CreateGameObject("NMenuManager")->AddComponent<NMenuManager>();
  menus->ShadowBackgroundObject = shadow;
  menus->PaintSplat = splat;
}

}  // namespace

void BuildMain(engine::Scene& scene) {
  scene.CreateGameObject("Pooling")->AddComponent<PoolingManager>();
  engine::GameObject* loaders = scene.CreateGameObject("Loaders");
  loaders->AddComponent<TWTileLoader>();
  loaders->AddComponent<TWSegmentLoader>();
  scene.CreateGameObject("CharacterBikeManager")->AddComponent<KVRCharaceBikeManager>();
  scene.CreateGameObject("Coins")->AddComponent<GameCoinManager>();
  scene.CreateGameObject("TrashDumper")->AddComponent<KDTrashDumperManager>();
  KVREnvironmentManager::Instance().Initialise();

  engine::GameObject* camera = scene.CreateGameObject("Main Camera");
  camera->SetTag(engine::Camera::kMainCameraTag);
  camera->AddComponent<engine::Camera>();
  camera->AddComponent<csSmoothFollow>();
  GameAudioScene::Build(*camera);

  auto* run = scene.CreateGameObject("Run")->AddComponent<csVellDash>();
  run->Obstacles.LoadFromResources();
  run->PowerupPrefabs.LoadFromResources();
  auto* player = scene.CreateGameObject("Player")->AddComponent<GamePlayer>();
  player->PlayerDeathRocketPrefab = LoadTrackTemplate("Player/DeathRocket");
  player->ShadowPrefab = LoadTrackTemplate("Player/Shadow");
  player->HillSpeedParticlesObject = LoadTrackTemplate("Player/HillSpeedLines");
  run->m_GamePlayer = player;

  BuildMenus(scene);
}

}  // namespace scenes
