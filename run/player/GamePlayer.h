#pragma once
// The player controller of the game scene: drives the car through a run. The run
// controller calls it once a frame while a run plays; it steps the car in sub-steps of
// at most 1/60 s (speed, placement, movement, camera) and then re-derives the player's
// state from the cell under it. It registers itself in m_GamePlayer when it wakes.

#include <list>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/InstanceClaim.h"
#include "run/enums/CellEnums.h"
#include "run/enums/PlayerState.h"
#include "run/player/QueueableAction.h"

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

  // ---- run speed, distance and score (GamePlayerSpeed.cpp) ----
  float tutorialMult = 1.0f;
  float hillMult = 1.0f;
  float rocketSpeed = 10.0f;     // target speed factor of the death rocket
  float helicopterSpeed = 8.0f;  // target speed factor of the helicopter boost
  float m_Stumble = 0.0f;        // stumble strength, 1 falling to 0
  bool DebuggingCamera = false;  // freezes the run clock and the score
  bool m_HasTurned = false;
  enCellDir m_PlayerDirection = enCellDir::North;
  std::list<QueueableAction> m_ActionQueue;
  // Speed lines shown on hills, a child of the car while a run lasts.
  engine::Handle<engine::GameObject> m_HillSpeedParticlesObject;

  // The player's state for code below the player (the coins); Running without a player.
  static PlayerState GamePlayerPlayerState();

  // One sub-step of speed, run clock and score; also expires queued jumps.
  void UpdateRunSpeed(float dTime);
  // Hands the player to the next cell once the clock has run through this one.
  void UpdateDistance();
  // The tutorial cells' slow-downs.
  void UpdateTutorial();
  // Revive bookkeeping when a revive cell is left behind.
  void OnUsedResurrection();

  static void ResetStatics();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::InstanceClaim<GamePlayer> claim_{m_GamePlayer, this};
};
