/*
 * Presents a car with its wing set on a stage, with a sting and a slow return of the music. Show()
 * builds the models, sets the texts, moves the car to its entry offset and then starts two
 * coroutines, one for the car and one for the music. The subclasses choose the ids, the text and
 * where a tap leads. Stopping the routines must also repair the music volume, which the fade
 * shares with the rest of the game.
 */
#include "menus/MenuShowcase.h"

#include <algorithm>
#include <cmath>

#include "menus/MenuCharacterSelect.h"
#include "menus/MenuModels.h"
#include "menus/NMenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/text/NumberText.h"
#include "run/audio/AudioManager.h"
#include "run/audio/GameAudioController.h"
#include "run/player/KVRCharaceBikeManager.h"
#include "services/popups/ButtonWiring.h"
#include "shared/progress/CharacterData.h"
#include "shared/progress/GameData.h"

namespace {

// The cars' body colours (tools/templates/cars.py), a little lifted where a dark car would
// vanish into the panel.
constexpr engine::Color kCarColours[] = {{0.86f, 0.12f, 0.08f, 1.0f}, {0.95f, 0.50f, 0.10f, 1.0f},
                                         {0.55f, 0.80f, 0.15f, 1.0f}, {0.52f, 0.14f, 0.78f, 1.0f},
                                         {0.98f, 0.82f, 0.08f, 1.0f}, {0.95f, 0.95f, 0.94f, 1.0f},
                                         {0.10f, 0.28f, 0.85f, 1.0f}, {0.22f, 0.22f, 0.25f, 1.0f}};
constexpr engine::Color kBikeColours[] = {{0.90f, 0.90f, 1.00f, 1.0f},
                                          {1.00f, 0.40f, 0.70f, 1.0f},
                                          {0.30f, 1.00f, 0.40f, 1.0f},
                                          {1.00f, 0.60f, 0.00f, 1.0f},
                                          {0.50f, 0.30f, 1.00f, 1.0f}};
constexpr engine::Color kUnknown{0.5f, 0.5f, 0.5f, 1.0f};
constexpr engine::Vector3 kCarTurn{0.0f, 31.3f, 0.0f};

// The fraction is clamped, so a long frame lands on `b` instead of shooting past it.
engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace

// Ids 0 to 7 index the table and any other id, such as -1, gives grey. The limit is written out
// here, so it has to change together with the table.
engine::Color CarSpriteColour(int id) {
  return id >= 0 && id < 8 ? kCarColours[id] : kUnknown;
}

engine::Color BikeSpriteColour(int id) {
  return id >= 0 && id < 5 ? kBikeColours[id] : kUnknown;
}

// Counts a running routine for as long as this object lives in the coroutine's frame, so the count
// drops on every way out, early returns included. The handle lets it outlive the menu. Copying is
// barred because a copy would lower the count a second time.
struct MenuShowcaseBase::Counted {
  Counted(engine::Handle<MenuShowcaseBase> s, int MenuShowcaseBase::*n) : self(s), count(n) {
    if (MenuShowcaseBase* m = self.Get())
      ++(m->*count);
  }
  ~Counted() {
    if (MenuShowcaseBase* m = self.Get())
      --(m->*count);
  }
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;
  engine::Handle<MenuShowcaseBase> self;
  int MenuShowcaseBase::*count;
};

// ---- what every showcase shares ----

void MenuShowcaseBase::Start() {
  PopUps::OnClick(TapToContinue, this, &MenuShowcaseBase::TapToContinueOnClick);
}

void MenuShowcaseBase::StopShowRoutines() {
  StopCoroutine(music_);
  music_ = {};
  // A fade stopped halfway can't restore the volume itself. musicLowered_ records that it had
  // turned the music down, so the volume is touched only in that case.
  if (musicLowered_) {
    musicLowered_ = false;
    GameAudioController::SetVolume(1.0f);
  }
}

void MenuShowcaseBase::Hide() {
  IMenu::Hide();
  StopShowRoutines();
}

engine::Transform* MenuShowcaseBase::Stage() const {
  MenuModelStage* stage = ModelStage.Get();
  return stage != nullptr ? stage->Models() : nullptr;
}

void MenuShowcaseBase::PlaySting() {
  GameAudioController::PlayHighScoreSting();
  if (isActiveAndEnabled())
    music_ = StartCoroutine(FadeInMusic(engine::Handle<MenuShowcaseBase>(this)));
}

// Waits kMusicDelay seconds, then raises the volume by 0.5 per second, so the fade takes two
// seconds: a frame of 0.02 s adds 0.01. Time spent paused counts for neither part. The menu is
// looked up again after each wait, since it may have been hidden or destroyed meanwhile.
engine::Routine MenuShowcaseBase::FadeInMusic(engine::Handle<MenuShowcaseBase> self) {
  Counted counted(self, &MenuShowcaseBase::musicRoutines_);
  float timer = 0.0f;
  while (timer < kMusicDelay) {
    co_await engine::WaitForEndOfFrame{};
    MenuShowcaseBase* menu = self.Get();
    if (menu == nullptr || !menu->isActiveAndEnabled())
      co_return;
    if (GameData::GameState != GameState::Pause)
      timer += engine::Time::deltaTime();
  }
  // Leaves before the volume is touched, so muted music is neither resumed nor faded.
  if (AudioManager::MusicMuted)
    co_return;
  GameAudioController::ResumeMusic();
  float volume = 0.0f;
  GameAudioController::SetVolume(volume);
  if (MenuShowcaseBase* menu = self.Get())
    menu->musicLowered_ = true;
  while (volume < 1.0f) {
    co_await engine::WaitForEndOfFrame{};
    MenuShowcaseBase* menu = self.Get();
    if (menu == nullptr || !menu->isActiveAndEnabled()) {
      // The menu went away during the fade, so the volume jumps to full; otherwise the music would
      // stay at whatever level it had reached.
      GameAudioController::SetVolume(1.0f);
      if (menu != nullptr)
        menu->musicLowered_ = false;
      co_return;
    }
    if (GameData::GameState != GameState::Pause)
      volume = std::min(1.0f, volume + engine::Time::deltaTime() * 0.5f);
    GameAudioController::SetVolume(volume);
  }
  if (MenuShowcaseBase* menu = self.Get())
    menu->musicLowered_ = false;
}

// ---- the car with its wing set ----

void MenuShowcase::StopShowRoutines() {
  MenuShowcaseBase::StopShowRoutines();
  StopCoroutine(scale_);
  scale_ = {};
}

void MenuShowcase::Show() {
  IMenu::Show();
  // A routine from an earlier show must end before the models are replaced, or two could drive the
  // same car.
  StopShowRoutines();
  MakeModels();
  SetTexts();
  if (engine::GameObject* car = m_PlayerObject.Get()) {
    car->transform().SetLocalScale({kStartScale, kStartScale, kStartScale});
    // The resting position is stored before the offset is added. ScaleForward then slides the car
    // to the local origin.
    InitialPlayerPos = car->transform().localPosition();
    car->transform().SetLocalPosition(InitialPlayerPos + kEntryOffset);
  }
  if (!isActiveAndEnabled())
    return;
  scale_ = StartCoroutine(ScaleForward(engine::Handle<MenuShowcase>(this)));
  PlaySting();
}

void MenuShowcase::MakeModels() {
  MenuModels::Drop(m_PlayerObject);  // the wing set rides on it and goes with it
  m_PlayerBikeObject = {};
  if (KVRCharaceBikeManager* registry = KVRCharaceBikeManager::Instance())
    registry->ClearCharacters();
  engine::GameObject* car = MenuModels::MakeCar(CarToShow(), Stage());
  if (car == nullptr)
    return;
  m_PlayerObject = car;
  // The wing set is made under the car's transform, so the turn, slide and scale given to the car
  // carry it along.
  m_PlayerBikeObject = MenuModels::MakeBike(BikeToShow(), &car->transform());
  car->transform().SetLocalEulerAngles(kCarTurn);
  MenuModels::MoveToLayer(car->transform(), MenuModels::kBikeLayer);
  if (MenuModelStage* stage = ModelStage.Get())
    stage->Place();
}

// Ends by itself when the menu is destroyed, the car is dropped or the car has settled.
engine::Routine MenuShowcase::ScaleForward(engine::Handle<MenuShowcase> self) {
  Counted counted(self, &MenuShowcase::scaleRoutines_);
  while (MenuShowcase* menu = self.Get()) {
    engine::GameObject* car = menu->m_PlayerObject.Get();
    if (car == nullptr)
      break;
    engine::Transform& t = car->transform();
    const float dt = engine::Time::deltaTime();
    // Each frame covers a share of the distance left, not a fixed step: at 0.02 s the position
    // closes 2.4% of its gap and the scale 2%. The motion slows as it nears the target and would
    // not quite arrive, hence the thresholds and the exact values set below.
    t.SetLocalPosition(Lerp(t.localPosition(), {}, dt * 1.2f));
    const float s = t.localScale().x;
    const float next = s + (kSettledScale - s) * std::clamp(dt, 0.0f, 1.0f);
    t.SetLocalScale({next, next, next});
    // Settled: nothing is left to move, so the routine ends rather than idling on.
    if (std::fabs(kSettledScale - next) < 0.001f && t.localPosition().magnitude() < 0.002f) {
      t.SetLocalScale({kSettledScale, kSettledScale, kSettledScale});
      t.SetLocalPosition({});
      break;
    }
    co_await engine::WaitForEndOfFrame{};
  }
}

// ---- the new car ----

int MenuCarUnlockReward::CarToShow() const {
  const MenuCharacterSelect* select = MenuCharacterSelect::menuCharacterSelect;
  return select != nullptr ? select->prevCharSelected : -1;
}

int MenuCarUnlockReward::BikeToShow() const {
  const MenuCharacterSelect* select = MenuCharacterSelect::menuCharacterSelect;
  return select != nullptr ? select->prevWingSelected : -1;
}

void MenuCarUnlockReward::SetTexts() {
  const CharacterData* car = CharacterData::GetDataForID(CarToShow());
  if (engine::TextMesh2D* text = CarName.Get())
    text->SetText(car != nullptr ? car->Name : "");
}

void MenuCarUnlockReward::TapToContinueOnClick() {
  if (NMenuManager* manager = NMenuManager::Manager)
    manager->PopMenu();
}

// ---- the best score ----

int MenuHighScore::CarToShow() const {
  return GameData::CharacterUsedOnRun;
}

int MenuHighScore::BikeToShow() const {
  return GameData::BikeUsedOnRun;
}

void MenuHighScore::SetTexts() {
  if (engine::TextMesh2D* text = HighScore.Get())
    text->SetText(engine::text::FormatGrouped(GameData::BestScore));
}

// Leads on to the end-of-run menu, whereas the unlock showcase pops itself and returns to the
// screen below.
void MenuHighScore::TapToContinueOnClick() {
  if (NMenuManager* manager = NMenuManager::Manager)
    manager->OnDeathMenuShow(false);
}
