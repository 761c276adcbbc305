/*
 * Draws three number fields that start from the stored coin settings, and compares what they
 * return with RESettings on each draw, storing all three together as soon as one differs.
 */
#include "editor/windows/GlobalCoinSettingsWindow.h"

#include "editor/kit/RESettings.h"
#include "platform/device/Device.h"

namespace DazIvoz {

namespace {

engine::gui::Rect CoinWindowRect() {
  const float w = static_cast<float>(engine::Device::ScreenWidth());
  const float h = static_cast<float>(engine::Device::ScreenHeight());
  return {w / 2 - RESettings::CoinDialogWidth / 2.0f, h / 2 - RESettings::DialogHeight / 2.0f,
          static_cast<float>(RESettings::CoinDialogWidth),
          static_cast<float>(RESettings::DialogHeight)};
}

}  // namespace

GlobalCoinSettingsWindow::GlobalCoinSettingsWindow()
    : BaseWindow("Global Coin Settings", CoinWindowRect(), {0, 0, 175, 28}),
      m_CoinHeightCurve("Curve Height", RESettings::CoinHeightCurve),
      m_CoinLength("Length", RESettings::CoinLength),
      m_CoinsPerSet("Coins Per Set", static_cast<float>(RESettings::CoinNumberPerSpawn)) {}

void GlobalCoinSettingsWindow::_DrawWindow(int id) {
  BaseWindow::_DrawWindow(id);
  const float height = m_CoinHeightCurve.OnDraw();
  const float length = m_CoinLength.OnDraw();
  // The cast drops the fraction, so 4.7 coins per set counts as 4; with 4 already stored, that
  // edit alone stores nothing.
  const int perSet = static_cast<int>(m_CoinsPerSet.OnDraw());
  if (height != RESettings::CoinHeightCurve || length != RESettings::CoinLength ||
      perSet != RESettings::CoinNumberPerSpawn)
    RESettings::SetCoinSettings(height, length, perSet);
}

}  // namespace DazIvoz
