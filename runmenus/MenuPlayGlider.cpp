// The heads-up display's glider meter, hill and tilt prompts, tutorial captions and the
// resume countdown.
#include <memory>
#include <string_view>

#include "platform/core/Time.h"
#include "platform/ui/Tween.h"
#include "run/audio/AudioManager.h"
#include "run/audio/GameAudioController.h"
#include "run/csVellDash.h"
#include "run/track/leveldata/TWTile.h"
#include "run/track/stCell.h"
#include "runmenus/MenuParts.h"
#include "runmenus/MenuPlay.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"

using menu_parts::IsActive;
using menu_parts::SetActive;
using menu_parts::SetText;

namespace {

// One sixteenth of a full meter, so sixteen taps fill an empty one when nothing drains in between.
constexpr float kGliderTap = 0.0625f;
constexpr float kGliderDrainPerSecond = 0.1f;

bool PlayingUnpaused() {
  return GameData::GameState == GameState::Playing && !GameData::IsPaused;
}

bool EndsWith(std::string_view text, std::string_view end) {
  // The size test has to come first: with a shorter text the subtraction would wrap round and
  // substr would throw.
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

struct Caption {
  const char* ending;
  const char* text;
  // Which gesture hint shows: 0 none, 1 left, 2 right, 3 up, 4 down, 5 finger tap.
  int hint;
};

// Tested in this order; the first ending that fits wins.
constexpr Caption kCaptions[] = {
    {"Introduction", "Bike Time!", 0},
    {"Swipe Left", "Swipe Left!", 1},
    {"Swipe Right", "Swipe Right!", 2},
    {"Jumping", "Swipe Up To Jump!", 3},
    {"Jumping 2", "Swipe Up To Grind!", 3},
    {"Swipe Left 2", "Swipe Left!", 1},
    {"Sliding", "Swipe Down To Slide!", 4},
    {"Sliding 2", "Swipe Down To Slide!", 4},
    {"Coins", "Collect Coins!", 0},
    {"DoubleTap", "Double Tap For A Hover!", 5},
    {"End", "Totally Rad!", 0},
    {"Grind", "", 0},
};

// Takes null, so callers can pass a missing current or next cell without a test of their own.
bool IsBrokenBridge(const stCell* cell) {
  return cell != nullptr && cell->CellType == enCellType::Broken_Bridge;
}

}  // namespace

// ---- glider meter ----

void MenuPlay::UpdateGliderDisplay(PlayerState currentState, float timeRemaining) {
  SetText(GliderBarLabel, "TAP TO GET MORE GLIDE!");
  UpdateGliderBar(currentState, timeRemaining);
}

// Works in two phases. Outside a flight it drains the charge and records in timeTick and
// currentGliderBarY the glide time and bar height a flight would start with. In flight it scales
// that height by the time left: a height of 0.75 recorded with 4 seconds stands at 0.375 when 2
// remain. While the game is paused both phases leave gliderBarY as it was.
void MenuPlay::UpdateGliderBar(PlayerState currentState, float timeRemaining) {
  if (currentState == PlayerState::Flying) {
    if (PlayingUnpaused()) {
      SetActive(MaxBoostText, false);
      // A flight captured with no glide time has nothing to sink from.
      gliderBarY = timeTick > 0.0f ? currentGliderBarY / timeTick * timeRemaining : 0.0f;
    }
  } else if (PlayingUnpaused()) {
    // A reference, so the drain, the clamps and the reset below write straight to GameData, where
    // TapGlider adds its taps.
    float& power = GameData::GliderPower;
    // A full meter is exempt from the drain and holds its charge; a half-full one empties in five
    // seconds without taps.
    if (power < 1.0f)
      power -= kGliderDrainPerSecond * engine::Time::deltaTime();
    gliderBarY = GLIDER_BAR_MAX_Y * power;
    // The drain can go below zero and a tap above one, so both ends are clamped before the glide
    // time is worked out from the charge.
    if (power <= 0.0f) {
      SetActive(MaxBoostText, false);
      gliderBarY = 0.0f;
      power = 0.0f;
    } else if (power >= 1.0f) {
      SetActive(MaxBoostText, true);
      gliderBarY = GLIDER_BAR_MAX_Y;
      power = 1.0f;
    } else {
      SetActive(MaxBoostText, false);
    }
    // A negative level would become a huge unsigned number here, fail the size test below and give
    // a length of 0.
    const std::size_t level = static_cast<std::size_t>(GameData::GliderLevel);
    const float length =
        level < PlayerData::GliderLengths.size() ? PlayerData::GliderLengths[level] : 0.0f;
    // The charge scales the level's length, while BaseGlider is added whole, so an empty meter
    // still records the base time.
    timeTick = length * power + GameData::BaseGlider;
    currentGliderBarY = gliderBarY;
    // Cleared after the capture, so a flight that begins on the next update still has this charge.
    // Another update in Running would record an empty meter.
    if (currentState == PlayerState::Running)
      power = 0.0f;
  }
  if (engine::GameObject* flame = FireEffect.Get()) {
    engine::Vector3 at = flame->transform().localPosition();
    // initGliderY is the flame's height for an empty bar; x and z keep what the scene gave them.
    at.y = initGliderY + gliderBarY;
    flame->transform().SetLocalPosition(at);
  }
}

void MenuPlay::ShowGliderMeter() {
  if (!IsActive(GliderBarObject))
    SetActive(GliderBarObject, true);
}

void MenuPlay::HideGliderMeter() {
  SetActive(GliderBarObject, false);
}

// A tap may lift the charge a little past 1, for example from 0.99 to 1.0525; the next unpaused
// UpdateGliderBar outside a flight brings it back to 1.
void MenuPlay::TapGlider(PlayerState currentState) {
  if (currentState == PlayerState::Flying || !IsActive(GliderBarObject) || !PlayingUnpaused())
    return;
  if (GameData::GliderPower < 1.0f)
    GameData::GliderPower += kGliderTap;
}

// ---- prompts ----

void MenuPlay::ShowHillTutorial() {
  // The large centre prompt is for players who have not been on a hill yet; the others get the one
  // at the side.
  const bool beenOnHill = PlayerData::BeenOnHill();
  SetActive(TapGliderSide, beenOnHill);
  SetActive(TapGliderCenter, !beenOnHill);
}

void MenuPlay::HideHillTutorial() {
  SetActive(TapGliderCenter, false);
  SetActive(TapGliderSide, false);
}

void MenuPlay::ShowGliderTutorial() {
  // Makes repeated calls harmless, so the prompt and its hiding routine start once until
  // HideGliderTutorial or Reset clears the flag.
  if (startedShowGlide)
    return;
  startedShowGlide = true;
  if (PlayerData::Glided()) {
    SetActive(TiltGliderSide, true);
    SetActive(TiltGliderCenter, false);
    return;
  }
  if (engine::GameObject* big = TiltGliderCenter.Get()) {
    // HideTiltPromptLater shrinks this prompt to nothing but leaves it active, so its size must be
    // restored before it is shown again.
    big->transform().SetLocalScale({0.8f, 0.8f, 0.8f});
    big->SetActive(true);
  }
  SetActive(TiltGliderSide, false);
  StartCoroutine(HideTiltPromptLater(engine::Handle<MenuPlay>(this)));
}

void MenuPlay::HideGliderTutorial() {
  startedShowGlide = false;
  SetActive(TiltGliderCenter, false);
  SetActive(TiltGliderSide, false);
}

void MenuPlay::ShowDeathRocketTilt() {
  SetActive(TiltGliderSide, true);
  SetActive(TiltGliderCenter, false);
}

void MenuPlay::HideDeathRocketTilt() {
  SetActive(TiltGliderCenter, false);
  SetActive(TiltGliderSide, false);
}

// Counts three seconds of play, then shrinks the centre prompt. Time in Pause is not counted, and
// any state other than Playing or Pause ends the routine with the prompt untouched.
engine::Routine MenuPlay::HideTiltPromptLater(engine::Handle<MenuPlay> self) {
  constexpr float kWait = 3.0f;
  float elapsed = 0.0f;
  for (;;) {
    if (GameData::GameState != GameState::Pause)
      elapsed += engine::Time::deltaTime();
    if (GameData::GameState != GameState::Playing && GameData::GameState != GameState::Pause)
      co_return;
    if (elapsed >= kWait) {
      // The prompt stays up over a broken bridge, where the tilt matters most.
      const std::shared_ptr<stCell> cell = GameData::PlayerCurrentCell.lock();
      // The cell ahead counts as well, so the prompt is already held while a broken bridge is
      // coming up. The test runs again each frame until neither cell is one.
      const stCell* next = cell != nullptr ? cell->GetNextCell() : nullptr;
      if (!IsBrokenBridge(cell.get()) && !IsBrokenBridge(next)) {
        MenuPlay* hud = self.Get();
        if (hud == nullptr)
          co_return;
        if (engine::GameObject* big = hud->TiltGliderCenter.Get())
          engine::ui::Tween::LocalScale(*big, {0.0f, 0.0f, 0.0f}, 0.3f);
        co_return;
      }
    }
    co_await engine::NextFrame{};
  }
}

// ---- tutorial captions ----

void MenuPlay::Tutorial() {
  // The order must match the hint numbers in Caption, counted from 1: hint 3 shows
  // TutorialUpArrow.
  const auto hints = {&TutorialLeftArrow, &TutorialRightArrow, &TutorialUpArrow, &TutorialDownArrow,
                      &FingerTap};
  const auto showCaption = [&](const char* text, int hint) {
    SetActive(tutorial, true);
    // Counting from 1 means hint 0 matches no entry, which hides all five gestures.
    int i = 1;
    for (const auto* h : hints)
      SetActive(*h, i++ == hint);
    SetText(tutorialText, text);
  };

  const std::shared_ptr<stCell> cell = GameData::PlayerCurrentCell.lock();
  // endTutorialTime limits the closing caption to two seconds by default. Once it is used up, the
  // tile's name decides as on other cells.
  if (cell != nullptr && cell->CellType == enCellType::TutorialEnd && endTutorialTime > 0.0f) {
    showCaption("Totally Rad!", 0);
    endTutorialTime -= engine::Time::deltaTime();
    return;
  }
  // Hidden first and shown again below if the tile calls for it, so a caption goes away as soon as
  // the player leaves the tutorial tiles.
  SetActive(tutorial, false);
  if (cell == nullptr || cell->TileDefinition == nullptr)
    return;
  const std::string_view name = cell->TileDefinition->Name;
  if (!name.starts_with("Tutorial"))
    return;
  // The whole ending must fit: a name ending in "Swipe Left 2" fails the "Swipe Left" entry and
  // goes on to its own.
  for (const Caption& c : kCaptions) {
    if (EndsWith(name, c.ending)) {
      showCaption(c.text, c.hint);
      return;
    }
  }
  // A tutorial tile whose ending is not in the table still gets a caption.
  showCaption("Totally Rad!", 0);
}

// ---- resume countdown ----

void MenuPlay::WaitForPauseResume() {
  ++ResumeCountdowns;
  StartCoroutine(ResumeCountdown(engine::Handle<MenuPlay>(this)));
}

// Three steps of 0.7 seconds, about 2.1 in all. The display may be destroyed during a wait, so the
// handle is resolved again after each one.
engine::Routine MenuPlay::ResumeCountdown(engine::Handle<MenuPlay> self) {
  MenuPlay* hud = self.Get();
  if (hud == nullptr)
    co_return;
  // Besides preventing a new pause during the countdown, this lets ShowPause do its work below,
  // since it returns at once when the button is already up.
  SetActive(hud->PauseButton, false);
  SetActive(hud->ResumeLabel, true);
  SetActive(hud->ResumeCountdownLabel, true);
  for (const char* count : {"3", "2", "1"}) {
    hud = self.Get();
    if (hud == nullptr)
      co_return;
    SetText(hud->ResumeCountdownLabel, count);
    GameAudioController::PlayCountdown();
    if (engine::TextMesh2D* label = hud->ResumeCountdownLabel.Get()) {
      label->transform().SetLocalScale({3.0f, 3.0f, 3.0f});
      // The shrink takes 0.6 seconds of the 0.7 second step, so it is done before the next number
      // sets the scale back to 3.
      engine::ui::Tween::LocalScale(label->gameObject(), {1.0f, 1.0f, 1.0f}, 0.6f);
    }
    co_await engine::WaitForSeconds{0.7f};
  }
  hud = self.Get();
  if (hud == nullptr)
    co_return;
  GameAudioController::PlayCountdownGo();
  SetActive(hud->ResumeLabel, false);
  SetActive(hud->ResumeCountdownLabel, false);
  if (GameData::DistanceThisRun >= 20)
    hud->ShowPause();
  else if (!PlayerData::CompletedTutorial())
    hud->ShowPowerups();
  // Set after the countdown, so what tests for Playing, such as the glider meter and the power-up
  // slots, stands still until now.
  GameData::GameState = GameState::Playing;
  if (AudioManager* audio = AudioManager::Manager)
    audio->ResumeAll();
  if (csVellDash* run = csVellDash::Instance())
    run->PauseObstacleAudio(false);
}
