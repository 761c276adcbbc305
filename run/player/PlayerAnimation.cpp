/*
 * Turns player events and a per-frame check into clip starts on the car's model. An event method
 * starts a clip and records an animation state; CheckRightAnimationPlaying later compares that
 * state with what is really playing and starts the follow-up once the clip has run out. Clips for
 * the car go through PlayPlayerAnimation, which filters by the player state stored at the last
 * frame check, except for the rocket's ending, which goes straight to the models.
 */
#include "run/player/PlayerAnimation.h"

#include "platform/core/Random.h"
#include "run/audio/AudioManager.h"
#include "run/audio/GameAudioController.h"

namespace {

using State = PlayerAnimation::AnimationState;

// Null both for an object that is gone and for one without the component, so callers need a single
// test.
engine::Animation* AnimationOf(const engine::Handle<engine::GameObject>& object) {
  engine::GameObject* live = object.Get();
  return live != nullptr ? live->GetComponent<engine::Animation>() : nullptr;
}

void PlayOn(const engine::Handle<engine::GameObject>& object, std::string_view clip,
            bool crossFade) {
  engine::Animation* animation = AnimationOf(object);
  if (animation == nullptr)
    return;
  if (crossFade) {
    animation->CrossFade(clip);
  } else {
    animation->Play(clip);
  }
}

}  // namespace

// The entries are positional and must keep the field order of RigClips. Some names occur twice,
// such as Jump3 for both JUMP3 and RAMP_JUMP, and a playing test on one field then matches the
// other as well.
const PlayerAnimation::RigClips PlayerAnimation::kCarClips{
    "Drive",      "Move_Left", "Move_Right",  "Jump",      "Jump2",   "Jump3",
    "DoubleJump", "Jump_Drop", "JumpLand",    "Hit_Large", "Stumble", "Stumble",
    "Jump3",      "Swim",      "Grind_Start", "Grind_Idle"};
const PlayerAnimation::RigClips PlayerAnimation::kHoverboardClips{
    "Hb_Ride",        "Hb_Turn_left", "Hb_Turn_Right",  "Hb_Jump_01",   "Hb_Jump_02", "Hb_Jump_03",
    "Hb_Double_Jump", "Hb_Jump_Drop", "Hb_Jump_Land",   "Hb_Stumble",   "Hb_Stumble", "Hb_Stumble",
    "Hb_Jump_03",     "Hb_Swim",      "Hb_Grind_Start", "Hb_Grind_Idle"};
bool PlayerAnimation::onHoverboard = false;

PlayerAnimation::PlayerAnimation(engine::GameObject* playerObject, engine::GameObject* hoverBoard,
                                 engine::GameObject* deathRocket,
                                 engine::ParticleSystem* grindSparks)
    : m_PlayerObject(playerObject),
      m_PlayerHoverBoard(hoverBoard),
      m_PlayerDeathRocketObject(deathRocket),
      GrindSparks(grindSparks) {
  if (grindSparks != nullptr)
    grindSparks->Stop();
  // The flag is static, so without this a value left by an earlier player would carry over to the
  // new one.
  onHoverboard = false;
  if (hoverBoard != nullptr)
    hoverBoard->SetActive(false);
}

engine::Animation* PlayerAnimation::ModelAnimation() const {
  return AnimationOf(m_PlayerObject);
}

bool PlayerAnimation::IsPlaying(std::string_view clip) const {
  const engine::Animation* animation = ModelAnimation();
  return animation != nullptr && animation->IsPlaying(clip);
}

bool PlayerAnimation::AnyPlaying(std::initializer_list<std::string_view> clips) const {
  for (std::string_view clip : clips)
    if (IsPlaying(clip))
      return true;
  return false;
}

void PlayerAnimation::PlayPlayerAnimation(std::string_view anim, bool crossFade) {
  // The comparison is by clip name. The car's RUN and CHOPPER_START are both "Drive", so the
  // ordinary drive clip passes this filter too. A refused clip is dropped silently, while the
  // caller still records its animation state.
  if ((currentPlayerState == PlayerState::BoostHelicopter ||
       currentPlayerState == PlayerState::BoostHelicopterStart) &&
      anim != CHOPPER_FLY && anim != CHOPPER_START)
    return;
  PlayOn(m_PlayerObject, anim, crossFade);
  if (onHoverboard)
    PlayOn(m_PlayerHoverBoard, anim, crossFade);
}

void PlayerAnimation::GrindStart() {
  PlayPlayerAnimation(Clips().GRIND_RIGHT_START, false);
  m_playerAnimationState = State::GRINDING;
  // Tells the frame check that the entry clip has been played, so the loop may follow it.
  startedGrind = true;
}

