/*
 * Builds the car and what hangs on it for a run, takes it down afterwards, and answers questions
 * about ground and heading. CreatePlayer is the main path: it makes new camera and movement parts,
 * resets the run's values, builds the models, then ties rocket, shadow and camera to the car, each
 * stage using what earlier ones stored in the members. The ground tests judge by the ray hit kept
 * in playerMovement, the current cell and the player's state.
 */
#include "run/player/GamePlayer.h"

#include <string>

#include "foundation/logging/EditorDebug.h"
#include "foundation/pooling/PoolingManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/StaticState.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "run/audio/AudioManager.h"
#include "run/camera/CutsceneCameraTransform.h"
#include "run/camera/GameCamera.h"
#include "run/camera/csSmoothFollow.h"
#include "run/csVellDash.h"
#include "run/input/InputManager.h"
#include "run/player/KVRCharaceBikeManager.h"
#include "run/player/PlayerAnimation.h"
#include "run/player/PlayerMovement.h"
#include "run/powerups/HelmetController.h"
#include "run/powerups/JetpackController.h"
#include "run/track/stCell.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"

using engine::Vector3;

GamePlayer* GamePlayer::m_GamePlayer = nullptr;

namespace {
const bool kRegistered = engine::StaticState::Register(&GamePlayer::ResetStatics);

// A copy of the template at a place, or none without a template.
engine::GameObject* Copy(const engine::ObjectTemplate* prefab, Vector3 at,
                         engine::Quaternion turned = engine::Quaternion::identity()) {
  return prefab != nullptr ? prefab->Instantiate(at, turned) : nullptr;
}

// Hangs a child under the car at its origin, hidden or shown.
void Attach(engine::GameObject* child, engine::Transform* car, bool active) {
  // Copy gives none without a template, so callers can pass its result on unchecked.
  if (child == nullptr)
    return;
  if (car != nullptr) {
    child->transform().SetParent(car, false);
    child->transform().SetLocalPosition(Vector3());
  }
  child->SetActive(active);
}

// The template of a registry entry, loading it (and clearing its list) when needed.
// A stored id outside the registry (an edited store) falls back to the first entry.
const engine::ObjectTemplate* RegistryTemplate(
    const char* what, int id, KVRCharacterAssetData* (KVRCharaceBikeManager::*get)(int) const,
    void (KVRCharaceBikeManager::*clear)()) {
  // The member pointers let cars, wing sets and gliders share this lookup. When entry 0 is missing
  // as well the answer is null, and Copy then makes nothing.
  KVRCharaceBikeManager* registry = KVRCharaceBikeManager::Instance();
  if (registry == nullptr)
    return nullptr;
  KVRCharacterAssetData* entry = (registry->*get)(id);
  if (entry == nullptr) {
    TWUtils::EditorDebug::LogWarning(std::string("no ") + what + " " + std::to_string(id) +
                                     " in the registry; using " + what + " 0");
    entry = (registry->*get)(0);
    if (entry == nullptr)
      return nullptr;
  }
  if (!entry->IsLoaded()) {
    (registry->*clear)();
    entry->Load();
  }
  return entry->ObjectData();
}

void Recycle(engine::Handle<engine::GameObject>& object) {
  // The handle may outlive its object, so only a live one goes back to the pool; the handle is
  // emptied either way, and a second call does nothing.
  if (engine::GameObject* live = object.Get())
    PoolingManager::Recycle(live);
  object = nullptr;
}

}  // namespace

void GamePlayer::ResetStatics() {
  m_GamePlayer = nullptr;
}

PlayerState GamePlayer::GamePlayerPlayerState() {
  return m_GamePlayer != nullptr ? m_GamePlayer->currentPlayerState : PlayerState::Running;
}

void GamePlayer::Awake() {
  claim_.Claim();
  lastCrashCause.reserve(kCrashCauseRoom);
  // The coin accumulator tells a glide by the player's state.
  GameData::CurrentPlayerState = &GamePlayer::GamePlayerPlayerState;
}

