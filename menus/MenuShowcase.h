#pragma once
// The showcases: a vehicle on show with a music sting, the music faded back in after two
// seconds, and a tap (or the back key) to go on. The new-car and best-score showcases
// grow a car with its wing set into place from the left; the completed-set showcase
// (menus/MenuCardCharacterUnlock.h) shows one car or wing set before a starburst.
//
// The models stand on a stage under the screen's holder (menus/MenuModelStage.h), made
// from the model registry, and each screen owns them from one show to the next.
//
// Each show stops the routines of the show before it, and so does the hide: showing
// twice in a row runs one growth and one fade, never two fighting over the model and
// the music volume. A fade cut short puts the music back at full volume, as one whose
// screen goes away does. The growth ends once the model has settled at 0.7.

#include "menus/IMenu.h"
#include "menus/MenuModelStage.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/math/Vector3.h"
#include "platform/graphics/Color.h"
#include "platform/ui/ButtonEventHandler.h"
#include "platform/ui/TextMesh2D.h"

class MenuShowcaseBase : public IMenu {
 public:
  static constexpr float kMusicDelay = 2.0f;
  // Where a model starts from its place, in stage units.
  static constexpr engine::Vector3 kEntryOffset{-1.0f, 0.0f, 0.0f};

  engine::Handle<engine::ui::ButtonEventHandler> TapToContinue;
  engine::Vector3 InitialPlayerPos;
  engine::Handle<engine::GameObject> m_PlayerObject;
  engine::Handle<engine::GameObject> CharacterHolder;
  // The stage under CharacterHolder that the models stand on.
  engine::Handle<MenuModelStage> ModelStage;

  void Hide() override;
  void OnBackButtonPressed() override { TapToContinueOnClick(); }
  virtual void TapToContinueOnClick() = 0;

  // How many music fades (growths) are running; one at most.
  int RunningMusicRoutines() const { return musicRoutines_; }
  int RunningScaleRoutines() const { return scaleRoutines_; }

 protected:
  void Start() override;
  // Stops what the last show started (a fade cut short restores the volume).
  virtual void StopShowRoutines();
  // The sting, then the fade after kMusicDelay.
  void PlaySting();
  // Where the models hang; null without a stage.
  engine::Transform* Stage() const;

  // Counts a routine for as long as its frame lives, however it ends.
  struct Counted;
  int scaleRoutines_ = 0;

 private:
  static engine::Routine FadeInMusic(engine::Handle<MenuShowcaseBase> self);
  engine::RoutineHandle music_{};
  int musicRoutines_ = 0;
  bool musicLowered_ = false;
};

// The new-car and best-score showcases: a car with its wing set, growing into place.
class MenuShowcase : public MenuShowcaseBase {
 public:
  static constexpr float kSettledScale = 0.7f;
  static constexpr float kStartScale = 0.08f;

  engine::Handle<engine::GameObject> m_PlayerBikeObject;

  void Show() override;

 protected:
  // The car and bike to show, and the texts the screen sets on each show.
  virtual int CarToShow() const = 0;
  virtual int BikeToShow() const = 0;
  virtual void SetTexts() = 0;
  void StopShowRoutines() override;

 private:
  void MakeModels();
  static engine::Routine ScaleForward(engine::Handle<MenuShowcase> self);
  engine::RoutineHandle scale_{};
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

// The menu-sprite colour of a car or a wing set, by id: the colour of its model.
engine::Color CarSpriteColour(int id);
engine::Color BikeSpriteColour(int id);
