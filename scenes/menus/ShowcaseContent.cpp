#include "scenes/menus/ShowcaseContent.h"

#include <memory>
#include <string>

#include "menus/MenuCardCharacterUnlock.h"
#include "menus/MenuShowcase.h"
#include "platform/animation/Animation.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "scenes/menus/MenuBuildKit.h"
#include "scenes/menus/ModelWindowContent.h"

namespace scenes {

namespace {

using namespace kit;

constexpr engine::Color kTap{0.0f, 0.0f, 0.0f, 0.01f};
constexpr engine::Color kCard{0.22f, 0.28f, 0.50f, 1.0f};
constexpr engine::Color kRays{0.95f, 0.80f, 0.30f, 1.0f};
constexpr ModelWindow kWindow{kWidth * 0.5f, kHeight * 0.55f, kWidth - 100.0f, 420.0f};
// A car with its wing set, grown to 0.7: the widest set fits the window as it stands.
constexpr float kVehicleUnitsHigh = 5.2f;
// One car or wing set at its own size.
constexpr float kSingleUnitsHigh = 7.0f;

// A full-screen card with the window for the models, the holder on `stage` units and a
// tap anywhere to go on.
template <class T>
T* Showcase(engine::GameObject* root, const std::string& name, const std::string& title,
            float unitsHigh, float holderX, float holderY) {
  auto* menu = Menu<T>(root, name, title, false);
  menu->RequiresPaintSplat = true;
  engine::GameObject* panel = PanelOf(*menu);
  BackdropAround(panel, kWindow);
  engine::GameObject* holder = Place("CharacterHolder", panel, holderX, holderY);
  menu->CharacterHolder = holder;
  menu->ModelStage = StageBehind(holder, kWindow, unitsHigh, kCard);
  Text("Tap", panel, kWidth * 0.5f, 200.0f, "Tap to continue", 0.8f);
  // Last, so a tap anywhere lands on it.
  auto* tap = Block("TapToContinue", panel, kWidth * 0.5f, kHeight * 0.5f, kWidth, kHeight, kTap);
  menu->TapToContinue = tap->gameObject().AddComponent<engine::ui::ButtonEventHandler>();
  return menu;
}

// Eight rays behind the model, where it stays left of its holder, with the clips the
// showcase plays.
engine::GameObject* Starburst(MenuModelStage& stage) {
  engine::GameObject* burst =
      engine::GameObject::Create("Starburst", &stage.Models()->gameObject());
  burst->transform().SetLocalPosition(MenuShowcaseBase::kEntryOffset +
                                      engine::Vector3{0.0f, 0.55f, 0.8f});
  auto material = std::make_shared<engine::Material>("Starburst");
  material->SetColor(kRays);
  auto mesh = engine::Mesh::Box({0.12f, 2.6f, 0.01f}, "StarburstRay");
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* ray = engine::GameObject::Create("Ray", burst);
    ray->transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f * static_cast<float>(i)});
    ray->AddComponent<engine::MeshFilter>(mesh);
    ray->AddComponent<engine::MeshRenderer>(material);
  }
  auto* animation = burst->AddComponent<engine::Animation>();
  animation->playAutomatically = false;
  animation->AddClip({MenuCardCharacterUnlock::kStartClip, 0.5f, engine::WrapMode::Once});
  animation->AddClip({MenuCardCharacterUnlock::kSpinClip, 2.0f, engine::WrapMode::Loop});
  return burst;
}

}  // namespace

void BuildShowcases(engine::GameObject* root) {
  // The car stands on its holder with its wings above it: the holder sits low in the
  // window so the two are in its middle.
  const float vehicleY = kWindow.y - 80.0f;
  auto* car = Showcase<MenuCarUnlockReward>(root, "MenuCarUnlockReward", "New Car!",
                                            kVehicleUnitsHigh, kWindow.x, vehicleY);
  car->CarName = Text("CarName", PanelOf(*car), kWidth * 0.5f, kHeight * 0.34f, "", 1.2f);
  auto* best = Showcase<MenuHighScore>(root, "MenuHighScore", "New High Score!", kVehicleUnitsHigh,
                                       kWindow.x, vehicleY);
  best->HighScore = Text("HighScore", PanelOf(*best), kWidth * 0.5f, kHeight * 0.34f, "", 1.4f);

  // The model stays where it comes in, one stage unit left of its holder: the holder
  // stands that far right of the window's middle.
  auto* card = Showcase<MenuCardCharacterUnlock>(
      root, "MenuCardCharacterUnlock", "Unlocked!", kSingleUnitsHigh,
      kWindow.x + kHeight / kSingleUnitsHigh, kWindow.y - 90.0f);
  card->CharacterTitle = Text("CharacterTitle", PanelOf(*card), kWidth * 0.5f, kHeight * 0.34f,
                              "A set complete", 1.0f);
  card->characterToShow = 3;
  card->Starburst = Starburst(*card->ModelStage.Get());
}

}  // namespace scenes
