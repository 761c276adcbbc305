// The player's controls: swipes change lanes, jump, grind and slide; a double tap spends a
// helmet; a lane change that runs into something at the side
// bumps it back; a grind keeps the car on the rail's edge.

#include <memory>

#include "foundation/logging/EditorDebug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Touch.h"
#include "platform/physics/Physics.h"
#include "run/audio/GameAudioController.h"
#include "run/camera/GameCamera.h"
#include "run/input/InputManager.h"
#include "run/player/GamePlayer.h"
#include "run/player/NoJumpZone.h"
#include "run/player/PlayerAnimation.h"
#include "run/player/PlayerMovement.h"
#include "run/player/TutorialMoves.h"
#include "run/powerups/HelmetController.h"
#include "run/powerups/JetpackController.h"
#include "run/powerups/PlayerPowerups.h"
#include "run/track/leveldata/TWTile.h"
#include "run/track/stCell.h"
#include "shared/progress/GameData.h"
#include "shared/progress/Mission.h"
#include "shared/progress/PlayerData.h"
#include "shared/seams/menus/IMenuManager.h"
#include "shared/seams/runmenus/IMenuPlay.h"

using Direction = Swipe::SwipeDirection;
using engine::Vector3;

namespace {

constexpr float kLane = 1.5f;
constexpr float kSideRayLength = 100.0f;
constexpr float kGrindRayLength = 100.0f;
constexpr float kGrindEdgeNudge = 0.01f;
constexpr float kGrindLaneSnap = 0.75f;

// The tile of the cell under the car; null without one.
TWTile* CurrentTile() {
  const std::shared_ptr<stCell> cell = GameData::PlayerCurrentCell.lock();
  return cell != nullptr ? cell->TileDefinition.get() : nullptr;
}

// A tutorial cell whose move has been made forgets its name: its pause ends and it
// takes no further move.
void ClearTutorialTile(TWTile* tile, std::string_view tail, std::string_view tail2 = {}) {
  if (tile != nullptr && IsTutorialTile(tile->Name, tail, tail2))
    tile->Name.clear();
}

// The first hit of a ray from `from`, else of one from `from2`.
bool RayThenSecond(Vector3 from, Vector3 from2, Vector3 direction, float length, int mask,
                   engine::RaycastHit& hit) {
  return engine::Physics::Raycast(from, direction, hit, length, mask) ||
         engine::Physics::Raycast(from2, direction, hit, length, mask);
}

}  // namespace

void GamePlayer::SubscribeToInput() {
  UnsubscribeFromInput();
  InputManager* input = InputManager::Instance;
  m_InputManager = input;
  if (input == nullptr)
    return;
  const engine::Handle<GamePlayer> self(this);
  m_SwipeToken = input->TouchSwipe.Subscribe([self](InputManager* sender, Direction direction) {
    if (GamePlayer* player = self.Get())
      player->OnSwipeReceived(sender, direction);
  });
  m_DoubleTapToken =
      input->TouchDoubleTap.Subscribe([self](InputManager* sender, engine::Touch touch) {
        if (GamePlayer* player = self.Get())
          player->OnDoubleTap(sender, touch);
      });
  m_TapToken = input->TouchTap.Subscribe([self](InputManager* sender, engine::Touch touch) {
    if (GamePlayer* player = self.Get())
      player->OnTapReceived(sender, touch);
  });
}

void GamePlayer::UnsubscribeFromInput() {
  if (InputManager* input = m_InputManager.Get()) {
    input->TouchSwipe.Unsubscribe(m_SwipeToken);
    input->TouchDoubleTap.Unsubscribe(m_DoubleTapToken);
    input->TouchTap.Unsubscribe(m_TapToken);
  }
  m_SwipeToken = m_DoubleTapToken = m_TapToken = 0;
  m_InputManager = nullptr;
}

