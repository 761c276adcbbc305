#pragma once
// What the new-car and best-score showcases share: a vehicle that grows into place
// from the left, a music sting, the music faded back in after two seconds, and a tap
// (or the back key) to go on. The window shows the vehicle as its menu sprite on a
// holder of its own.
//
// Each show stops the routines of the show before it, and so does the hide: showing
// twice in a row runs one growth and one fade, never two fighting over the model and
// the music volume. The growth ends once the model has settled at 0.7.

#include <string>

#include "menus/IMenu.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/math/Vector3.h"
#include "platform/graphics/Color.h"
#include "platform/ui/ButtonEventHandler.h"
#include "platform/ui/TextMesh2D.h"

class MenuShowcase : public IMenu {
 public:
  static constexpr float kSettledScale = 0.7f;
  static constexpr float kStartScale = 0.08f;
  static constexpr float kMusicDelay = 2.0f;

  engine::Handle<engine::ui::ButtonEventHandler> TapToContinue;
  engine::Vector3 InitialPlayerPos;
  engine::Handle<engine::GameObject> m_PlayerObject, m_PlayerBikeObject;
  engine::Handle<engine::GameObject> CharacterHolder;
  // Where the model starts, from its place; the scene sets it in its own units.
  engine::Vector3 EntryOffset{-1.0f, 0.0f, 0.0f};
  // The model's menu sprite: the sprite to tint and its size, in the holder's units.
  std::string ModelSprite;
  engine::Vector3 ModelSize{1.0f, 1.0f, 1.0f};

  void Show() override;
  void Hide() override;
  void OnBackButtonPressed() override { TapToContinueOnClick(); }
  virtual void TapToContinueOnClick() = 0;

  // How many growth routines are running; one at most.
  int RunningScaleRoutines() const { return scaleRoutines_; }

 protected:
  void Start() override;
  // The car and bike to show, and the texts the screen sets on each show.
  virtual int CarToShow() const = 0;
  virtual int BikeToShow() const = 0;
  virtual void SetTexts() = 0;

 private:
  void StopShowRoutines();
  void MakeModels();
  static engine::Routine ScaleForward(engine::Handle<MenuShowcase> self);
  static engine::Routine FadeInMusic(engine::Handle<MenuShowcase> self);

  struct Counted;
  engine::RoutineHandle scale_{}, music_{};
  int scaleRoutines_ = 0;
};

class MenuCarUnlockReward : public MenuShowcase {
 public:
  engine::Handle<engine::TextMesh2D> CarName;
  void TapToContinueOnClick() override;

 protected:
  int CarToShow() const override;
  int BikeToShow() const override;
  void SetTexts() override;
};

class MenuHighScore : public MenuShowcase {
 public:
  engine::Handle<engine::TextMesh2D> HighScore;
  void TapToContinueOnClick() override;

 protected:
  int CarToShow() const override;
  int BikeToShow() const override;
  void SetTexts() override;
};

// The menu-sprite colour of a car or a wing set, by id.
engine::Color CarSpriteColour(int id);
engine::Color BikeSpriteColour(int id);
