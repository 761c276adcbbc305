#pragma once
// A menu manager that writes down what the run asks of it, in order, so a test can see
// which screens a crash and a run end open. Each entry is the operation's name with its
// argument, e.g. "OnDeathMenuShow(0)".

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "shared/seams/menus/IMenuManager.h"

namespace runtest {

class RecordingMenus : public IMenuManager {
 public:
  std::vector<std::string> calls;
  // Runs when the first result screen is asked for: what the profile holds by then.
  std::function<void()> onResultScreen;

  int Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }

  void OpenResurrectionMenu() override { calls.emplace_back("OpenResurrectionMenu"); }
  void OpenResurrectionWhiteBack() override { calls.emplace_back("OpenResurrectionWhiteBack"); }
  void CloseResurrectionWhiteBack() override { calls.emplace_back("CloseResurrectionWhiteBack"); }
  void OnResurrectionUsed() override { calls.emplace_back("OnResurrectionUsed"); }
  void UpdateCoinDisplay() override { calls.emplace_back("UpdateCoinDisplay"); }
  void ShowDeathRocketTilt() override { calls.emplace_back("ShowDeathRocketTilt"); }
  void HideDeathRocketTilt() override { calls.emplace_back("HideDeathRocketTilt"); }
  void DisplayMissionCompleteMenu(bool box) override { Result("DisplayMissionCompleteMenu", box); }
  void DisplayMenuHighScore(bool box) override { Result("DisplayMenuHighScore", box); }
  void OnDeathMenuShow(bool box) override { Result("OnDeathMenuShow", box); }
  using IMenuManager::DisplayMenuMysteryCard;
  void DisplayMenuMysteryCard(bool shown) override {
    calls.push_back(std::string("DisplayMenuMysteryCard(") + (shown ? "1" : "0") + ")");
  }
  void DealOwedMysteryCard() override { calls.emplace_back("DealOwedMysteryCard"); }
  void DisplayMenuCardCharacterUnlock(Tokens::TokenType type) override {
    calls.push_back("DisplayMenuCardCharacterUnlock(" + std::to_string(static_cast<int>(type)) +
                    ")");
  }

 private:
  void Result(const char* name, bool box) {
    if (onResultScreen)
      onResultScreen();
    calls.push_back(std::string(name) + "(" + (box ? "1" : "0") + ")");
  }
};

}  // namespace runtest
