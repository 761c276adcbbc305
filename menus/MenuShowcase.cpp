#include "menus/MenuShowcase.h"

#include <algorithm>
#include <cmath>

#include "menus/MenuCharacterSelect.h"
#include "menus/NMenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Sprite2D.h"
#include "progress/CharacterData.h"
#include "progress/GameData.h"
#include "run/audio/AudioManager.h"
#include "run/audio/GameAudioController.h"
#include "services/popups/ButtonWiring.h"

namespace {

constexpr engine::Color kCarColours[] = {{0.90f, 0.25f, 0.15f, 1.0f}, {0.55f, 0.40f, 0.20f, 1.0f},
                                         {0.85f, 0.75f, 0.20f, 1.0f}, {0.20f, 0.45f, 0.90f, 1.0f},
                                         {0.10f, 0.80f, 0.85f, 1.0f}, {0.95f, 0.95f, 0.95f, 1.0f},
                                         {0.35f, 0.70f, 0.25f, 1.0f}, {0.55f, 0.15f, 0.60f, 1.0f}};
constexpr engine::Color kBikeColours[] = {{0.75f, 0.80f, 0.90f, 1.0f},
                                          {0.95f, 0.50f, 0.20f, 1.0f},
                                          {0.30f, 0.85f, 0.60f, 1.0f},
                                          {0.80f, 0.30f, 0.70f, 1.0f},
                                          {0.95f, 0.80f, 0.25f, 1.0f}};
constexpr engine::Color kUnknown{0.5f, 0.5f, 0.5f, 1.0f};

engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace

engine::Color CarSpriteColour(int id) {
  return id >= 0 && id < 8 ? kCarColours[id] : kUnknown;
}

engine::Color BikeSpriteColour(int id) {
  return id >= 0 && id < 5 ? kBikeColours[id] : kUnknown;
}

// Counts a growth routine for as long as its frame lives, however it ends.
struct MenuShowcase::Counted {
  explicit Counted(engine::Handle<MenuShowcase> s) : self(s) {
    if (MenuShowcase* m = self.Get())
      ++m->scaleRoutines_;
  }
  ~Counted() {
    if (MenuShowcase* m = self.Get())
      --m->scaleRoutines_;
  }
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;
  engine::Handle<MenuShowcase> self;
};

void MenuShowcase::Start() {
  PopUps::OnClick(TapToContinue, this, &MenuShowcase::TapToContinueOnClick);
}

void MenuShowcase::StopShowRoutines() {
  StopCoroutine(scale_);
  StopCoroutine(music_);
  scale_ = music_ = {};
}

void MenuShowcase::Show() {
  IMenu::Show();
  StopShowRoutines();
  MakeModels();
  SetTexts();
  if (engine::GameObject* car = m_PlayerObject.Get()) {
    car->transform().SetLocalScale({kStartScale, kStartScale, kStartScale});
    InitialPlayerPos = car->transform().localPosition();
    car->transform().SetLocalPosition(InitialPlayerPos + EntryOffset);
  }
  if (!isActiveAndEnabled())
    return;
  const engine::Handle<MenuShowcase> self(this);
  scale_ = StartCoroutine(ScaleForward(self));
  GameAudioController::PlayHighScoreSting();
  music_ = StartCoroutine(FadeInMusic(self));
}

void MenuShowcase::Hide() {
  IMenu::Hide();
  StopShowRoutines();
}

void MenuShowcase::MakeModels() {
  engine::Object::DestroyImmediate(m_PlayerObject.Get());
  m_PlayerObject = {};
  m_PlayerBikeObject = {};
  engine::GameObject* holder = CharacterHolder.Get();
  if (holder == nullptr)
    return;
  const auto model = [this](const std::string& name, engine::GameObject* parent,
                            engine::Vector3 size, engine::Color colour) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    engine::GameObject* sprite = engine::GameObject::Create("Sprite", go);
    sprite->transform().SetLocalScale(size);
    auto* s = sprite->AddComponent<engine::Sprite2D>();
    s->SetSprite(ModelSprite);
    s->SetColor(colour);
    return go;
  };
  engine::GameObject* car = model("Car", holder, ModelSize, CarSpriteColour(CarToShow()));
  // The wings ride on the car, a strip above it.
  engine::GameObject* bike = model("Bike", car, {ModelSize.x * 1.2f, ModelSize.y * 0.25f, 1.0f},
                                   BikeSpriteColour(BikeToShow()));
  bike->transform().SetLocalPosition({0.0f, ModelSize.y * 0.6f, 0.0f});
  m_PlayerObject = car;
  m_PlayerBikeObject = bike;
}

engine::Routine MenuShowcase::ScaleForward(engine::Handle<MenuShowcase> self) {
  Counted counted(self);
  while (MenuShowcase* menu = self.Get()) {
    engine::GameObject* car = menu->m_PlayerObject.Get();
    if (car == nullptr)
      break;
    engine::Transform& t = car->transform();
    const float dt = engine::Time::deltaTime();
    t.SetLocalPosition(Lerp(t.localPosition(), {}, dt * 1.2f));
    const float s = t.localScale().x;
    const float next = s + (kSettledScale - s) * std::clamp(dt, 0.0f, 1.0f);
    t.SetLocalScale({next, next, next});
    // Settled: nothing is left to move, so the routine ends rather than idling on.
    if (std::fabs(kSettledScale - next) < 0.001f && t.localPosition().magnitude() < 0.5f) {
      t.SetLocalScale({kSettledScale, kSettledScale, kSettledScale});
      t.SetLocalPosition({});
      break;
    }
    co_await engine::WaitForEndOfFrame{};
  }
}

engine::Routine MenuShowcase::FadeInMusic(engine::Handle<MenuShowcase> self) {
  float timer = 0.0f;
  while (timer < kMusicDelay) {
    co_await engine::WaitForEndOfFrame{};
    MenuShowcase* menu = self.Get();
    if (menu == nullptr || !menu->isActiveAndEnabled())
      co_return;
    if (GameData::GameState != GameState::Pause)
      timer += engine::Time::deltaTime();
  }
  if (AudioManager::MusicMuted)
    co_return;
  GameAudioController::ResumeMusic();
  float volume = 0.0f;
  GameAudioController::SetVolume(volume);
  while (volume < 1.0f) {
    co_await engine::WaitForEndOfFrame{};
    MenuShowcase* menu = self.Get();
    if (menu == nullptr || !menu->isActiveAndEnabled()) {
      GameAudioController::SetVolume(1.0f);
      co_return;
    }
    if (GameData::GameState != GameState::Pause)
      volume = std::min(1.0f, volume + engine::Time::deltaTime() * 0.5f);
    GameAudioController::SetVolume(volume);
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
    text->SetText(std::to_string(GameData::BestScore));
}

void MenuHighScore::TapToContinueOnClick() {
  if (NMenuManager* manager = NMenuManager::Manager)
    manager->OnDeathMenuShow(false);
}
