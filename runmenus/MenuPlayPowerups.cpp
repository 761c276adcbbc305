// The heads-up display's power-up timer slots, starting-consumable buttons and free boost.
#include <algorithm>

#include "menus/NMenuManager.h"
#include "platform/core/Time.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Tween.h"
#include "runmenus/MenuParts.h"
#include "runmenus/MenuPlay.h"
#include "shared/progress/GameData.h"
#include "shared/progress/Mission.h"

using menu_parts::IsActive;
using menu_parts::SetActive;
using menu_parts::SetText;

namespace {

// The clip's speed when a power-up is taken off early: its last frames pass at once.
constexpr float kRunOutSpeed = 100.0f;
// Seconds a helmet slot flashes after its clip has run out, counted while the game is in Playing.
constexpr float kPulseLength = 5.0f;
constexpr float kHelmetBigStock = 100.0f;

bool Playing() {
  return GameData::GameState == GameState::Playing;
}

template <class W>
void FadeToward(const engine::Handle<W>& widget, float alpha, float share) {
  W* w = widget.Get();
  if (w == nullptr)
    return;
  engine::Color c = w->color();
  c.a += (alpha - c.a) * std::clamp(share, 0.0f, 1.0f);
  w->SetColor(c);
}

template <class W>
void SetAlpha(const engine::Handle<W>& widget, float alpha) {
  if (W* w = widget.Get()) {
    engine::Color c = w->color();
    c.a = alpha;
    w->SetColor(c);
  }
}

}  // namespace

// Holds the addresses of slots, in the order they are laid out on screen. PowerupFills must
// therefore not grow or be reallocated while one of its slots is listed.
std::vector<MenuPlay::PowerupFill*> MenuPlay::PowerupFill::ActivePowerups;
// Rises and falls with the list in StartAnimation and Close, and gives the next slot its position.
int MenuPlay::PowerupFill::NumberActive = 0;

// ---- slots ----

void MenuPlay::PowerupFill::ResetStatics() {
  // Follows none of the pointers, unlike Reset, so it also works when the listed slots no longer
  // exist.
  ActivePowerups.clear();
  NumberActive = 0;
}

void MenuPlay::PowerupFill::Reset() {
  NumberActive = 0;
  // The slots are cleared by hand instead of through Close, which would erase from the list while
  // this loop walks it.
  for (PowerupFill* slot : ActivePowerups) {
    slot->Active = false;
    slot->Pulse = false;
    slot->PulseUp = false;
    slot->PulseTime = 0.0f;
    slot->Animator.playing = false;
    SetActive(slot->Holder, false);
  }
  ActivePowerups.clear();
}

void MenuPlay::PowerupFill::SetUp() {
  NumberActive = 0;
  if (engine::GameObject* holder = Holder.Get()) {
    // Must run before the first StartAnimation, which moves the holder; a later call would take a
    // shifted place as the home.
    homePos = holder->transform().localPosition();
    holder->SetActive(false);
  }
}

engine::Vector3 MenuPlay::PowerupFill::RestingPlace(int index) const {
  // With the default offset of -0.3 the subtraction moves to larger x: index 2 rests 0.6 beyond
  // the home position.
  return homePos - leftOffset * static_cast<float>(index);
}

// Expects a free slot, as ActivatePowerup picks it: the slot is added to the shared list without a
// check for an earlier entry.
void MenuPlay::PowerupFill::StartAnimation(float length, PowerUpType type) {
  currentPowerupType = type;
  Active = true;
  ActivePowerups.push_back(this);
  // The helmet icon is more than a picture, as ClipCompleted reads it to choose between flashing
  // and closing. One left on from an earlier use would make another power-up flash.
  for (const auto* icon : {&Magnet, &DoubleJump, &ScoreMutliplier, &Helmet})
    SetActive(*icon, false);
  SetActive(Holder, true);
  // An earlier helmet may have left these four parts faded out by Pulsing.
  SetAlpha(BackgroundSprite, 1.0f);
  SetAlpha(HelmetSprite, 1.0f);
  SetAlpha(AmountHolderSprite, 1.0f);
  SetAlpha(HelmetAmount, 1.0f);
  Pulse = false;
  PulseUp = false;
  PulseTime = 0.0f;
  switch (type) {
    case PowerUpType::Magnet:
      SetActive(Magnet, true);
      break;
    case PowerUpType::ScoreMultiplier:
      SetActive(ScoreMutliplier, true);
      break;
    case PowerUpType::DoubleJump:
      SetActive(DoubleJump, true);
      break;
    case PowerUpType::Helmet: {
      SetActive(Helmet, true);
      const int stock = GameData::HelmetQuantity();
      SetText(HelmetAmount, engine::text::FormatGrouped(stock));
      if (engine::TextMesh2D* amount = HelmetAmount.Get()) {
        // A stock of 100 or more is drawn at 0.7 of the size, 99 still at full size.
        const float s = static_cast<float>(stock) >= kHelmetBigStock ? 0.7f : 1.0f;
        amount->transform().SetLocalScale({s, s, s});
      }
      break;
    }
    default:
      break;
  }
  // The count before the increase is the position, so the first slot gets 0 and stays at home.
  currentPos = NumberActive;
  ++NumberActive;
  if (engine::GameObject* holder = Holder.Get())
    holder->transform().SetLocalPosition(RestingPlace(currentPos));
  // Comes last because a length of zero can close the slot at once, and Close needs it already
  // listed and counted.
  ResetAnim(length);
}