void GamePlayer::OnSwipeReceived(InputManager* /*sender*/, Direction direction) {
  if (GameData::GameState != GameState::Playing || currentPlayerState == PlayerState::Dead ||
      GameData::IsPaused)
    return;
  TWTile* tile = CurrentTile();
  TutorialMoves allowed = TutorialMoves::All();
  if (!PlayerData::CompletedTutorial()) {
    allowed =
        tile != nullptr ? MovesForTutorialTile(tile->Name, GameData::PlayerTimer) : TutorialMoves{};
    // The caption already asks for this move: it is kept until the cell takes it.
    if (tile != nullptr && MovesHeldForLesson(tile->Name, GameData::PlayerTimer).Takes(direction)) {
      m_LessonSwipe = direction;
      m_LessonSwipeCell = GameData::PlayerCurrentCell;
      return;
    }
  }
  const PlayerState state = currentPlayerState;
  if (state != PlayerState::Running && state != PlayerState::Halfpipe &&
      state != PlayerState::Grinding)
    return;
  if (!playerMovement || !playerAnim)
    return;
  PlayerMovement& movement = *playerMovement;

  // No lane changes while the invincibility boost doubles the time.
  if (PlayerUpdateTimeMultiplier <= 1.0f && !m_HasTurned) {
    const bool canTurn =
        (state == PlayerState::Running || state == PlayerState::Grinding) && !inPipe;
    if (direction == Direction::Left && allowed.left && canTurn) {
      m_MovingLeft = true;
      checkSides = true;
      movement.m_TargetTilt -= kLane;
      playerAnim->ChangeLane(true, IsOnGround());
      Mission::AddProgressToMissions(MissionType::ChangeLanes, 1.0f);
      ClearTutorialTile(tile, "Swipe Left", "Swipe Left 2");
    } else if (direction == Direction::Right && allowed.right && canTurn) {
      m_MovingLeft = false;
      checkSides = true;
      movement.m_TargetTilt += kLane;
      playerAnim->ChangeLane(false, IsOnGround());
      Mission::AddProgressToMissions(MissionType::ChangeLanes, 1.0f);
      ClearTutorialTile(tile, "Swipe Right");
    }
    // A swipe beyond the outer lane; the movement clamps the target back.
    if (movement.m_TargetTilt < -kLane || movement.m_TargetTilt > kLane)
      Stumble(m_MovingLeft, true);
  }
  if (direction == Direction::Down && allowed.down &&
      !(state == PlayerState::Grinding && IsOnGround())) {
    movement.OnSlide(*playerAnim);
    ClearTutorialTile(tile, "Sliding", "Sliding 2");
  }
  if (direction == Direction::Up && allowed.up && !inPipe) {
    OnJump();
    ClearTutorialTile(tile, "Jumping", "Jumping 2");
  }
}

void GamePlayer::OnDoubleTap(InputManager* /*sender*/, const engine::Touch& /*touch*/) {
  const PlayerState state = currentPlayerState;
  const bool playing = GameData::GameState == GameState::Playing;
  TWTile* tile = CurrentTile();
  if (PlayerData::CompletedTutorial() && playing && state != PlayerState::Dead) {
    canDoubleTap = false;
    if (state == PlayerState::DeathRocket || state == PlayerState::BoostHelicopter ||
        state == PlayerState::BoostHelicopterStart)
      return;
    // A starting-consumable button on the heads-up display takes the taps.
    IMenuPlay* hud =
        IMenuManager::Manager != nullptr ? IMenuManager::Manager->GetMenuPlay() : nullptr;
    if (hud != nullptr && hud->PowerupsActive())
      return;
    canDoubleTap = true;
  } else {
    canDoubleTap = playing && tile != nullptr && tile->Name.starts_with("Tut") &&
                   (tile->Name.ends_with("DoubleTap") || tile->Name.ends_with("FreeMove"));
    if (!canDoubleTap)
      return;
  }
  const std::shared_ptr<stCell> cell = GameData::PlayerCurrentCell.lock();
  if (cell == nullptr)
    return;
  const enCellType type = cell->CellType;
  if (type == enCellType::Hill_Down || type == enCellType::Mega_Ramp ||
      type == enCellType::Mega_Ramp_Start)
    return;
  // A dead car spends no helmet, whatever cell it died in.
  if (state == PlayerState::Flying || state == PlayerState::MegaRamp ||
      state == PlayerState::DeathRocket || state == PlayerState::Dead)
    return;
  if (tile != nullptr && IsTutorialTile(tile->Name, "DoubleTap")) {
    if (GameData::HelmetQuantity() <= 0)
      GameData::SetHelmetQuantity(1);
    tile->Name.clear();
  }
  // The helmet controller on the car spends one and hovers; a car without one has none.
  if (HelmetController* helmet = helmetController.Get())
    helmet->ShowHelmet();
}

