/*
 * Fills in the reward overlay and shows it. Both public entry points meet in ShowReward, which
 * sets the icon and the amount before it calls Show(), and Hide() resets the icons and hands over
 * to the top menu.
 */
#include "menus/MenuRewardScreen.h"

#include <string>

#include "foundation/logging/EditorDebug.h"
#include "menus/NMenuManager.h"
#include "platform/text/NumberText.h"
#include "shared/progress/GameData.h"

void MenuRewardScreen::CoinsReward(int amount) {
  ShowReward(amount, false);
}

void MenuRewardScreen::GemsReward(int amount) {
  ShowReward(amount, true);
}

void MenuRewardScreen::ShowReward(int amount, bool gems) {
  TWUtils::EditorDebug::Log(std::string("MenuRewardScreen: Reward user: ") +
                            (gems ? "gems" : "coins") + " - " + std::to_string(amount));
  AmountText = "x" + engine::text::FormatGrouped(amount);
  ShowsGems = gems;
  // Only the matching icon is switched on and the other is not switched off, so this relies on
  // Hide() having cleared both after the previous reward.
  if (engine::GameObject* icon = (gems ? gem : coin).Get())
    icon->SetActive(true);
  if (engine::TextMesh2D* text = valueText.Get())
    text->SetText(AmountText);
  // The overlay stands over the top menu outside the stack; its own close button ends it.
  HoldInputWhileShown(BackWhileShown::Nothing);
  Show();
}

void MenuRewardScreen::Hide() {
  IMenu::Hide();
  for (const auto& icon : {coin, gem}) {
    if (engine::GameObject* go = icon.Get())
      go->SetActive(false);
  }
  if (NMenuManager* manager = NMenuManager::Manager)
    manager->ShowTopMenu();
}
