#include "menus/MenuScreens.h"

#include "menus/NMenuManager.h"
#include "platform/text/NumberText.h"
#include "progress/GameData.h"

void MenuPause::Show() {
  IMenu::Show();
  GameData::GameState = GameState::Pause;
}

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

void MenuPlay::UpdateCoinDisplay() {
  CoinText = engine::text::FormatGrouped(GameData::CoinsCollectedOnRun);
  if (engine::TextMesh2D* label = CoinLabel.Get())
    label->SetText(CoinText);
}

void MenuPlay::UpdateMultiplier() {
  MultiplierText = "x" + std::to_string(GameData::ScoreMultiplier());
  if (engine::TextMesh2D* label = MultiplierLabel.Get())
    label->SetText(MultiplierText);
}

void MenuPlay::ShowNotification(const std::string& title, const std::string& message) {
  Notifications.push_back({title, message});
}

void MenuPlay::UpdateGliderDisplay(PlayerState /*currentState*/, float timeRemaining) {
  GliderTimeRemaining = timeRemaining;
}

void MenuPlay::ShowPause() {
  StartingConsumablesShowing = false;
  PauseButtonShowing = true;
}
