#pragma once
// The global coin settings: the curve height, length and coins per set that every coin
// set and curve lays its coins by. A change is stored and announced at once.

#include "editor/kit/REGUIFloatWidget.h"
#include "editor/windows/BaseWindow.h"

namespace DazIvoz {

class GlobalCoinSettingsWindow final : public BaseWindow {
 public:
  GlobalCoinSettingsWindow();

 private:
  void _DrawWindow(int id) override;

  REGUIFloatWidget m_CoinHeightCurve;
  REGUIFloatWidget m_CoinLength;
  REGUIFloatWidget m_CoinsPerSet;
};

}  // namespace DazIvoz
