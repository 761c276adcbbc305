#pragma once
// The player controller of the game scene: drives the car through a run. The run
// controller calls it once a frame while a run plays; it steps the car in sub-steps of
// at most 1/60 s (speed, placement, movement, camera) and then re-derives the player's
// state from the cell under it. It registers itself in m_GamePlayer when it wakes.

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/InstanceClaim.h"
#include "platform/core/Routine.h"
#include "platform/core/math/Quaternion.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Ray.h"
#include "run/input/Swipe.h"
#include "run/player/QueueableAction.h"
#include "run/track/leveldata/KDObstacleDefinition.h"
#include "shared/enums/CellEnums.h"
#include "shared/enums/PlayerState.h"

class BoostHelicopter;
class csSmoothFollow;
class csVellDash;
class HelmetController;
class JetpackController;
class PlayerPowerups;
class InputManager;
class GameCamera;
class PlayerAnimation;
class PlayerMovement;
class stCell;
namespace engine {
class ObjectTemplate;
class ParticleSystem;
struct Touch;
}  // namespace engine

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

  // ---- collision layers and ray masks ----
  static constexpr int UI_LAYER = 9;
  static constexpr int BREAKABLE_LAYER = 13;
  static constexpr int WALKABLE_LAYER = 14;
  static constexpr int SLIDABLE_LAYER = 15;
  static constexpr int SPRING_LAYER = 16;
  static constexpr int RAMP_LAYER = 17;
  static constexpr int GRIND_SIDE_LAYER = 18;
  static constexpr int GRIND_LAYER = 19;
  static constexpr float RAY_HEIGHT = 0.55f;
  static constexpr float INSTA_DROP_HEIGHT = 1.0f;  // the ground test has its own limits
  static constexpr int m_BreakableLayerMask = -8193;
  static constexpr int m_ForwardCollisionMask = -418305;
  static constexpr int m_SlidingCollisionMask = -516609;
  static constexpr int m_SlidingGroundCollisionMask = -40961;
  static constexpr int m_BackgroundCollisionMask = 16384;
  static constexpr int m_SideCheckCollisionMask = -262145;
  static constexpr int m_ShadowCollisionMask = -262145;
  static constexpr int m_GrindCurveCheckCollisionMask = 524288;
  // Probe offsets, added in world axes whatever the heading.
  static constexpr engine::Vector3 PLAYER_RAY_OFFSET{0.0f, 0.1f, 0.05f};
  static constexpr engine::Vector3 PLAYER_RAY_OFFSET_RIGHT{0.25f, 0.1f, 0.05f};
  static constexpr engine::Vector3 PLAYER_RAY_OFFSET_LEFT{-0.25f, 0.1f, 0.05f};
  static constexpr engine::Vector3 PLAYER_RAY_OFFSET_SIDE{0.0f, 0.1f, 0.85f};
  static constexpr engine::Vector3 PLAYER_RAY_OFFSET_SIDE2{0.0f, 0.1f, -0.1f};
  static constexpr engine::Vector3 PLAYER_RAY_OFFSET_GRIND{-0.3f, -0.2f, 0.0f};
  static constexpr engine::Vector3 PLAYER_RAY_OFFSET_GRIND2{-0.6f, -0.2f, 0.0f};
  // Where the menu's car stands and the run's car may never be behind.
  static constexpr float kStartZ = -5.8f;
  static constexpr float kMaxStep = 1.0f / 60.0f;

  // ---- the run's parts, made by CreatePlayer ----
  std::shared_ptr<GameCamera> gameCamera;
  std::shared_ptr<PlayerAnimation> playerAnim;
  std::shared_ptr<PlayerMovement> playerMovement;
  // Scene objects of one run; each reads as none once CleanupPlayerObjects let it go.
  engine::Handle<engine::GameObject> m_PlayerObject;        // the car
  engine::Handle<engine::GameObject> m_PlayerHoverBoard;    // its wings
  engine::Handle<engine::GameObject> m_PlayerGliderObject;  // the glider, hidden
  engine::Handle<engine::GameObject> m_PlayerDeathRocket;   // hidden
  engine::Handle<engine::GameObject> m_PlayerShadow;
  engine::Handle<engine::BoxCollider> pipeCollider;  // the pipe the car is in
  // Scene values.
  const engine::ObjectTemplate* PlayerDeathRocketPrefab = nullptr;
  const engine::ObjectTemplate* ShadowPrefab = nullptr;
  const engine::ObjectTemplate* HillSpeedParticlesObject = nullptr;
  engine::Handle<engine::GameObject> backPlane;  // kept 130 units ahead of the camera

  bool createdMenuPlayer = false;
  bool canDoubleJump = true;
  bool canSpring = true;
  bool canJumpLand = false;
  bool inPipe = false;
  bool checkSides = false;
  bool m_MovingLeft = false;
  bool m_IsInResurrectionMenu = false;
  // Headless run summaries: what the car last crashed into (its object's name). It has
  // room from the start for a name longer than any the track's objects have, so a crash
  // copies the name without the heap.
  static constexpr std::size_t kCrashCauseRoom = 64;
  std::string lastCrashCause;
  float timeInAir = 0.0f;
  float gliderTimeRemaining = 0.0f;  // shown on the heads-up display
  float lerpCameraX = 0.0f;
  float yRotation = 0.0f;
  float TiltSpeed = 0.0f;
  engine::Vector3 shadowScale;
  engine::Vector3 Position;
  engine::Vector3 m_PreviousPositionForCoinCalc;
  enCellDir newDirection = enCellDir::None;
  csSmoothFollow* m_CameraSmoothFollow = nullptr;  // on the main camera, found at start

  // The car's transform; null without a car.
  engine::Transform* PlayerTransform() const;

  void CreatePlayer();
  void CreateCharacterModel(bool fromMenu);
  void OnUpdate();
  void ResetGameValues();
  void ResetPlayerHeight();
  void CleanupPlayerObjects();
  void MuteRocket(bool mute);

  bool IsOnGround() const;
  bool ShouldInstaDrop() const;
  bool CheckFutureGrind() const;
  engine::Vector3 Vec3Forward() const;
  engine::Vector3 Vec3Left() const;
  engine::Vector3 Vec3Right() const;

  // The per-frame step's parts.
  void UpdatePlayer();
  void CalculateStep(float frameTime);
  void IterativeUpdate(float step);
  void UpdatePosition(float step);
  void UpdateLeanCamera(float step);
  void CheckState();
  // Lands the car on what the ground probe found (a spring, a rail, water, the road).
  void OnJumpLanded(engine::GameObject* hitObject, const engine::RaycastHit& hit);
  // Restarts the air-time count and the jump clock.
  void resetTime();
  // The glide's routines; the flight itself comes with the glider.
  engine::Routine OpenGlider();
  engine::Routine StopFlying();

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
  // The tutorial cells' slow-downs; a lesson's move swiped before the cell takes it is
  // carried out here once it does.
  void UpdateTutorial();
  // A jump or slide swiped while its lesson's caption shows but before the car has come
  // to rest, kept for that lesson's cell (Swipe::SwipeDirection::None: nothing kept).
  Swipe::SwipeDirection m_LessonSwipe = Swipe::SwipeDirection::None;
  std::weak_ptr<stCell> m_LessonSwipeCell;

  // ---- contacts: collisions, landing, pick-ups, crash, revive and run end
  // (GamePlayerCollisions.cpp, GamePlayerDeath.cpp, GamePlayerRunEnd.cpp) ----
  engine::Vector3 previousPlayerPos;  // last sample of the forward check
  engine::RaycastHit m_FrontRayCast;
  KDObstacleDefinition::AnimationType deathAnim = KDObstacleDefinition::AnimationType::DEFAULT;
  KDObstacleDefinition::HitSound obsHitSound = KDObstacleDefinition::HitSound::DEFAULT;
  float stumbleRot = 0.0f;  // the camera shake's last step, degrees
  int m_CoinCount = 0;
  float timeInDeathRocket = 0.0f;  // the clock of the death rocket's phases
  bool moveRocket = false;
  engine::Handle<engine::ParticleSystem> SmokeParticles;
  engine::Handle<engine::ParticleSystem> CoinParticles;
  // The coin particles' turn from the car's, each frame (Euler degrees).
  static constexpr engine::Vector3 kCoinParticlesTurn{320.0f, 290.0f, 180.0f};
  std::vector<engine::Handle<engine::ParticleSystem>> SplashParticles;

  // Once a frame: the path since the last frame sampled for coins, rings and obstacles,
  // then the timers and the distance.
  void UpdateCollisions();
  void CalculateForwardCollisionForPosition(engine::Vector3 playerPosition);
  void CheckFrontRayTran(engine::Transform* frontRayTran, bool canHarm, bool hitBoth);
  void UpdateCoins(engine::Vector3 playerPosition);
  void CheckCoins(engine::Vector3 playerPosition, stCell* cell);
  void UpdateCoinRings(engine::Vector3 playerPosition);
  void CheckInPipe(engine::Vector3 playerPos);
  void Stumble(bool leftOrRight, bool playAnim);
  void UpdateStumble();
  // A spring under or ahead of the car throws it up, at most once per half second.
  void FireSpring();
  engine::Routine ResetSpring();

  // A crash. Handled once: a car already dead ignores further crashes unless forceDeath
  // (the quit to the menus, which must still save and clean up).
  void KillPlayer(bool forceDeath, engine::Transform* hitObject, bool instantKill);
  engine::Routine PlayDeathAnimation();
  engine::Routine StartRocketUp();
  engine::Routine EndRocket();
  engine::Routine WaitForResurrection();
  void OpenResurrectionPrompt();
  // The revive menu's (and the revive protection's) way back into the run.
  void OnMenuResurrect();
  void ActivatePaidResurrection();
  // Revive bookkeeping when a revive cell is left behind.
  void OnUsedResurrection();
  void UpdateResurrectionTimers();
  bool CanUseResurrect() const;
  // Whether the car wears a helmet that takes the next ordinary crash.
  bool HelmetActive() const;
  // After the death animation or the rocket's landing: a revive, its offer, or the end.
  void AfterDeathDecision();

  // The end of a run: counted, saved and flushed, then the result screens.
  void SendToDeathMenu();
  void SavePlayerData();
  void ResetPlayerData();
  void SaveToPrefs();

  static void ResetStatics();

  // ---- powerups: pick-ups and their timers, the helmet, the jetpack, the helicopter
  // boost and the glide (GamePlayerPowerups.cpp, GamePlayerGlider.cpp) ----
  std::shared_ptr<PlayerPowerups> playerPowerups;
  engine::Handle<HelmetController> helmetController;  // on the car, found at each run start
  engine::Handle<JetpackController> jetpackController;
  engine::Handle<BoostHelicopter> boostHelicopter;             // scene value
  const engine::ObjectTemplate* PlayerHelmetPrefab = nullptr;  // scene value
  const engine::ObjectTemplate* MagnetHelmetPrefab = nullptr;  // scene value
  engine::Handle<engine::ParticleSystem> MultiplierParticles;  // scene value
  float timeSinceLastCoin = 0.0f;  // the coin rings' clock; kept from one flight to the next
  // At run start: the helicopter parked and the power-ups of the run made.
  void ResetPowerups();
  // At run start, once the car is built: its helmet and jetpack set up.
  void SetUpCarPowerups();
  // The pick-ups at one sample of the frame's path, and the timers once a frame.
  void UpdatePowerUpPickUps(engine::Vector3 position);
  void UpdatePowerupTimers(float frameTime);
  // One sub-step of the helicopter boost while it runs.
  void UpdateBoosts(float step);
  // A tap charges the glider on a hill.
  engine::EventToken m_TapToken = 0;
  void OnTapReceived(InputManager* sender, const engine::Touch& touch);
  // A ring of coins ahead every 0.65 s while called.
  void CreateCoinRings(bool fromDeathRocket);
  // The glide's length: the level's length times the charge, plus the base.
  static float GlideLength();
  // ---- controls: swipes, taps, jumps, springs, side bumps and grinds (GamePlayerControls.cpp)
  static constexpr float kJumpVelocity = 3.84f;  // a spring doubles it
  static constexpr float kSideBumpDistance = 0.2f;
  engine::Handle<InputManager> m_InputManager;
  engine::EventToken m_SwipeToken = 0;
  engine::EventToken m_DoubleTapToken = 0;
  engine::Handle<engine::ParticleSystem> GrindSparkParticles;  // scene value
  bool canDoubleTap = true;
  float JumpStartTime = 0.0f;
  // Subscribes to the scene's input manager (at start) and leaves it (when destroyed).
  void SubscribeToInput();
  void UnsubscribeFromInput();
  void OnSwipeReceived(InputManager* sender, Swipe::SwipeDirection direction);
  void OnDoubleTap(InputManager* sender, const engine::Touch& touch);
  void OnJump();
  void ApplyJumpForce(bool doubleJump, float jumpMod);
  static float WorkOutMaxJumpHeight(float velocity, float gravity);
  // At a landing: carries out the newest queued jump; true when there was one.
  bool TakeQueuedJump();
  void CheckLeft(engine::Vector3 position);
  void CheckRight(engine::Vector3 position);
  void CheckGrindCurve(float dt);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::InstanceClaim<GamePlayer> claim_{m_GamePlayer, this};
};