void PlayerAnimation::CheckRightAnimationPlaying(bool IsOnGround, PlayerState currentState) {
  // Stored before anything else, because PlayPlayerAnimation and PlayRun decide by this copy and
  // not by the argument. Flying, the death rocket and grinding are then settled in their own
  // branches; Dead returns without touching the clip, so a crash clip is not replaced.
  currentPlayerState = currentState;
  const RigClips& c = Clips();
  switch (currentState) {
    case PlayerState::Flying:
      startedGrind = false;
      if (m_playerAnimationState == State::FLYING && !AnyPlaying({MEGA_RAMP_LAUNCH, RAMP_RUN}))
        PlayPlayerAnimation(RAMP_RUN, false);
      return;
    case PlayerState::DeathRocket:
      startedGrind = false;
      // The start and end clips count as playing, so the loop does not cut them short. The
      // rocket's model gets the loop in the same step as the car to keep the two together.
      if (m_playerAnimationState == State::RIDE_DEATH_ROCKET &&
          !AnyPlaying({RIDE_DEATH_ROCKET, START_DEATH_ROCKET, END_DEATH_ROCKET})) {
        PlayPlayerAnimation(RIDE_DEATH_ROCKET, false);
        PlayOn(m_PlayerDeathRocketObject, RIDE_DEATH_ROCKET, false);
      }
      return;
    case PlayerState::Grinding: {
      if (engine::ParticleSystem* sparks = GrindSparks.Get()) {
        // The sparks follow the car only while it touches the ground; in a hop they stop and stay
        // where they were.
        if (IsOnGround) {
          if (!sparks->isPlaying())
            sparks->Play();
          if (engine::GameObject* car = m_PlayerObject.Get())
            sparks->transform().SetPosition(car->transform().position());
        } else if (sparks->isPlaying()) {
          sparks->Stop();
        }
      }
      switch (m_playerAnimationState) {
        case State::RUNNING:
        case State::FALLING:
        case State::SLIDING:
          if (!IsPlaying(c.GRIND_RIGHT_START))
            GrindStart();
          break;
        case State::JUMPING:
          // A grind entered from a jump waits for the jump's clip and the rail.
          if (IsOnGround && !AnyPlaying({c.GRIND_RIGHT_START, c.GRIND_RIGHT, c.JUMP1, c.JUMP2,
                                         c.JUMP3, c.DOUBLE_JUMP})) {
            GrindStart();
          } else {
            startedGrind = false;
          }
          break;
        case State::GRINDING:
          // When the entry clip runs out with startedGrind true, the loop is faded in, and again
          // whenever it ends. With the flag false the entry clip comes first.
          if (AnyPlaying({c.GRIND_RIGHT, c.GRIND_RIGHT_START}))
            break;
          if (startedGrind) {
            PlayPlayerAnimation(c.GRIND_RIGHT, true);
          } else {
            startedGrind = true;
            PlayPlayerAnimation(c.GRIND_RIGHT_START, false);
          }
          break;
        default:
          break;
      }
      return;
    }
    case PlayerState::Running:
    case PlayerState::Halfpipe:
    case PlayerState::OnHill:
    case PlayerState::MegaRamp:
    case PlayerState::BoostHelicopter:
    case PlayerState::BoostHelicopterStart:
      break;
    default:  // Dead, and anything else
      return;
  }

  // A grind can be left with the animation state still GRINDING. Clearing the flag makes the next
  // grind begin with its entry clip and not in the middle of the loop.
  startedGrind = false;
  switch (m_playerAnimationState) {
    case State::RUNNING:
      // Lane changes, landings and the fast clip are listed so that they play out before the drive
      // clip takes over.
      if (!AnyPlaying({c.RUN, c.JUMP_LAND, RAMP_RUN, c.MOVE_LEFT, c.MOVE_RIGHT, END_HOVERBOARD}))
        PlayRun(false);
      break;
    case State::FALLING:
      // From here on the fall, slide, stumble and helmet cases wait for the ground, so the drive
      // clip does not start in mid-air.
      if (IsOnGround && !AnyPlaying({c.RUN, c.MOVE_LEFT, c.MOVE_RIGHT, SLIDE}))
        PlayRun(false);
      break;
    case State::SLIDING:
      if (IsOnGround && !IsPlaying(SLIDE))
        PlayRun(false);
      break;
    case State::STUMBLE_LEFT:
      if (IsOnGround && !IsPlaying(c.STUMBLE_LEFT))
        PlayRun(false);
      break;
    case State::STUMBLE_RIGHT:
      if (IsOnGround && !IsPlaying(c.STUMBLE_RIGHT))
        PlayRun(false);
      break;
    case State::HELMET_HIT:
      if (IsOnGround && !IsPlaying(HELMET_HIT))
        PlayRun(false);
      break;
    case State::FLYING:
      if (!AnyPlaying({MEGA_RAMP_LAUNCH, RAMP_RUN}))
        PlayPlayerAnimation(RAMP_RUN, false);
      break;
    case State::HELICOPTER:
      if (!IsPlaying(CHOPPER_FLY))
        PlayPlayerAnimation(CHOPPER_FLY, false);
      break;
    case State::HELICOPTER_START:
      if (!IsPlaying(CHOPPER_START))
        PlayPlayerAnimation(CHOPPER_START, false);
      break;
    // Jumps are left alone here: once their clip is over, JumpDrop turns the state into FALLING,
    // and that case brings the drive clip back.
    default:
      break;
  }
}

