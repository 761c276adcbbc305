// The game as a player sees it in the window: the main menu, a run, a crash and a glide,
// and the garage's cars and wing sets side by side. Each view is saved under
// screenshots/ (look at them); the main menu and the run are also written to
// docs/screenshots for the README, so that it shows the game as it is. A run's frame
// stays within the renderer's budget of draw calls and triangles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "menus/NMenuManager.h"
#include "platform/display/sdl/GlSceneRenderer.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/templates/TemplateStore.h"
#include "run/csVellDash.h"
#include "run/environment/SkyMaterial.h"
#include "run/player/GamePlayer.h"
#include "run/player/KVRCharaceBikeManager.h"
#include "run/powerups/BoostInvincible.h"
#include "run/track/KDSegmentManager.h"
#include "scenes/GameScenes.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "tests/platform/display/sdl/WindowFixture.h"
#include "tests/scenes/GameSceneFixture.h"

namespace {

using engine::Vector3;

// What one frame of a run may cost the window: draw calls and triangles.
constexpr int kDrawCallBudget = 400;
constexpr int kTriangleBudget = 50000;

class GameWindowTest : public engine::testing::GameSceneFixtureOn<engine::testing::WindowFixture> {
 protected:
  void StartRun() {
    ASSERT_NE(NMenuManager::Manager, nullptr);
    NMenuManager::Manager->PlayGame();
    StepFrames(1);
    ASSERT_EQ(GameData::GameState, GameState::Playing);
  }

  // The boost's shield would hide the car in a screenshot.
  static void HideShield() {
    GameData::IsInvincible = false;
    if (auto* boost = engine::Object::FindObjectOfType<BoostInvincible>())
      if (engine::GameObject* shield = boost->invincibilityShield.Get())
        shield->SetActive(false);
  }

  bool Dead() const { return player->currentPlayerState == PlayerState::Dead; }

  // The frame now, saved under its name; with `readme`, also for the README.
  engine::Texture Shot(const std::string& name, bool readme = false) {
    engine::Texture frame = Frame();
    Save(frame, name);
    if (readme) {
      const std::filesystem::path folder(RUNNER_README_SCREENSHOTS);
      std::filesystem::create_directories(folder);
      const std::vector<std::uint8_t> png = frame.EncodeToPNG();
      std::ofstream out(folder / (name + ".png"), std::ios::binary);
      out.write(reinterpret_cast<const char*>(png.data()),
                static_cast<std::streamsize>(png.size()));
      EXPECT_TRUE(out.good()) << "could not write the README's " << name;
    }
    return frame;
  }
};

TEST_F(GameWindowTest, TheMainMenuAndARunWithinTheDrawBudget) {
  ASSERT_NO_FATAL_FAILURE(BootGameScene());
  StepFrames(7 * 60);  // past the loading bar and the buttons' slide
  Shot("main_menu", true);

  ASSERT_NO_FATAL_FAILURE(StartRun());
  GameData::IsInvincible = true;  // the run goes on through whatever stands in the lane
  StepFrames(7 * 60);
  ASSERT_FALSE(Dead());
  HideShield();
  Shot("run", true);
  const auto& stats = window().sceneStats();
  RecordProperty("draw_calls", stats.objects);
  RecordProperty("triangles", stats.triangles);
  std::cout << "a run's frame: " << stats.objects << " draw calls, " << stats.triangles
            << " triangles, " << stats.materialGroups << " materials\n";
  EXPECT_LE(stats.objects, kDrawCallBudget);
  EXPECT_LE(stats.triangles, kTriangleBudget);
}

TEST_F(GameWindowTest, ACrashAndAGlide) {
  ASSERT_NO_FATAL_FAILURE(BootGameScene());
  ASSERT_NO_FATAL_FAILURE(StartRun());
  ASSERT_TRUE(StepUntil([&] { return Dead(); }, 60 * 60)) << "no crash in a minute";
  StepFrames(20);
  Shot("crash");

  // The next run starts with the mega ramp into a glide; the boost carries the car
  // through whatever stands in its lane until then.
  KDSegmentManager::timeSinceGlider = KDSegmentManager::TimeBetweenGlides + 1.0f;
  csVellDash::Instance()->EndGame();
  GameData::GameState = GameState::MainMenu;
  StepFrames(2);
  ASSERT_NO_FATAL_FAILURE(StartRun());
  ASSERT_TRUE(StepUntil(
      [&] {
        GameData::IsInvincible = true;
        return player->currentPlayerState == PlayerState::Flying || Dead();
      },
      60 * 60))
      << "no glide in a minute";
  ASSERT_FALSE(Dead());
  HideShield();
  for (int frame = 0; frame < 90; ++frame) {
    StepFrames(1);
    if (frame % 6 == 0)
      player->OnTapReceived(nullptr, engine::Touch{});
  }
  Shot("glide");
  // From up there the most of the street is in view.
  EXPECT_LE(window().sceneStats().objects, kDrawCallBudget);
  EXPECT_LE(window().sceneStats().triangles, kTriangleBudget);
  std::cout << "a glide's frame: " << window().sceneStats().objects << " draw calls, "
            << window().sceneStats().triangles << " triangles\n";
}

// The garage's models in rows under the game's light, turned as the garage shows them.
class GarageWindowTest : public GameWindowTest {
 protected:
  // An empty stage with a camera.
  void Stage() {
    engine::Scene& scene = LoadEmptyScene();
    engine::GameObject* eye = scene.CreateGameObject("Main Camera");
    eye->SetTag(engine::Camera::kMainCameraTag);
    camera = eye->AddComponent<engine::Camera>();
    camera->fieldOfView = 30.0f;
  }