void GamePlayer::OnJump() {
  if (!playerMovement)
    return;
  const bool onGround = IsOnGround();
  if (onGround || (playerPowerups && playerPowerups->CanDoubleJump && canDoubleJump)) {
    GameAudioController::PlayJump();
    const engine::Transform* car = PlayerTransform();
    if (NoJumpZone::IsInNoJumpZone(car != nullptr ? car->position() : Position)) {
      TWUtils::EditorDebug::Log("Was in no jump zone!");
      return;
    }
    if (onGround) {
      ApplyJumpForce(false, 1.0f);
    } else {
      ApplyJumpForce(true, 1.0f);
      canDoubleJump = false;
    }
    if (gameCamera)
      gameCamera->SetJumpUp(true);
  } else if (playerMovement->m_PlayerJumpVelocity < 0.0f) {
    // Falling: the jump waits for the landing, for a while.
    QueueableAction action;
    action.Type = QueueableAction::QueueableActionType::JUMP;
    action.TimeOfArrival = engine::Time::time();
    m_ActionQueue.push_back(action);
  }
}

void GamePlayer::ApplyJumpForce(bool doubleJump, float jumpMod) {
  resetTime();
  if (playerMovement) {
    // A jump never slows a faster upward motion.
    const float v = kJumpVelocity * jumpMod;
    if (v > playerMovement->m_PlayerJumpVelocity)
      playerMovement->m_PlayerJumpVelocity = v;
    playerMovement->m_PlayerSlide = 0.0f;
  }
  if (playerAnim)
    playerAnim->Jump(doubleJump);
  if (playerMovement)
    playerMovement->OnJump();
  GameAudioController::PlayJump();
  if (doubleJump) {
    Mission::AddProgressToMissions(MissionType::DoubleJump, 1.0f);
    if (JetpackController* jetpack = jetpackController.Get())
      jetpack->Jump();
  } else {
    Mission::AddProgressToMissions(MissionType::Jumps, 1.0f);
  }
}

float GamePlayer::WorkOutMaxJumpHeight(float velocity, float /*gravity*/) {
  // The apex under the jump's own gravity of 7.38: v^2 / (2 x 7.38).
  return velocity * velocity / 14.76f;
}

void GamePlayer::resetTime() {
  JumpStartTime = engine::Time::time();
  timeInAir = 0.0f;
}

bool GamePlayer::TakeQueuedJump() {
  for (auto it = m_ActionQueue.rbegin(); it != m_ActionQueue.rend(); ++it) {
    if (it->Type != QueueableAction::QueueableActionType::JUMP)
      continue;
    m_ActionQueue.erase(std::next(it).base());
    ApplyJumpForce(false, 1.0f);
    return true;
  }
  return false;
}

void GamePlayer::CheckLeft(Vector3 position) {
  engine::RaycastHit hit;
  if (!RayThenSecond(position + PLAYER_RAY_OFFSET_SIDE, position + PLAYER_RAY_OFFSET_SIDE2,
                     Vec3Left(), kSideRayLength, m_SideCheckCollisionMask, hit) ||
      hit.distance >= kSideBumpDistance)
    return;
  // Back to the lane it came from.
  if (m_MovingLeft && playerMovement)
    playerMovement->m_TargetTilt += kLane;
  Stumble(true, true);
  checkSides = false;
}

void GamePlayer::CheckRight(Vector3 position) {
  engine::RaycastHit hit;
  if (!RayThenSecond(position + PLAYER_RAY_OFFSET_SIDE, position + PLAYER_RAY_OFFSET_SIDE2,
                     Vec3Right(), kSideRayLength, m_SideCheckCollisionMask, hit) ||
      hit.distance >= kSideBumpDistance)
    return;
  if (!m_MovingLeft && playerMovement)
    playerMovement->m_TargetTilt -= kLane;
  Stumble(false, true);
  checkSides = false;
}

void GamePlayer::CheckGrindCurve(float dt) {
  Mission::AddProgressToMissions(MissionType::GrindForSeconds, dt);
  if (!IsOnGround() || !playerMovement)
    return;
  const engine::Transform* car = PlayerTransform();
  const Vector3 at = car != nullptr ? car->position() : Position;
  engine::RaycastHit hit;
  if (!RayThenSecond(at + PLAYER_RAY_OFFSET_GRIND, at + PLAYER_RAY_OFFSET_GRIND2, Vec3Right(),
                     kGrindRayLength, m_GrindCurveCheckCollisionMask, hit))
    return;
  // The target follows the rail into its lane; the car sits on the rail's edge.
  PlayerMovement& movement = *playerMovement;
  const float x = hit.point.x + kGrindEdgeNudge;
  if (x < movement.m_TargetTilt - kGrindLaneSnap) {
    movement.m_TargetTilt -= kLane;
  } else if (x > movement.m_TargetTilt + kGrindLaneSnap) {
    movement.m_TargetTilt += kLane;
  }
  movement.grindMod = x - movement.m_TargetTilt;
}