void GamePlayer::Start() {
  // Without a main camera m_CameraSmoothFollow stays null, which is why its users here test it
  // first.
  if (engine::Camera* camera = engine::Camera::main()) {
    m_CameraSmoothFollow = camera->gameObject().GetComponent<csSmoothFollow>();
  }
  SubscribeToInput();
  lerpCameraX = Position.x;
}

void GamePlayer::OnDestroy() {
  UnsubscribeFromInput();
  claim_.Release();
}

engine::Transform* GamePlayer::PlayerTransform() const {
  engine::GameObject* car = m_PlayerObject.Get();
  return car != nullptr ? &car->transform() : nullptr;
}

void GamePlayer::CreatePlayer() {
  // A run the menus ended while it still went on (paused, say) never reached its run end
  // and still holds its shadow and camera target: they go now, or every such run would
  // leave them behind.
  if (m_PlayerShadow.Get() != nullptr || (gameCamera && gameCamera->cameraTran() != nullptr))
    CleanupPlayerObjects();
  // Tells the log how far the build came: an exception while the shadow is made gives "player
  // create 10". It goes no further than this method, and the stages after it are skipped.
  int step = 0;
  try {
    step = 1;
    boostMult = 1.0f;
    step = 2;
    gameCamera = std::make_shared<GameCamera>();
    playerMovement = std::make_shared<PlayerMovement>();
    ResetPowerups();
    step = 3;
    // Follows the two make_shared calls because it clears values inside those parts. It ends with
    // GameData::ResetData, so this run's GameData fields are set after it.
    ResetGameValues();
    CreateCharacterModel(false);
    step = 4;
    // CreateCharacterModel compares the selection with these two to decide whether a menu car can
    // stay.
    GameData::CharacterUsedOnRun = PlayerData::CharacterSelected();
    GameData::BikeUsedOnRun = PlayerData::BikeSelected();
    step = 5;
    m_PlayerDeathRocket = Copy(PlayerDeathRocketPrefab, Vector3());
    MuteRocket(AudioManager::SFXMuted);
    step = 6;
    // Takes plain pointers to the car, wings and rocket as they are at this moment, so all three
    // have to be built first.
    playerAnim =
        std::make_shared<PlayerAnimation>(m_PlayerObject.Get(), m_PlayerHoverBoard.Get(),
                                          m_PlayerDeathRocket.Get(), GrindSparkParticles.Get());
    step = 7;
    engine::Transform* car = PlayerTransform();
    if (engine::GameObject* wings = m_PlayerHoverBoard.Get()) {
      wings->transform().SetLocalPosition(Vector3());
    }
    Attach(m_PlayerGliderObject.Get(), car, false);
    Attach(m_PlayerDeathRocket.Get(), car, false);
    step = 8;
    if (car != nullptr)
      gameCamera->CreateNewCameraTarget(*car);
    step = 9;
    GameData::PlayerCurrentCell = csVellDash::FirstCell();
    GameData::PlayerTimer = 0.348f;
    m_PlayerDirection = enCellDir::North;
    step = 10;
    if (engine::GameObject* shadow = Copy(ShadowPrefab, Vector3(-10000, -10000, -10000))) {
      shadow->SetActive(false);
      m_PlayerShadow = shadow;
      shadowScale = shadow->transform().localScale();
    }
    step = 11;
    SetUpCarPowerups();
    step = 14;
    if (engine::GameObject* lines = Copy(HillSpeedParticlesObject, Vector3())) {
      Attach(lines, car, false);
      m_HillSpeedParticlesObject = lines;
    }
    step = 15;
    if (csVellDash* dash = csVellDash::Instance()) {
      dash->ApplyInstantCameraTransform(CutsceneCameraTransform::KDV2_MAINMENU, false);
    }
    step = 16;
    if (m_CameraSmoothFollow != nullptr) {
      m_CameraSmoothFollow->SetLerp({0.0f, 1.89f, -9.67848f}, {12.54398f, 0.0f, 0.0f});
      // The target must exist by now: gameCamera is new in this run and got its target from the
      // car in step 8.
      m_CameraSmoothFollow->SetNewTarget(gameCamera->cameraTran());
    }
  } catch (const std::exception&) {
    TWUtils::EditorDebug::Log("player create " + std::to_string(step));
  }
}

