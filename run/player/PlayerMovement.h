#pragma once
// Moves the car within one sub-step: the offset between the three lanes (phone tilt in
// the air, on a glide and in the half-pipe), the jump arc and gravity with the landing on
// whatever lies below, the pitch from the wheels' ground, ramp and mega-ramp launches,
// the slide, the helicopter's lift and the switch into a death-rocket flight. The player
// controller makes one per run and reads and writes several fields directly. Probes and
// the sideways offset use the world's axes, not the heading.

#include <memory>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/core/Routine.h"
#include "platform/core/math/Vector3.h"
#include "platform/physics/Ray.h"
#include "shared/enums/PlayerState.h"

class GamePlayer;
class PlayerAnimation;

class PlayerMovement : public std::enable_shared_from_this<PlayerMovement> {
 public:
  static constexpr float kGravity = -7.3799996f;
  static constexpr float kTimeFactor = 1.3f;
  static constexpr float kProbeLift = 0.55f;
  static constexpr float kInstaDropVelocity = -16.199999f;
  static constexpr float kGrindInstaDropVelocity = -43.199997f;
  static constexpr float kMegaRampVelocity = 10.0f;
  static constexpr float kRampVelocity = 5.0f;
  static constexpr float kSlideVelocity = -10.0f;
  static constexpr float GRIND_MOD_VALUE = 0.2f;  // nothing uses it
  static constexpr float kLaneBound = 1.5f;

  bool wasOnRamp = false;
  engine::RaycastHit m_GroundRayCast;
  engine::RaycastHit m_RampCheckRayCast;
  float backOffset = 0.1f;
  float frontOffset = 0.5f;
  float upOffset = 0.4f;
  engine::Vector3 backWheelHit;
  engine::Vector3 frontWheelHit;
  float rampDistanceToGround = 0.0f;
  float xRot = 0.0f;
  float bikeRotSpeed = 15.0f;
  float inAirMod = 0.1f;
  float rotMod = 1.0f;
  bool fromJump = false;
  std::vector<float> playerYChange;  // emptied at every jump; nothing reads it
  bool jumped = false;
  float m_PlayerJumpHeight = 0.0f;
  float m_PlayerJumpVelocity = 0.0f;
  engine::Vector3 playerPosAtJump;
  float m_PlayerSlide = 0.0f;
  float m_tilt = 0.0f;
  float m_TargetTilt = 0.0f;
  float m_GliderTilt = 0.0f;
  float grindMod = 0.0f;
  float gliderRot = 0.0f;
  float bikeRot = 0.0f;

  // One sub-step. The controller zeroes Position.y first so the jump adds the height.
  void UpdatePlayerMovement(float dTime, GamePlayer& player, PlayerAnimation& playerAnim,
                            engine::Animation* animation);
  void UpdateLean(float dTime, PlayerState& currentPlayerState, GamePlayer& player);
  void UpdateTilt(float dTime, GamePlayer& player);
  void UpdateJump(float dTime, GamePlayer& player, PlayerAnimation& playerAnim);
  void AngleBike(float dTime, PlayerState currentState, int layerMask,
                 engine::Vector3 basePosition);
  static float GetYRotFromVec(engine::Vector3 front, engine::Vector3 back);
  void CheckRampJump(PlayerAnimation& playerAnim, GamePlayer& player, bool onRamp,
                     float distanceToRamp);
  void CheckHelicopter(GamePlayer& player, PlayerAnimation& playerAnim);
  bool CheckDeathRocket(PlayerState& currentState, PlayerAnimation& playerAnim);
  void EndDeathRocket(PlayerState& currentState, PlayerAnimation& playerAnim);
  void OnJump() { playerYChange.clear(); }
  void OnSlide(PlayerAnimation& playerAnim);
  void UpdateSlide(float dTime, GamePlayer& player, PlayerAnimation& playerAnim,
                   engine::Animation* animation);
  float GetXRot() const { return xRot; }
  static float SineMe(float prop);

 private:
  // Waits 0.8 s of game time, then lifts the car. It holds the movement and the animation
  // weakly: a run that ends meanwhile takes them away, and then the lift does nothing.
  static engine::Routine JumpUp(std::weak_ptr<PlayerMovement> movement,
                                std::weak_ptr<PlayerAnimation> playerAnim);
  float InstaDropVelocity(GamePlayer& player) const;
};