// Ends in the RUNNING state on either path. On a hill the first call plays Drive2Fast and sets
// rampStarted, calls made while it runs change nothing, and the first call after it starts Fast.
// Back on the flat the flag is cleared, so the next hill gets its speed-up again.
void PlayerAnimation::PlayRun(bool forceReset) {
  if (currentPlayerState == PlayerState::OnHill || currentPlayerState == PlayerState::MegaRamp) {
    // The hill's speed-up: into the fast clip once, then the fast loop.
    if (!rampStarted && !AnyPlaying({RAMP_RUN, RAMP_START})) {
      PlayPlayerAnimation(RAMP_START, false);
      rampStarted = true;
    } else if (!IsPlaying(RAMP_START)) {
      PlayPlayerAnimation(RAMP_RUN, false);
    }
    m_playerAnimationState = State::RUNNING;
    return;
  }
  // Stopping the model first leaves no old clip for the cross-fade to blend with.
  if (forceReset) {
    if (engine::Animation* animation = ModelAnimation())
      animation->Stop();
  }
  PlayPlayerAnimation(Clips().RUN, true);
  m_playerAnimationState = State::RUNNING;
  rampStarted = false;
}

// The animation state is left as it was; the frame check knows both lane clips and lets them
// finish.
void PlayerAnimation::ChangeLane(bool left, bool IsOnGround) {
  GameAudioController::PlayDodge();
  const char* clip = left ? Clips().MOVE_LEFT : Clips().MOVE_RIGHT;
  if (IsPlaying(clip)) {
    // The same lane clip again starts over.
    if (engine::Animation* animation = ModelAnimation())
      animation->Rewind(clip);
    PlayPlayerAnimation(clip, true);
  } else {
    // On the ground the clip cuts in at once; in the air it is blended over the clip already
    // playing.
    PlayPlayerAnimation(clip, !IsOnGround);
  }
}

// A double jump is recorded as JUMPING too, so a grind entered from it follows the same waiting
// rule as one from a single jump.
void PlayerAnimation::Jump(bool doubleJump) {
  const RigClips& c = Clips();
  const char* clip = c.DOUBLE_JUMP;
  if (!doubleJump) {
    const char* jumps[] = {c.JUMP1, c.JUMP2, c.JUMP3};
    // Both bounds are included, so the result is 0, 1 or 2 and stays within the three names.
    clip = jumps[engine::Random::RangeInclusive(0, 2)];
  }
  PlayPlayerAnimation(clip, true);
  m_playerAnimationState = State::JUMPING;
}

void PlayerAnimation::Slide() {
  if (engine::Animation* animation = ModelAnimation();
      animation != nullptr && animation->isPlaying())
    animation->Stop();
  // After the stop the slide has nothing to blend out of, even though it is asked for as a
  // cross-fade.
  PlayPlayerAnimation(SLIDE, true);
  m_playerAnimationState = State::SLIDING;
}

void PlayerAnimation::Stumble(bool left) {
  // Either side stands as one stumble state.
  m_playerAnimationState = State::STUMBLE_RIGHT;
  PlayPlayerAnimation(left ? Clips().STUMBLE_LEFT : Clips().STUMBLE_RIGHT, true);
}

void PlayerAnimation::HelmetHit() {
  m_playerAnimationState = State::HELMET_HIT;
  PlayPlayerAnimation(HELMET_HIT, false);
}

// UpdateJump calls this after each ground probe that hits, on the ground as well as in the air.
// The listed clips are left to finish first, and flying, the helicopter and the rocket keep their
// own clips throughout.
void PlayerAnimation::JumpDrop(float /*m_PlayerJumpVelocity*/, bool IsDead, float distance) {
  const RigClips& c = Clips();
  if (IsDead ||
      AnyPlaying({c.JUMP_DROP, SLIDE, c.JUMP1, c.JUMP2, c.JUMP3, c.DOUBLE_JUMP, c.RAMP_JUMP,
                  MEGA_RAMP_DROP, HELMET_HIT, c.JUMP_LAND, END_HOVERBOARD}) ||
      m_playerAnimationState == State::FLYING || m_playerAnimationState == State::HELICOPTER ||
      m_playerAnimationState == State::RIDE_DEATH_ROCKET)
    return;
  float threshold = 0.0f;
  if (currentPlayerState == PlayerState::Running || currentPlayerState == PlayerState::Halfpipe) {
    threshold = 0.3f;
  } else if (currentPlayerState == PlayerState::OnHill ||
             currentPlayerState == PlayerState::MegaRamp) {
    threshold = 0.5f;
  } else {
    return;
  }
  // At a distance of 0.4 the drop clip is faded in on the flat, where the limit is 0.3, but not on
  // a hill, where it is 0.5.
  if (distance > threshold)
    PlayPlayerAnimation(c.JUMP_DROP, true);
  // Set below the threshold too. For a car on the ground this is harmless to the clip: the FALLING
  // case leaves a running drive clip alone and restarts one that has ended.
  m_playerAnimationState = State::FALLING;
}