  engine::GameObject* Place(const char* path, Vector3 at) {
    const engine::ObjectTemplate* t = engine::TemplateStore::Load(path);
    EXPECT_NE(t, nullptr) << path;
    if (t == nullptr)
      return nullptr;
    engine::GameObject* go = t->Instantiate(at, {});
    go->transform().SetEulerAngles({0.0f, 150.0f, 0.0f});
    return go;
  }

  // The templates at the paths in rows of `columns`, centred across x, a row every `dz`.
  void Rows(const std::vector<std::string>& paths, int columns, float dx, float dz, float y = 0.0f,
            float yaw = 0.0f) {
    int i = 0;
    for (const std::string& path : paths) {
      const float x =
          (static_cast<float>(i % columns) - (static_cast<float>(columns) - 1) / 2) * dx;
      if (engine::GameObject* go =
              Place(path.c_str(), {x, y, static_cast<float>(i / columns) * dz}))
        go->transform().SetEulerAngles({0.0f, yaw, 0.0f});
      ++i;
    }
  }

  // The stage seen from `from` towards `at`, saved under the name.
  void Show(Vector3 from, Vector3 at, const std::string& name) {
    camera->transform().SetPosition(from);
    camera->transform().LookAt(at);
    StepFrames(1);
    Shot(name);
  }

  engine::Camera* camera = nullptr;
};

TEST_F(GarageWindowTest, TheEightCarsAndTheFiveWingSetsSideBySide) {
  Stage();
  Rows({std::begin(KVRBikeCharacterPrefabPaths::kCharacters),
        std::end(KVRBikeCharacterPrefabPaths::kCharacters)},
       2, 2.0f, -2.2f, 0.0f, 150.0f);
  Show({0.0f, 9.0f, 8.5f}, {0.0f, 0.0f, -3.3f}, "garage_cars");

  Stage();
  int i = 0;
  for (const char* path : KVRBikeCharacterPrefabPaths::kBikes) {
    const Vector3 at(0.0f, 0.0f, static_cast<float>(i) * -2.6f);
    Place(KVRBikeCharacterPrefabPaths::kCharacters[0], at);
    Place(path, at);
    ++i;
  }
  Show({10.0f, 11.0f, 8.0f}, {0.0f, 0.0f, -5.2f}, "garage_wings");
}

// Every kind of obstacle once (the plain colour of each bus), in rows across the road
// the car would see them from.
TEST_F(GarageWindowTest, TheObstaclesSideBySide) {
  Stage();
  const char* const fields[] = {"SceneryBus",
                                "SceneryBusBendy",
                                "ScenerySafeBusRed",
                                "SceneryBusMini",
                                "SceneryTaxi",
                                "SceneryTrafficCalmingMid",
                                "SceneryRoadWorks",
                                "SceneryFence",
                                "SceneryFenceJump",
                                "SceneryFenceDuck",
                                "ArrowDuck",
                                "SceneryRoadSign",
                                "SceneryPipe",
                                "SceneryRamp",
                                "SpringPlatform",
                                "GrindSection",
                                "SceneryBollard",
                                "SceneryBanana",
                                "SceneryCoffeDead",
                                "SceneryPipeChock",
                                "SceneryTrex",
                                "SceneryFatMan",
                                "SceneryAmericanFootballer",
                                "SceneryCoffeeWaving",
                                "SceneryBurger"};
  std::vector<std::string> paths;
  for (const char* field : fields)
    paths.push_back(std::string("Obstacles/") + field);
  Rows(paths, 5, 2.2f, 9.0f);
  Show({2.0f, 9.0f, -16.0f}, {0.0f, 0.0f, 14.0f}, "obstacles");
}

// The pick-ups and the player's extras in a row, as big as the car meets them.
TEST_F(GarageWindowTest, ThePickUpsAndExtrasSideBySide) {
  Stage();
  const char* const paths[] = {"Powerups/Coin",
                               "Powerups/MagnetPrefab",
                               "Powerups/ScoreMultiplierPrefab",
                               "Powerups/MonthlyCollectable",
                               "Powerups/MysteryBox",
                               "Powerups/DoubleJump",
                               "Powerups/ChristmasPresent",
                               "Powerups/Helmet",
                               "Powerups/MagnetHelmet",
                               "Powerups/Jetpack",
                               "Powerups/Letter",
                               "Player/Shadow"};
  Rows({std::begin(paths), std::end(paths)}, 4, 1.1f, 1.2f, 0.5f);
  const engine::ObjectTemplate* rocket = engine::TemplateStore::Load("Player/DeathRocket");
  ASSERT_NE(rocket, nullptr);
  rocket->Instantiate(Vector3(0.0f, 0.5f, 6.0f), {});
  Show({0.0f, 7.0f, -12.0f}, {0.0f, 0.3f, 2.8f}, "pickups");
}

// A street of the city's cells one after another: the road's markings, kerbs and
// buildings, a crossroad, a bridge and a broken one, seen as the chase camera sees them.
TEST_F(GarageWindowTest, AStreetOfTheCitysCells) {
  Stage();
  const char* const cells[] = {"Env/NewYork/KVR_Tile_Straight",
                               "Env/NewYork/KVR_Tile_Crossroad",
                               "Env/NewYork/Bridges/KVR_Tile_Bridge",
                               "Env/NewYork/Bridges/KVR_Tile_Broke_Bridge_Left",
                               "Env/NewYork/Underpass/KVR_Tile_Underpass",
                               "Env/NewYork/KVR_Tile_Hill"};
  Rows({std::begin(cells), std::end(cells)}, 1, 0.0f, 40.0f);
  engine::RenderSettings::skybox = LoadSkyMaterial();
  Show({0.0f, 9.0f, 60.0f}, {0.0f, 0.0f, 150.0f}, "street");
}

}  // namespace
