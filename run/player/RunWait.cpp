#include "run/player/RunWait.h"

#include "platform/core/Time.h"
#include "progress/GameData.h"

bool RunWait::GoesOn() {
  return GameData::GameState == GameState::Playing || GameData::GameState == GameState::Pause;
}

engine::Routine RunWait::Seconds(float seconds, float* clock) {
  float own = 0.0f;
  float* t = clock != nullptr ? clock : &own;
  while (*t < seconds && GoesOn()) {
    co_await engine::NextFrame{};
    if (GameData::GameState != GameState::Pause)
      *t += engine::Time::deltaTime();
  }
}