// Starts the clip from the first frame, both for a new slot and for a running one whose power-up
// was picked up again.
void MenuPlay::PowerupFill::ResetAnim(float length) {
  Animator.frame = 0.0f;
  Animator.paused = false;
  if (length <= 0.0f) {
    // A power-up of no length has no clip to play: it ends here.
    Animator.playing = false;
    Animator.speed = 0.0f;
    // For a helmet this begins the flashing; other types close their slot here.
    ClipCompleted();
    return;
  }
  Animator.playing = true;
  // Spreads the 60 frames over the length: a 10 second power-up plays at 6 frames per second.
  Animator.speed = static_cast<float>(FillClip::kFrames) / length;
  if (engine::ClippedSprite2D* fill = Animator.Fill.Get())
    fill->SetClipRect({0.0f, 0.0f, 1.0f, 1.0f});
}

// The clip still ends through Step, so a helmet flashes here as well. At 100 frames per second
// even a full clip is through in 0.6 seconds of play. A slot that is already flashing has no clip
// playing and is left alone.
void MenuPlay::PowerupFill::EndAnim() {
  if (Animator.playing)
    Animator.speed = kRunOutSpeed;
}

void MenuPlay::PowerupFill::ClipCompleted() {
  if (!IsActive(Helmet)) {
    Close();
    return;
  }
  Pulse = true;
  PulseUp = false;
  PulseTime = 0.0f;
}

void MenuPlay::PowerupFill::Close() {
  const auto found = std::find(ActivePowerups.begin(), ActivePowerups.end(), this);
  // The count drops only together with a list entry, so closing a slot twice does not lower it
  // twice.
  if (found != ActivePowerups.end()) {
    ActivePowerups.erase(found);
    --NumberActive;
  }
  Active = false;
  Animator.playing = false;
  SetActive(Holder, false);
}

void MenuPlay::PowerupFill::Step(float deltaTime) {
  if (Active) {
    if (Playing()) {
      Animator.paused = false;
      // The place in the list is the slot's true position. When an earlier slot closes, the later
      // ones find a smaller index and slide over: with the first of three gone, the second goes
      // from index 1 to 0.
      const auto at = std::find(ActivePowerups.begin(), ActivePowerups.end(), this);
      const int index = static_cast<int>(at - ActivePowerups.begin());
      if (at != ActivePowerups.end() && index != currentPos) {
        currentPos = index;
        if (engine::GameObject* holder = Holder.Get())
          engine::ui::Tween::LocalPosition(*holder, RestingPlace(index), 0.4f);
      }
      if (Animator.playing) {
        Animator.frame += Animator.speed * deltaTime;
        // At frame 45 of 60 a quarter of the fill is left. The min keeps the width from going
        // negative when a step runs past the end.
        const float left = 1.0f - std::min(Animator.frame / FillClip::kFrames, 1.0f);
        if (engine::ClippedSprite2D* fill = Animator.Fill.Get())
          fill->SetClipRect({0.0f, 0.0f, left, 1.0f});
        if (Animator.frame >= FillClip::kFrames) {
          Animator.playing = false;
          ClipCompleted();
        }
      }
    } else {
      Animator.paused = true;
    }
  }
  // Kept outside the Playing test, so the fade goes on during a pause although the flashing time
  // stands still. A clip that completed above starts flashing in this same step.
  if (Pulse)
    Pulsing(deltaTime);
}