// Called when the slide's counter has run out. If the clip is still going nothing happens here,
// and the SLIDING case of the frame check starts the drive clip afterwards.
void PlayerAnimation::CheckSlide() {
  if (!IsPlaying(SLIDE) && m_playerAnimationState != State::RIDE_DEATH_ROCKET)
    PlayRun(false);
}

void PlayerAnimation::PlayDeathAnim(KDObstacleDefinition::AnimationType deathAnim) {
  using Type = KDObstacleDefinition::AnimationType;
  // The recorded state does not always name the clip: the banana and the swim both stand as
  // HIT_MOVING. A type without a case of its own gets the large hit.
  switch (deathAnim) {
    case Type::HIT_MOVING:
      PlayPlayerAnimation(HIT_MOVING, false);
      m_playerAnimationState = State::HIT_MOVING;
      GameAudioController::PlayCarSkid();
      break;
    case Type::HIT_DUCK:
      PlayPlayerAnimation(HIT_DUCK, false);
      m_playerAnimationState = State::HIT_DUCK;
      break;
    case Type::HIT_JUMP:
      PlayPlayerAnimation(HIT_JUMP, false);
      m_playerAnimationState = State::HIT_JUMP;
      break;
    case Type::HIT_BANANA:
      PlayPlayerAnimation(HIT_BANANA, false);
      m_playerAnimationState = State::HIT_MOVING;
      break;
    case Type::SWIM:
      PlayPlayerAnimation(Clips().SWIM, false);
      m_playerAnimationState = State::HIT_MOVING;
      // Either audio object can be missing; then only the splash is left out, as clip and state
      // are already set.
      if (AudioManager::Manager != nullptr && GameAudioController::Instance != nullptr)
        AudioManager::Manager->PlaySound(GameAudioController::Instance->WaterSplash);
      break;
    default:
      PlayPlayerAnimation(Clips().HIT_LARGE, false);
      m_playerAnimationState = State::HIT_LARGE;
      break;
  }
}

void PlayerAnimation::RampJump() {
  PlayPlayerAnimation(Clips().RAMP_JUMP, false);
  m_playerAnimationState = State::RAMP_JUMP;
}

void PlayerAnimation::JumpLand() {
  // Only a car seen falling gets the landing clip. RUNNING is recorded at once, and its case in
  // the frame check lets the landing finish.
  if (!IsPlaying(Clips().JUMP_DROP))
    return;
  PlayPlayerAnimation(Clips().JUMP_LAND, false);
  m_playerAnimationState = State::RUNNING;
}

void PlayerAnimation::StartHelicopter() {
  m_playerAnimationState = State::HELICOPTER_START;
  // A car that is already driving plays a clip of this same name, so it simply goes on with it.
  if (!IsPlaying(CHOPPER_START))
    PlayPlayerAnimation(CHOPPER_START, false);
}

void PlayerAnimation::ContinueHelicopter() {
  m_playerAnimationState = State::HELICOPTER;
}

void PlayerAnimation::StopHelicopter() {
  m_playerAnimationState = State::RUNNING;
}

void PlayerAnimation::StopGlide() {
  // As FALLING, the car gets its drive clip back from the frame check when it reaches the ground.
  m_playerAnimationState = State::FALLING;
  PlayPlayerAnimation(MEGA_RAMP_DROP, false);
}

void PlayerAnimation::StartDeathRocket() {
  if (engine::GameObject* rocket = m_PlayerDeathRocketObject.Get())
    rocket->SetActive(true);
  // Only the car's model gets the start clip; the rocket's gets its loop from the frame check when
  // that clip is over.
  PlayPlayerAnimation(START_DEATH_ROCKET, false);
  m_playerAnimationState = State::RIDE_DEATH_ROCKET;
}

void PlayerAnimation::StopDeathRocket() {
  // Straight on both models: the end plays whatever the player's state.
  PlayOn(m_PlayerDeathRocketObject, END_DEATH_ROCKET, false);
  PlayOn(m_PlayerObject, END_DEATH_ROCKET, false);
}
