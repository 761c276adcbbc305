/*
 * Turns game events into sounds: static calls read a clip from the live controller and pass it to
 * AudioManager, which owns the effect sources. Without a controller or a manager these effect
 * calls do nothing, so callers need not check. Riding sounds follow a small state machine, in
 * which TargetRideState picks a state, PlayRiding notices a change and EnterRideState starts and
 * stops the loops. Music takes another path, straight to the audio source on the main camera.
 * AudioManager calls back into this class for the music source and to reset the riding state.
 */
#include "run/audio/GameAudioController.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/StaticState.h"
#include "platform/render/Camera.h"
#include "run/audio/AudioManager.h"
#include "run/track/stCell.h"
#include "shared/progress/GameData.h"
#include "shared/progress/ProgressSounds.h"

GameAudioController* GameAudioController::Instance = nullptr;

namespace {
const bool kRegistered = engine::StaticState::Register(&GameAudioController::ResetStatics);

using Clip = GameAudioController::Clip;

// The three helpers below are where effects meet the manager. A null clip may be passed to each:
// PlaySound and StopSound ignore it, and PlaySoundLooping logs it and returns.
void Once(const Clip& clip) {
  if (AudioManager* m = AudioManager::Manager)
    m->PlaySound(clip);
}
void Loop(const Clip& clip) {
  if (AudioManager* m = AudioManager::Manager)
    m->PlaySoundLooping(clip);
}
void Stop(const Clip& clip) {
  if (AudioManager* m = AudioManager::Manager)
    m->StopSound(clip);
}

// The controller's field, read through the live controller; nothing without one.
template <Clip GameAudioController::*Field>
void OnceField() {
  if (GameAudioController* c = GameAudioController::Instance)
    Once(c->*Field);
}
// Takes the group as a template argument, like OnceField, and draws a new clip on each call. An
// empty group yields null, which PlaySound ignores.
template <GameAudioController::ClipGroup GameAudioController::*Field>
void OnceRandom() {
  if (GameAudioController* c = GameAudioController::Instance)
    Once(GameAudioController::RandomClip(c->*Field));
}
}  // namespace

void GameAudioController::ResetStatics() {
  (void)kRegistered;
  Instance = nullptr;
}

void GameAudioController::Awake() {
  claim_.Claim();
  // Drops any subscription this object already holds, so that running Awake again does not leave
  // two.
  ProgressSounds::PlayUIUnlock.Unsubscribe(unlockToken_);
  // Only the live controller plays, so a second one does not play it twice.
  const engine::Handle<GameAudioController> self(this);
  unlockToken_ = ProgressSounds::PlayUIUnlock.Subscribe([self] {
    if (self.Get() != nullptr && self.Get() == Instance)
      PlayUIUnlock();
  });
}

void GameAudioController::OnDestroy() {
  claim_.Release();
  ProgressSounds::PlayUIUnlock.Unsubscribe(unlockToken_);
  unlockToken_ = 0;
}

Clip GameAudioController::RandomClip(const ClipGroup& group) {
  // An empty group is a scene left without clips: play nothing rather than read
  // past the end.
  if (group.empty())
    return nullptr;
  // Both ends of the range can be drawn, hence the minus one: a group of three gives indices 0 to
  // 2. Without it the draw could reach one past the last clip.
  const int last = static_cast<int>(group.size()) - 1;
  return group[static_cast<std::size_t>(engine::Random::RangeInclusive(0, last))];
}

// Looked up on each call and not stored, so the result follows a change of main camera. Callers
// must expect null, when there is no camera or it carries no audio source.
engine::AudioSource* GameAudioController::MusicSource() {
  engine::Camera* camera = engine::Camera::main();
  return camera != nullptr ? camera->GetComponent<engine::AudioSource>() : nullptr;
}

// Uses only the first clip of the group, so the chime's steps are heard on one and the same sound.
// The group is checked for emptiness because front() on an empty vector is undefined. With
// raisePitch the clip goes to the pitch source, otherwise to the pool at its normal pitch.
void GameAudioController::PlayCoin(bool raisePitch) {
  GameAudioController* c = Instance;
  AudioManager* m = AudioManager::Manager;
  if (c == nullptr || m == nullptr || c->MoneyChings.empty())
    return;
  if (raisePitch)
    m->PlaySoundWithIncreasingPitch(c->MoneyChings.front());
  else
    m->PlaySound(c->MoneyChings.front());
}