void MenuPlay::PowerupFill::Pulsing(float deltaTime) {
  // Written on each step of the flashing, so the flag stays false until the full time has passed
  // and the slot closes.
  GameData::CanUseHelmet = false;
  if (PulseTime >= kPulseLength) {
    GameData::CanUseHelmet = true;
    Pulse = false;
    PulseTime = 0.0f;
    Close();
    return;
  }
  if (Playing())
    PulseTime += deltaTime;
  // The targets lie beyond the turning points 0.7 and 0.1 because the fade slows down as it nears
  // its target; aiming at the turning points themselves could leave it short of them.
  const float target = PulseUp ? 0.8f : 0.0f;
  const float share = 3.0f * deltaTime;
  FadeToward(BackgroundSprite, target, share);
  FadeToward(HelmetSprite, target, share);
  FadeToward(AmountHolderSprite, target, share);
  FadeToward(HelmetAmount, target, share);
  const engine::Sprite2D* background = BackgroundSprite.Get();
  // The background's alpha sets the rhythm for all four parts. Without a background the target
  // stands in for it, and the direction turns on each step.
  const float alpha = background != nullptr ? background->color().a : target;
  if (PulseUp && alpha >= 0.7f)
    PulseUp = false;
  else if (!PulseUp && alpha <= 0.1f)
    PulseUp = true;
}

// ---- what the run calls ----

void MenuPlay::ActivatePowerup(PowerUpType type, float length) {
  // A power-up that already has a slot restarts its clip there, so one type does not take up a
  // second slot.
  bool restarted = false;
  for (PowerupFill& slot : PowerupFills) {
    if (slot.Active && slot.currentPowerupType == type) {
      slot.ResetAnim(length);
      restarted = true;
    }
  }
  if (restarted)
    return;
  // The first free slot is used; when none is free, the power-up gets no timer on screen.
  for (PowerupFill& slot : PowerupFills) {
    if (!slot.Active) {
      slot.StartAnimation(length, type);
      return;
    }
  }
}

void MenuPlay::DeactivatePowerup(PowerUpType type) {
  // The slot is not freed here: it stays active until its clip has run out in Step.
  for (PowerupFill& slot : PowerupFills) {
    if (slot.Active && slot.currentPowerupType == type)
      slot.EndAnim();
  }
}

// Looks at the starting-consumable buttons, not at the timer slots. It stays true while the
// buttons shrink, until ShrinkConsumables switches them off.
bool MenuPlay::PowerupsActive() const {
  return IsActive(Powerup1.PowerupButtonObject) || IsActive(Powerup2.PowerupButtonObject);
}

// ---- starting consumables ----

void MenuPlay::ShowPause() {
  // Once the button is up, further calls do not start the shrinking again.
  if (IsActive(PauseButton))
    return;
  SetActive(PauseButton, true);
  SetActive(BoostButton, false);
  HideConsumables();
}

void MenuPlay::HideConsumables() {
  StartCoroutine(ShrinkConsumables(engine::Handle<MenuPlay>(this)));
}

engine::Routine MenuPlay::ShrinkConsumables(engine::Handle<MenuPlay> self) {
  MenuPlay* hud = self.Get();
  if (hud == nullptr)
    co_return;
  for (const Powerup* button : {&hud->Powerup1, &hud->Powerup2}) {
    if (engine::GameObject* go = button->PowerupButtonObject.Get())
      engine::ui::Tween::LocalScale(*go, {0.0f, 0.0f, 0.0f}, 0.5f);
  }
  // As long as the shrink itself, so the buttons are switched off when they have reached zero
  // size. The display may be gone by then, hence the second look at the handle.
  co_await engine::WaitForSeconds{0.5f};
  hud = self.Get();
  if (hud == nullptr)
    co_return;
  SetActive(hud->Powerup1.PowerupButtonObject, false);
  SetActive(hud->Powerup2.PowerupButtonObject, false);
}

void MenuPlay::ShowPowerups() {
  SetActive(PauseButton, false);
  SetActive(Powerup1.PowerupButtonObject, false);
  SetActive(Powerup2.PowerupButtonObject, false);
  const bool boosts = GameData::SuperBoostQuantity() > 0;
  const bool rockets = GameData::DeathRocketQuantity() > 0;
  if (!boosts && !rockets)
    return;
  // LayOutConsumable subscribes anew each time. Without this, a second layout would leave the old
  // handlers in place and one tap would be handled twice.
  for (const Powerup* button : {&Powerup1, &Powerup2}) {
    if (engine::ui::ButtonEventHandler* b = button->PowerupButton.Get())
      b->onTouchUpInside.UnsubscribeAll();
  }
  if (boosts && rockets) {
    LayOutConsumable(Powerup1, true);
    LayOutConsumable(Powerup2, false);
  } else {
    // One kind in stock takes the first button: boosts is true for super boosts alone and false
    // for rockets alone.
    LayOutConsumable(Powerup1, boosts);
  }
}

