/*
 * Sets up a new profile and passes control to the main menu, and also runs the older two-car
 * chooser. Show applies the first-run defaults and then has the manager replace this menu. In the
 * chooser a tap stores the car and wings at once, and a coroutine starts the game at the end of
 * the frame. The slides share m_Animating: while it is set, further slide-outs are refused, and
 * the step that should follow one is handed over to run when the slide is done.
 */
#include "menus/MenuMain.h"

#include "menus/MenuMotion.h"
#include "menus/NMenuManager.h"
#include "menus/QuitQuestion.h"
#include "platform/core/StaticState.h"
#include "run/camera/CutsceneCameraTransform.h"
#include "run/csVellDash.h"
#include "services/popups/ButtonWiring.h"
#include "shared/progress/CharacterData.h"
#include "shared/progress/PlayerData.h"
#include "shared/progress/WingsData.h"

bool MenuMain::ShownMenuBefore = false;

namespace {

const bool kRegistered = engine::StaticState::Register(&MenuMain::Reset);

// Unlocks and selects the car and the wings, and flies the same wings as the glider.
void GiveCarAndWings(int car, int wings) {
  PlayerData::SetCharacterSelected(car);
  PlayerData::SetBikeSelected(wings);
  PlayerData::SetGliderSelected(wings);
  if (const CharacterData* entry = CharacterData::GetDataForID(car))
    entry->UnlockAndSelect();
  if (const WingsData* entry = WingsData::GetDataForID(wings))
    entry->UnlockAndSelect();
}

}  // namespace

void MenuMain::Reset() {
  ShownMenuBefore = false;
}

void MenuMain::ApplyFirstRunDefaults() {
  // Once the profile is marked as played, later shows return here, so the defaults don't overwrite
  // what the player has equipped since.
  if (PlayerData::PlayedBefore())
    return;
  GiveCarAndWings(kFirstCar, kFirstWings);
  PlayerData::SetPlayedBefore(true);
}

void MenuMain::Start() {
  using PopUps::OnClick;
  OnClick(TapToPlayLeft, this, &MenuMain::TapToPlayLeftOnClick);
  OnClick(BoyButton, this, &MenuMain::TapToPlayLeftOnClick);
  OnClick(TapToPlayRight, this, &MenuMain::TapToPlayRightOnClick);
  OnClick(GirlButton, this, &MenuMain::TapToPlayRightOnClick);
  OnClick(Title, this, &MenuMain::OnLogoClick);
  OnClick(Settings, this, &MenuMain::SettingsButtonOnClick);
  MenuMotion::PlaceAt(TitleObject, kTitleSlide.hidden);
  MenuMotion::PlaceAt(SettingsObject, kSettingsSlide.hidden);
  MenuMotion::PlaceAt(TapToPlayObject, kTapSlide.hidden);
}

void MenuMain::Show() {
  IMenu::Show();
  // Has to come before the hand-over, so that the main menu already finds a selected car and
  // wings.
  ApplyFirstRunDefaults();
  if (NMenuManager* manager = NMenuManager::Manager) {
    manager->PopMenu(false);
    manager->DisplayMainMenu();
  }
  // Opens the chooser again; until the next show, the first tap on either side blocks the rest.
  selectedChar = false;
}

void MenuMain::Hide() {
  createdCharacter = false;
  IMenu::Hide();
}

void MenuMain::StartCameraTransition() {
  if (csVellDash* run = csVellDash::Instance())
    run->ApplyInstantCameraTransform(CutsceneCameraTransform::MAIN_MENU_FIRST_PLAY, true);
}

void MenuMain::OnBackButtonPressed() {
  // The answer comes later, so the menu is looked up through a handle and m_Animating is tested
  // then, not when the question is asked. The menu is popped only as the slide's follow-up, which
  // keeps it on the stack while its parts move out.
  engine::Handle<MenuMain> self(this);
  QuitQuestion::Ask([self] {
    MenuMain* menu = self.Get();
    if (menu == nullptr || menu->m_Animating)
      return;
    ShownMenuBefore = false;
    menu->SlideOut([] {
      if (NMenuManager* manager = NMenuManager::Manager)
        manager->PopMenu();
    });
  });
}

void MenuMain::TapToPlayLeftOnClick() {
  if (!selectedChar)
    TapToPlayOnClick(false);
}

void MenuMain::TapToPlayRightOnClick() {
  if (!selectedChar)
    TapToPlayOnClick(true);
}

void MenuMain::TapToPlayOnClick(bool isGirl) {
  // Set before anything else so that a second tap cannot give the other car or start a second
  // PlayRoutine.
  selectedChar = true;
  if (isGirl)
    GiveCarAndWings(kOtherCar, kOtherWings);
  else
    GiveCarAndWings(kFirstCar, kFirstWings);
  StartCoroutine(PlayRoutine());
  PlayerData::SetPlayedBefore(true);
}

engine::Routine MenuMain::PlayRoutine() {
  // The wait lets TapToPlayOnClick finish first, so the profile is marked as played before the
  // game starts. PlayGame runs even during a slide; only the slide-out and the sound depend on
  // m_Animating.
  co_await engine::WaitForEndOfFrame{};
  if (NMenuManager* manager = NMenuManager::Manager)
    manager->PlayGame();
  if (!m_Animating) {
    SlideOut({});
    MenuMotion::PlayBongo();
  }
}

void MenuMain::SettingsButtonOnClick() {
  if (m_Animating)
    return;
  SlideOut([] {
    if (NMenuManager* manager = NMenuManager::Manager)
      manager->DisplaySettingsMenu();
  });
}

void MenuMain::OnLogoClick() {
  MenuMotion::Wobble(TitleObject);
}

void MenuMain::MoveBottomButtons(engine::Vector3 pos) {
  // A call during a move is dropped, not queued, so the buttons keep heading for the first target.
  if (movingButtons)
    return;
  MenuMotion::SlideTo(SettingsObject, pos);
  MenuMotion::Busy(*this, movingButtons, MenuMotion::kSlideTime);
}

// When a slide is already running the follow-up is dropped along with the call, so callers must
// not count on it. An empty one is allowed, as PlayRoutine passes.
void MenuMain::SlideOut(std::function<void()> followUp) {
  if (m_Animating)
    return;
  MenuMotion::FadeWidgets(TapToPlayObject, 0.0f, MenuMotion::kSlideTime);
  MenuMotion::SlideTo(TitleObject, kTitleSlide.out);
  MenuMotion::SlideTo(SettingsObject, kSettingsSlide.out);
  MenuMotion::SlideTo(TapToPlayObject, kTapSlide.out);
  MenuMotion::Busy(*this, m_Animating, MenuMotion::kSlideTime, std::move(followUp));
}

void MenuMain::SlideIn() {
  // Undoes SlideOut's fade at once, as the tap area would otherwise slide in invisible. The parts
  // are then put at their hidden places so that each slide has a known start: the title goes from
  // a height of 1.0 to -0.5.
  MenuMotion::FadeWidgets(TapToPlayObject, 1.0f, 0.0f);
  MenuMotion::PlaceAt(TitleObject, kTitleSlide.hidden);
  MenuMotion::PlaceAt(SettingsObject, kSettingsSlide.hidden);
  MenuMotion::PlaceAt(TapToPlayObject, kTapSlide.hidden);
  MenuMotion::SlideTo(TitleObject, kTitleSlide.in);
  MenuMotion::SlideTo(SettingsObject, kSettingsSlide.in);
  MenuMotion::SlideTo(TapToPlayObject, kTapSlide.in);
}
