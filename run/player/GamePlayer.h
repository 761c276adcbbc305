#pragma once
// The player controller of the game scene. For now it holds what the track needs of it:
// the player's state, which the segment manager reads to stop the glide clock while the
// car flies. It registers itself in m_GamePlayer when it wakes.

#include "platform/core/Component.h"
#include "platform/core/InstanceClaim.h"
#include "run/enums/PlayerState.h"

class GamePlayer : public engine::Component {
 public:
  // The scene's player controller; null when there is none.
  static GamePlayer* m_GamePlayer;

  GamePlayer() = default;

  // What the car is doing; each run starts it Running.
  PlayerState currentPlayerState = PlayerState::Dead;
  // Read by the cell streaming: the time factor (2 while invincible), the boost speed
  // factor and the seconds of running so far.
  float PlayerUpdateTimeMultiplier = 1.0f;
  float boostMult = 1.0f;
  float timeRunning = 0.0f;

  static void ResetStatics();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::InstanceClaim<GamePlayer> claim_{m_GamePlayer, this};
};