void GameAudioController::PlayMagnetOn() {
  OnceField<&GameAudioController::MagnetOn>();
}
void GameAudioController::PlayMagnetOff() {
  OnceField<&GameAudioController::MagnetOff>();
}
void GameAudioController::PlayHelmetEquip() {
  OnceField<&GameAudioController::HelmetEquip>();
}
void GameAudioController::PlayPowerupPickup() {
  OnceField<&GameAudioController::PowerupPickup>();
}
void GameAudioController::PlayMysteryCardPickup() {
  OnceField<&GameAudioController::SpellPoof>();
}
void GameAudioController::PlayPickupLetter() {
  OnceField<&GameAudioController::PickupLetter>();
}
void GameAudioController::PlayCardFlip() {
  OnceField<&GameAudioController::CardFlip>();
}
void GameAudioController::PlayCardWhoosh() {
  OnceField<&GameAudioController::Whoosh>();
}
void GameAudioController::PlayCardFlipPop() {
  OnceField<&GameAudioController::FlipPop>();
}
void GameAudioController::PlayDeathRocketStart() {
  OnceField<&GameAudioController::DeathRocketStart>();
}
void GameAudioController::PlayDeathRocketLand() {
  OnceField<&GameAudioController::DeathRocketHitGround>();
}
// This one loops, so it goes on until StopGameOverTimer, or a call that stops the whole pool, ends
// it.
void GameAudioController::PlayGameOverTimer() {
  if (Instance != nullptr)
    Loop(Instance->GameOverTimer);
}
void GameAudioController::StopGameOverTimer() {
  if (Instance != nullptr)
    Stop(Instance->GameOverTimer);
}
void GameAudioController::PlayScoreTally() {
  OnceField<&GameAudioController::ScoreTally>();
}
void GameAudioController::PlayScoreTallyEnd() {
  OnceField<&GameAudioController::ScoreTallyEnd>();
}
// The tally is played once, not looped; this cuts it short if it is still sounding.
void GameAudioController::StopScoreTally() {
  if (Instance != nullptr)
    Stop(Instance->ScoreTally);
}
void GameAudioController::PlayHighScore() {
  OnceField<&GameAudioController::HighScore>();
}
void GameAudioController::PlayHighScoreSting() {
  OnceField<&GameAudioController::HighScoreSting>();
}
void GameAudioController::PlayStar() {
  OnceField<&GameAudioController::Star>();
}
void GameAudioController::PlayUIUnlock() {
  OnceField<&GameAudioController::UIUnlock>();
}
void GameAudioController::PlayStandardUIClick() {
  OnceField<&GameAudioController::StandardUIClick>();
}
void GameAudioController::PlayBackUIClick() {
  OnceField<&GameAudioController::BackUIClick>();
}
void GameAudioController::PlayMissionForward() {
  OnceField<&GameAudioController::MenuForward>();
}
void GameAudioController::PlayMissionBack() {
  OnceField<&GameAudioController::MenuBack>();
}
void GameAudioController::PlayShopUpgrade() {
  OnceField<&GameAudioController::ShopUpgrade>();
}
void GameAudioController::PlayCountdown() {
  OnceField<&GameAudioController::CountdownGo>();
}
void GameAudioController::PlayCountdownGo() {
  OnceField<&GameAudioController::Countdown>();
}

void GameAudioController::PlayJump() {
  OnceRandom<&GameAudioController::Jumps>();
}
void GameAudioController::PlaySlide() {
  OnceRandom<&GameAudioController::Slides>();
}
void GameAudioController::PlayDodge() {
  OnceRandom<&GameAudioController::Dodges>();
}
void GameAudioController::PlaySpring() {
  OnceRandom<&GameAudioController::Springs>();
}

// A jump lasting exactly the limit already counts as a skidding landing.
void GameAudioController::PlayLand(float timeInAir) {
  if (timeInAir >= TIME_BEFORE_SKID)
    OnceRandom<&GameAudioController::SkidLands>();
  else
    OnceRandom<&GameAudioController::Lands>();
}