void MenuPlay::LayOutConsumable(Powerup& button, bool superBoost) {
  SetActive(button.SuperBoost, superBoost);
  SetActive(button.DeathRocket, !superBoost);
  (superBoost ? SuperBoostAmount : DeathRocketAmount) = button.PowerupAmount;
  const int stock = superBoost ? GameData::SuperBoostQuantity() : GameData::DeathRocketQuantity();
  SetText(button.PowerupAmount, std::to_string(stock));
  // The handler keeps a handle instead of the bare pointer, so a tap after the display is gone
  // does nothing.
  const engine::Handle<MenuPlay> self(this);
  if (engine::ui::ButtonEventHandler* b = button.PowerupButton.Get())
    b->onTouchUpInside += [self, superBoost](auto*, const auto&) {
      if (MenuPlay* hud = self.Get())
        superBoost ? hud->SuperBoostButtonOnClick() : hud->DeathRocketButtonOnClick();
    };
  if (engine::GameObject* go = button.PowerupButtonObject.Get()) {
    go->SetActive(true);
    // The button grows from nothing, whatever size ShrinkConsumables left it at.
    go->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    engine::ui::Tween::LocalScale(*go, {1.0f, 1.0f, 1.0f}, 0.5f);
  }
}

void MenuPlay::SuperBoostButtonOnClick() {
  // A boost already under way blocks the tap, so a second one cannot be spent on top of it.
  if (GameData::SuperBoostQuantity() <= 0 || GameData::IsSuperBoosting || GameData::IsBoosting)
    return;
  Mission::AddProgressToMissions(MissionType::PurchaseAndUseSuperBoost, 1.0f);
  GameData::SetSuperBoostQuantity(GameData::SuperBoostQuantity() - 1);
  GameData::IsSuperBoosting = true;
  GameData::SpawnBoostTiles = true;
  SetText(SuperBoostAmount, std::to_string(GameData::SuperBoostQuantity()));
}

void MenuPlay::DeathRocketButtonOnClick() {
  // The flag set below stays up until something else clears it, so quick repeated taps spend one
  // rocket.
  if (GameData::DeathRocketQuantity() <= 0 || GameData::ShouldDeathRocket)
    return;
  Mission::AddProgressToMissions(MissionType::PurchaseAndUseDeathRocket, 1.0f);
  GameData::SetDeathRocketQuantity(GameData::DeathRocketQuantity() - 1);
  GameData::ShouldDeathRocket = true;
  SetText(DeathRocketAmount, std::to_string(GameData::DeathRocketQuantity()));
}

// ---- the free boost ----

void MenuPlay::BoostButtonOnClick() {
  // ShowRewardVideo is a hook that may be unset, so it is tested before the call. The button
  // disappears below whether or not a video starts.
  if (!GameData::IsInvincible && !GameData::IsBoosting && NMenuManager::ShowRewardVideo) {
    const engine::Handle<MenuPlay> self(this);
    NMenuManager::ShowRewardVideo([self](bool watched) {
      if (MenuPlay* hud = self.Get())
        hud->FreeBoost(watched);
    });
  }
  SetActive(BoostButton, false);
}

void MenuPlay::FreeBoost(bool videoShown) {
  StartCoroutine(FreeBoostAfterVideo(engine::Handle<MenuPlay>(this), videoShown));
}

engine::Routine MenuPlay::FreeBoostAfterVideo(engine::Handle<MenuPlay> self, bool videoShown) {
  co_await engine::NextFrame{};
  // The video's loss of focus opened the pause menu over the display; close it again.
  GameData::IsPaused = true;
  // Done before the display is looked up, so the game resumes even when the display has gone.
  if (NMenuManager* manager = NMenuManager::Manager)
    manager->ResumeGame();
  MenuPlay* hud = self.Get();
  if (hud == nullptr)
    co_return;
  // Tested again because a boost or invincibility may have begun between the tap and the video's
  // answer.
  if (videoShown && !GameData::IsInvincible && !GameData::IsBoosting) {
    GameData::IsInvincible = true;
    SetActive(hud->BoostButton, false);
  }
}
