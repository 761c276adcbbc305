#pragma once
// A game scene's menus for the menu manager's tests: the 21 screens, each with a panel
// under it, the shared decorations, a message box with all its parts, and the manager,
// woken and started as the game scene would be.

#include <string>
#include <vector>

#include "menus/NMenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "run/csVellDash.h"
#include "services/popups/TWMsgBox.h"
#include "tests/services/popups/MsgBoxParts.h"
#include "tests/support/EngineFixture.h"

namespace menus_testing {

class MenuSceneFixture : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterScene("Menus", [this](engine::Scene&) { Build(); });
    LoadScene("Menus");
    StepFrames(1);
    manager = NMenuManager::Manager;
  }

  template <class T>
  T* AddMenu(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Create(name);
    auto* menu = object->AddComponent<T>();
    engine::GameObject* panel = engine::GameObject::Create(name + "Panel");
    panel->transform().SetParent(&object->transform(), false);
    panel->SetActive(false);  // authored hidden; the stack shows it
    menu->Panel = panel;
    return menu;
  }

  void Build() {
    AddMenu<MenuDailyTask>("MenuDailyTask");
    AddMenu<MenuDeath>("MenuDeath");
    AddMenu<MenuMain>("MenuMain");
    AddMenu<MenuMain2>("MenuMain2")->RequiresPaintSplat = true;
    AddMenu<MenuCharacterSelect>("MenuCharacterSelect");
    AddMenu<MenuMissions>("MenuMissions");
    auto* options = AddMenu<MenuOptions>("MenuOptions");
    options->RequiresShadowBackground = true;
    options->RequiresAudioFilter = true;
    AddMenu<MenuPlay>("MenuPlay");
    AddMenu<MenuShop>("MenuShop");
    auto* pause = AddMenu<MenuPause>("MenuPause");
    pause->RequiresShadowBackground = true;
    pause->ShouldPlayMusic = false;
    AddMenu<MenuResurrection>("MenuResurrection");
    AddMenu<MenuNotEnoughGems>("MenuNotEnoughGems");
    AddMenu<MenuFreeCoinGem>("MenuFreeCoinGem");
    AddMenu<MenuMissionsComplete>("MenuMissionsComplete");
    AddMenu<MenuHighScore>("MenuHighScore");
    AddMenu<MenuMonthlyPopup>("MenuMonthlyPopup");
    AddMenu<MenuMysteryCard>("MenuMysteryCard");
    AddMenu<MenuMysteryCardPopup>("MenuMysteryCardPopup");
    AddMenu<MenuCardCharacterUnlock>("MenuCardCharacterUnlock");
    AddMenu<MenuRewardScreen>("MenuRewardScreen");
    AddMenu<MenuCarUnlockReward>("MenuCarUnlockReward");

    // The run controller as the menus reach it; its start-up and frame stay off here.
    engine::GameObject::Create("Run")->AddComponent<csVellDash>()->SetEnabled(false);
    shadow = engine::GameObject::Create("ShadowBackground");
    splat = engine::GameObject::Create("PaintSplat");
    box = popups_testing::BuildMessageBox();
    auto* menus = engine::GameObject::Create("NMenuManager")->AddComponent<NMenuManager>();
    menus->ShadowBackgroundObject = shadow;
    menus->PaintSplat = splat;
  }

  // The stack by the menus' object names, bottom first.
  std::vector<std::string> StackNames() const {
    std::vector<std::string> names;
    for (IMenu* menu : manager->Stack())
      names.push_back(menu != nullptr ? menu->gameObject().name() : "<gone>");
    return names;
  }

  // Menus whose panel is showing, in the manager's lookup order.
  std::vector<std::string> Showing() const {
    std::vector<std::string> names;
    for (IMenu* menu : engine::Object::FindObjectsOfType<IMenu>()) {
      if (menu->IsPanelShowing())
        names.push_back(menu->gameObject().name());
    }
    return names;
  }

  void PressKey(engine::KeyCode key) {
    engine::Input::Device().TapKey(key);
    StepFrames(1);
  }

  NMenuManager* manager = nullptr;
  TWMsgBox* box = nullptr;
  engine::GameObject* shadow = nullptr;
  engine::GameObject* splat = nullptr;
};

}  // namespace menus_testing