void GameAudioController::PlayMegaRampStart() {
  OnceRandom<&GameAudioController::MaleMegaRamps>();
}
void GameAudioController::PlayMegaRamp() {
  OnceField<&GameAudioController::MegaRamp>();
}
void GameAudioController::PlayGliderOpen() {
  OnceField<&GameAudioController::GliderOpen>();
}
void GameAudioController::PlayGliderClose() {
  OnceField<&GameAudioController::GliderClose>();
}

void GameAudioController::PlayGrind() {
  if (Instance == nullptr)
    return;
  // The drawn clip is remembered because sounds are stopped by clip: without CurrentGrind nobody
  // could tell later which of the group is looping.
  Instance->CurrentGrind = RandomClip(Instance->Grinds);
  Loop(Instance->CurrentGrind);
}

void GameAudioController::PlayCarSkid() {
  OnceField<&GameAudioController::CarSkid>();
}
void GameAudioController::PlayHelicopterRope() {
  OnceField<&GameAudioController::HelicopterRope>();
}
void GameAudioController::PlayHelmetLost() {
  OnceField<&GameAudioController::HelmetLost>();
}
void GameAudioController::PlayHitBus() {
  OnceRandom<&GameAudioController::BusHits>();
}
void GameAudioController::PlayHitSign() {
  OnceRandom<&GameAudioController::SignHits>();
}
void GameAudioController::PlayHitDefault() {
  OnceRandom<&GameAudioController::DefaultHits>();
}
void GameAudioController::PlayHitWood() {
  OnceRandom<&GameAudioController::WoodHits>();
}

// Maps the obstacle's hit type to a clip group; a value outside the four cases plays nothing.
void GameAudioController::PlayObstacleHit(KDObstacleDefinition::HitSound hitSound) {
  using H = KDObstacleDefinition::HitSound;
  switch (hitSound) {
    case H::DEFAULT:
      PlayHitDefault();
      break;
    case H::HIT_BUS:
      PlayHitBus();
      break;
    case H::HIT_WOOD:
      PlayHitWood();
      break;
    case H::HIT_SIGN:
      PlayHitSign();
      break;
  }
}

// Returns the clip and does not play it, leaving playback to the caller. Null means no idle sound:
// the default type, no live controller or an empty group.
Clip GameAudioController::GetIdleSound(KDObstacleDefinition::IdleSound idleSound) {
  using I = KDObstacleDefinition::IdleSound;
  if (Instance == nullptr)
    return nullptr;
  switch (idleSound) {
    case I::BUS_STATIONARY:
      return RandomClip(Instance->BusStationarys);
    case I::BUS_MOVING:
      return RandomClip(Instance->BusMovings);
    case I::DEFAULT:
      break;
  }
  return nullptr;
}

GameAudioController::RideState GameAudioController::TargetRideState(bool onGround,
                                                                    PlayerState playerState) {
  if (playerState == PlayerState::Dead || playerState == PlayerState::DeathRocket)
    return RideState::NONE;
  if (!onGround)
    return playerState == PlayerState::Flying ? RideState::FLYING : RideState::INAIR;
  if (playerState == PlayerState::MegaRamp)
    return RideState::MEGA_RAMP;
  // Looking one cell ahead needs a current cell; before the first one is known the
  // player simply is not near a ramp.
  const std::shared_ptr<stCell> current = GameData::PlayerCurrentCell.lock();
  const stCell* next = current != nullptr ? current->GetNextCell() : nullptr;
  if (next != nullptr && next->CellType == enCellType::Mega_Ramp && GameData::PlayerTimer > 0.3f)
    return RideState::MEGA_RAMP;
  if (playerState == PlayerState::OnHill)
    return RideState::MEGA_HILL;
  if (playerState == PlayerState::Grinding)
    return RideState::GRINDING;
  return RideState::NORMAL;
}

// Cheap to call repeatedly with the same arguments, since an unchanged state returns early and
// loops are not restarted. NONE is the exception: it is entered on each call, so a riding loop
// started in the meantime is stopped again.
void GameAudioController::PlayRiding(bool onGround, PlayerState playerState) {
  GameAudioController* c = Instance;
  if (c == nullptr)
    return;
  const RideState target = TargetRideState(onGround, playerState);
  if (target == c->m_CurrentRideState && target != RideState::NONE)
    return;
  c->m_CurrentRideState = target;
  c->EnterRideState(target);
}