void GamePlayer::CreateCharacterModel(bool fromMenu) {
  const bool sameSelection = PlayerData::CharacterSelected() == GameData::CharacterUsedOnRun &&
                             PlayerData::BikeSelected() == GameData::BikeUsedOnRun;
  // The standing car stays only for a menu call that finds a menu car and an unchanged selection.
  // A run start passes fromMenu as false and so gets a fresh car each time.
  if (!m_PlayerObject.Get() || !fromMenu || !createdMenuPlayer || !sameSelection) {
    if (engine::GameObject* old = m_PlayerObject.Get())
      engine::Object::Destroy(old);
    m_PlayerObject = nullptr;
    createdMenuPlayer = fromMenu;
    m_PlayerObject = Copy(RegistryTemplate("car", PlayerData::CharacterSelected(),
                                           &KVRCharaceBikeManager::GetCharacter,
                                           &KVRCharaceBikeManager::ClearCharacters),
                          Vector3(0.0f, 0.02f, kStartZ));
    engine::GameObject* wings =
        Copy(RegistryTemplate("wing set", PlayerData::BikeSelected(),
                              &KVRCharaceBikeManager::GetBike, &KVRCharaceBikeManager::ClearBikes),
             Vector3());
    if (wings != nullptr)
      wings->SetActive(false);
    m_PlayerHoverBoard = wings;
    if (!fromMenu) {
      m_PlayerGliderObject = Copy(
          RegistryTemplate("glider", PlayerData::GliderSelected(),
                           &KVRCharaceBikeManager::GetGlider, &KVRCharaceBikeManager::ClearGliders),
          Vector3());
    }
    if (engine::Transform* car = PlayerTransform(); car != nullptr && wings != nullptr) {
      wings->transform().SetParent(car, false);
      wings->transform().SetLocalPosition(Vector3());
    }
  }
  // Outside the rebuild above, so a car that was kept has its item hidden again too.
  if (engine::GameObject* car = m_PlayerObject.Get()) {
    if (auto* footballer = car->GetComponent<HelmetControllerFootballer>())
      footballer->HideOptionalItem();
  }
  if (fromMenu) {
    if (engine::Transform* car = PlayerTransform())
      car->SetEulerAngles({0.0f, 60.0f, 0.0f});
  }
}

void GamePlayer::ResetGameValues() {
  boostMult = 1.0f;
  if (AudioManager::Manager != nullptr)
    AudioManager::Manager->StopAll();
  canSpring = true;
  inPipe = false;
  ResetPlayerHeight();
  Position = Vector3();
  if (playerMovement) {
    playerMovement->m_tilt = 0.0f;
    playerMovement->m_TargetTilt = 0.0f;
    playerMovement->m_PlayerSlide = 0.0f;
  }
  m_PreviousPositionForCoinCalc = Vector3();
  currentPlayerState = PlayerState::Running;
  // Swipes made before the run, queued or kept for a lesson, would otherwise still be waiting when
  // the new car starts.
  m_LessonSwipe = Swipe::SwipeDirection::None;
  m_LessonSwipeCell.reset();
  if (InputManager* input = m_InputManager.Get())
    input->ClearSwipeData();
  GameData::ResetData();
}

void GamePlayer::ResetPlayerHeight() {
  // The height is held by the position, the jump values and both camera parts; they are zeroed
  // together so that car and camera start level.
  Position.y = 0.0f;
  if (playerMovement) {
    playerMovement->m_PlayerJumpHeight = 0.0f;
    playerMovement->m_PlayerJumpVelocity = 0.0f;
    playerMovement->playerPosAtJump = Vector3();
  }
  if (gameCamera)
    gameCamera->m_CurrentCameraHeight = 0.0f;
  if (m_CameraSmoothFollow != nullptr)
    m_CameraSmoothFollow->height = 0.0f;
}

