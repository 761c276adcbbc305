/*
 * Holds the editor's shared, changeable settings: grid, colours and the global coin values.
 * SetCoinSettings stores new coin values and then tells the subscribers, while ResetStatics,
 * registered with StaticState, restores the defaults and drops the subscribers without telling
 * them.
 */
#include "editor/kit/RESettings.h"

#include "platform/core/StaticState.h"

namespace DazIvoz {

float RESettings::Gridstep = RESettings::GridStepDefault;
engine::Color RESettings::GridColor{0.5f, 0.5f, 0.5f, 0.5f};
engine::Color RESettings::LineObstaclePositionColor{1.0f, 1.0f, 0.5f, 1.0f};
engine::Color RESettings::BoundsColor{0.0f, 1.0f, 0.5f, 1.0f};
float RESettings::CoinHeightCurve = 0.8f;
float RESettings::CoinLength = 8.0f;
int RESettings::CoinNumberPerSpawn = 4;
engine::Event<> RESettings::OnCoinSettingsChanged;

// Repeats the initial values above, so a changed default must be changed in both places.
void RESettings::ResetStatics() {
  Gridstep = GridStepDefault;
  GridColor = {0.5f, 0.5f, 0.5f, 0.5f};
  LineObstaclePositionColor = {1.0f, 1.0f, 0.5f, 1.0f};
  BoundsColor = {0.0f, 1.0f, 0.5f, 1.0f};
  CoinHeightCurve = 0.8f;
  CoinLength = 8.0f;
  CoinNumberPerSpawn = 4;
  OnCoinSettingsChanged.UnsubscribeAll();
}

void RESettings::SetCoinSettings(float heightCurve, float length, int numberPerSpawn) {
  CoinHeightCurve = heightCurve;
  CoinLength = length;
  // At least one coin per spawn: 0 or -3 becomes 1.
  CoinNumberPerSpawn = numberPerSpawn < 1 ? 1 : numberPerSpawn;
  OnCoinSettingsChanged.Raise();
}

namespace {
const bool kRegistered = engine::StaticState::Register(&RESettings::ResetStatics);
}  // namespace

}  // namespace DazIvoz