// Starts the new state's loop, if it has one, and stops the loops listed for that state. The lists
// differ: INAIR leaves RideFreewheel alone, and the ramp and hill states leave RidePower alone.
// Stopping goes by clip and not by field, so two fields sharing one clip would silence each other
// here.
void GameAudioController::EnterRideState(RideState state) {
  switch (state) {
    case RideState::NONE:
      for (const Clip* clip :
           {&RideFreewheel, &RideNormal, &RidePower, &Flying, &WoodRamp, &CurrentGrind})
        Stop(*clip);
      break;
    case RideState::FLYING:
      Loop(Flying);
      for (const Clip* clip : {&RidePower, &RideNormal, &RideFreewheel, &WoodRamp, &CurrentGrind})
        Stop(*clip);
      break;
    case RideState::INAIR:
      for (const Clip* clip : {&RideNormal, &RidePower, &Flying, &WoodRamp, &CurrentGrind})
        Stop(*clip);
      break;
    case RideState::MEGA_RAMP:
      Loop(WoodRamp);
      for (const Clip* clip : {&RideFreewheel, &RideNormal, &Flying, &CurrentGrind})
        Stop(*clip);
      break;
    case RideState::MEGA_HILL:
      for (const Clip* clip : {&RideFreewheel, &RideNormal, &Flying, &WoodRamp, &CurrentGrind})
        Stop(*clip);
      break;
    case RideState::GRINDING:
      // Must come before PlayGrind, which overwrites CurrentGrind with a new draw. The old loop
      // would then no longer be named by any field and would play on. On the first grind
      // CurrentGrind may still be null, which Stop ignores.
      Stop(CurrentGrind);
      PlayGrind();
      for (const Clip* clip : {&RideFreewheel, &RideNormal, &Flying, &WoodRamp, &RidePower})
        Stop(*clip);
      break;
    case RideState::NORMAL:
      // Starts no loop of its own; it only ends what the other states left running.
      for (const Clip* clip : {&RideFreewheel, &RidePower, &Flying, &WoodRamp, &CurrentGrind})
        Stop(*clip);
      break;
  }
}

// Called from AudioManager::StopAll. Setting the state to NONE makes the next PlayRiding see a
// change and start its loop again, even if the player is still doing the same thing.
void GameAudioController::ResetSounds() {
  GameAudioController* c = Instance;
  if (c == nullptr)
    return;
  c->m_CurrentRideState = RideState::NONE;
  for (const Clip* clip : {&c->RideFreewheel, &c->RideNormal, &c->RidePower, &c->Flying,
                           &c->WoodRamp, &c->CurrentGrind})
    Stop(*clip);
}

void GameAudioController::PlayMainMusic() {
  engine::AudioSource* music = MusicSource();
  if (Instance == nullptr || music == nullptr)
    return;
  // Music that is already set is left alone, so repeated calls do not start the track from the
  // beginning.
  if (music->clip() == Instance->MainMusic)
    return;
  music->SetClip(Instance->MainMusic);
  music->Play();
}

// Has no such check: each call starts the ambient clip afresh. It replaces the main music on the
// same source, so a later PlayMainMusic finds a different clip and starts its track.
void GameAudioController::PlayAmbientStreet() {
  engine::AudioSource* music = MusicSource();
  if (Instance == nullptr || music == nullptr)
    return;
  music->SetClip(Instance->AmbientNoise);
  music->Play();
}

// Uses the source's mute flag, not its volume, so the level set by the music switch or by
// SetVolume is still there when ResumeMusic clears the flag.
void GameAudioController::PauseMusic() {
  if (engine::AudioSource* music = MusicSource())
    music->mute = true;
}

void GameAudioController::ResumeMusic() {
  if (engine::AudioSource* music = MusicSource())
    music->mute = false;
}

void GameAudioController::SetVolume(float volume) {
  // The music switch works by setting the volume to zero, so writing a volume here while it is on
  // would make muted music audible.
  if (AudioManager::MusicMuted)
    return;
  if (engine::AudioSource* music = MusicSource())
    music->volume = volume;
}

// To be paired with ResumeFromVideo, which applies the two mute switches again; until then effects
// and music stay at volume zero.
void GameAudioController::MuteForVideo() {
  if (AudioManager* m = AudioManager::Manager)
    m->PauseSoundForVideo();
}

void GameAudioController::ResumeFromVideo() {
  if (AudioManager* m = AudioManager::Manager)
    m->RestoreSound();
}