void GamePlayer::CleanupPlayerObjects() {
  // CreatePlayer takes a shadow or camera target still held as the sign of a run that was not
  // taken down, so emptying this handle also keeps it from cleaning up twice.
  Recycle(m_PlayerShadow);
  Recycle(m_PlayerObject);
  Recycle(m_PlayerHoverBoard);
  Recycle(m_PlayerGliderObject);
  if (JetpackController* jetpack = jetpackController.Get())
    jetpack->Cleanup();
  // The pipe belonged to the track the run leaves.
  pipeCollider = nullptr;
  if (gameCamera)
    gameCamera->Cleanup();
}

void GamePlayer::MuteRocket(bool mute) {
  engine::GameObject* rocket = m_PlayerDeathRocket.Get();
  if (rocket == nullptr)
    return;
  if (auto* audio = rocket->GetComponent<engine::AudioSource>())
    audio->SetEnabled(!mute);
}

bool GamePlayer::IsOnGround() const {
  if (!playerMovement)
    return true;
  // A probe distance of 0.7 counts as ground on a hill, where the limit is 0.75, but as air on the
  // flat, where it is 0.56.
  const float limit = ShouldInstaDrop() ? 0.75f : 0.56f;
  return playerMovement->m_GroundRayCast.distance <= limit;
}

bool GamePlayer::ShouldInstaDrop() const {
  // The order matters: the ramp's start cell rules out the drop even when the ground is tagged
  // Hill or the state is OnHill. An expired cell reads as null and leaves the decision to the
  // tests below.
  const std::shared_ptr<stCell> cell = GameData::PlayerCurrentCell.lock();
  if (cell != nullptr && cell->CellType == enCellType::Mega_Ramp_Start)
    return false;
  if (playerMovement) {
    const engine::GameObject* ground = playerMovement->m_GroundRayCast.gameObject();
    if (ground != nullptr && ground->tag() == "Hill")
      return true;
  }
  if (currentPlayerState == PlayerState::Halfpipe || currentPlayerState == PlayerState::OnHill) {
    return true;
  }
  // While grinding, the drop holds only as long as more rail is found; at the rail's end the
  // tighter limit of IsOnGround applies again.
  return currentPlayerState == PlayerState::Grinding && CheckFutureGrind();
}

bool GamePlayer::CheckFutureGrind() const {
  const engine::Transform* car = PlayerTransform();
  if (car == nullptr)
    return false;
  engine::RaycastHit hit;
  // Starts 1 above the car and 1 further along world z, reaching 4 down: with the car at y 0 it
  // covers heights 1 to -3.
  if (!engine::Physics::Raycast(car->position() + Vector3(0, 1, 1), Vector3::down(), hit, 4.0f)) {
    return false;
  }
  const engine::GameObject* object = hit.gameObject();
  return object != nullptr && object->tag() == "Grind";
}

Vector3 GamePlayer::Vec3Forward() const {
  switch (m_PlayerDirection) {
    case enCellDir::East:
      return Vector3::right();
    case enCellDir::West:
      return Vector3::left();
    case enCellDir::South:
      return Vector3::back();
    default:
      return Vector3::forward();
  }
}

// Forward turned a quarter to the left, in world axes: heading East along +x, left is +z; heading
// South along -z, left is +x.
Vector3 GamePlayer::Vec3Left() const {
  switch (m_PlayerDirection) {
    case enCellDir::East:
      return Vector3::forward();
    case enCellDir::West:
      return Vector3::back();
    case enCellDir::South:
      return Vector3::right();
    default:
      return Vector3::left();
  }
}

Vector3 GamePlayer::Vec3Right() const {
  // Derived from Vec3Left so that the two cannot disagree: for East, +z becomes -z.
  return Vec3Left() * -1.0f;
}
