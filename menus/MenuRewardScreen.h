#pragma once
// "x" and the amount with a coin or a gem icon, shown outside the stack; hiding it shows
// the top menu again.

#include <string>

#include "menus/IMenu.h"
#include "platform/core/Handle.h"
#include "platform/ui/TextMesh2D.h"

class MenuRewardScreen : public IMenu {
 public:
  void CoinsReward(int amount);
  void GemsReward(int amount);
  void Hide() override;

  engine::Handle<engine::GameObject> coin, gem;
  engine::Handle<engine::TextMesh2D> valueText;
  std::string AmountText;
  bool ShowsGems = false;

 private:
  void ShowReward(int amount, bool gems);
};
