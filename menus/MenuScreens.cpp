/*
 * Formats a reward's amount, records whether it is gems and shows the screen; hiding the screen
 * brings back the top menu if a manager exists.
 */
#include "menus/MenuScreens.h"

#include "menus/NMenuManager.h"
#include "platform/text/NumberText.h"
#include "progress/GameData.h"

void MenuRewardScreen::CoinsReward(int amount) {
  ShowReward(amount, false);
}

void MenuRewardScreen::GemsReward(int amount) {
  ShowReward(amount, true);
}

void MenuRewardScreen::ShowReward(int amount, bool gems) {
  AmountText = "x" + engine::text::FormatGrouped(amount);
  ShowsGems = gems;
  Show();
}

void MenuRewardScreen::Hide() {
  IMenu::Hide();
  if (NMenuManager* manager = NMenuManager::Manager)
    manager->ShowTopMenu();
}
