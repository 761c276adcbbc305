/*
 * Moves the main menu's parts between their home places and off-screen ones, and hands over to
 * other screens through NMenuManager. Start wires the buttons and captures the homes. Show makes
 * the car and either goes straight to FinishLoading or gets there through the loading bar;
 * FinishLoading sets the camera and slides the parts in. Most navigation buttons go through
 * Navigate, which runs SlideOut and opens the next screen only when the slide has ended.
 * m_Animating guards that path: it goes up when a slide-out starts and comes down after its
 * follow-up has run.
 */
#include "menus/MenuMain2.h"

#include <algorithm>

#include "menus/MenuMain.h"
#include "menus/MenuMotion.h"
#include "menus/NMenuManager.h"
#include "menus/QuitQuestion.h"
#include "menuservices/consent/AdMobConsent.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "run/camera/CutsceneCameraTransform.h"
#include "run/csVellDash.h"
#include "services/analytics/FireBaseController.h"
#include "services/popups/ButtonWiring.h"
#include "shared/progress/PlayerData.h"

namespace {

// The screen's height over its width; 0 when the device reports no size.
float ScreenRatio() {
  // A 1080 by 1920 screen gives 1920 / 1080 = 1.78. The zero for an unknown size also keeps
  // callers from dividing by it: Start then leaves the drawn scales alone.
  const float width = static_cast<float>(engine::Device::ScreenWidth());
  const float height = static_cast<float>(engine::Device::ScreenHeight());
  return width > 0.0f && height > 0.0f ? height / width : 0.0f;
}

// Takes a handle because the menu can go during the one-frame wait; it is tested only after that.
// An unfinished video ends here with no card and no log entry.
engine::Routine MysteryCardNextFrame(engine::Handle<MenuMain2> menu, bool watched) {
  co_await engine::NextFrame{};
  if (menu.Get() == nullptr || !watched)
    co_return;
  if (NMenuManager* manager = NMenuManager::Manager) {
    manager->OweMysteryCard();  // watched for: kept until it is dealt
    manager->DisplayMenuMysteryCard();
  }
  FireBaseController::Instance()->LogEvent("Watched_Ad", "Rewarded", "Mystery Card");
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (engine::GameObject* go = object.Get())
    go->SetActive(active);
}

engine::Handle<engine::GameObject> ObjectOf(const MenuMain2::ButtonHandle& button) {
  engine::ui::ButtonEventHandler* b = button.Get();
  return b != nullptr ? engine::Handle<engine::GameObject>(&b->gameObject())
                      : engine::Handle<engine::GameObject>();
}

}  // namespace

void MenuMain2::Start() {
  const float ratio = ScreenRatio();
  // The strip and the preloader were drawn for a 3:5 screen.
  if (engine::Sprite2D* splat = PaintSplat.Get(); splat != nullptr && ratio > 0.0f) {
    engine::Vector3 scale = splat->transform().localScale();
    // Only the width changes: at a ratio of 2 the strip shrinks to 0.83 of its width, at 1.33 it
    // widens to 1.25.
    scale.x *= 1.6666666f / ratio;
    splat->transform().SetLocalScale(scale);
  }
  if (engine::GameObject* preloader = Preloader.Get(); preloader != nullptr && ratio > 1.0f) {
    // Taking the larger of the ratio and its inverse keeps the factor at 1 or more, so the
    // preloader only grows: a ratio of 2 gives 1.2, and 1.33 gives 1.25. All axes share it, which
    // keeps the picture's proportions.
    const float by = std::max(1.6666666f / ratio, ratio / 1.6666666f);
    engine::Vector3 scale = preloader->transform().localScale();
    preloader->transform().SetLocalScale({scale.x * by, scale.y * by, scale.z * by});
  }

  using PopUps::OnClick;
  OnClick(TapToPlay, this, &MenuMain2::TapToPlayOnClick);
  OnClick(Settings, this, &MenuMain2::SettingsButtonOnClick);
  OnClick(Daily, this, &MenuMain2::DailyButtonOnClick);
  OnClick(Characters, this, &MenuMain2::CharactersButtonOnClick);
  OnClick(Shop, this, &MenuMain2::ShopButtonOnClick);
  OnClick(WhatsNewButton, this, &MenuMain2::MonthlyPopupOnClick);
  OnClick(FreeStuff, this, &MenuMain2::FreeGemOnClick);
  OnClick(MysteryCards, this, &MenuMain2::MysteryCardOnClick);

  CollectSliders();
  // The wait hangs on this menu, so the call is dropped if the menu goes within the half second.
  MenuMotion::After(*this, kConsentDelay, [] { TWPlugins::AdMobConsent::ShouldShowConsentForm(); });
}

// Start and SlideIn both call this, and whichever comes first does the capture. A second capture
// would read the off-screen places as homes, and the parts would never come back into view.
void MenuMain2::CollectSliders() {
  if (slidersReady_)
    return;
  slidersReady_ = true;
  // A part whose handle is empty is left out of the list, so the slides need no case for it.
  const auto add = [this](const ObjectHandle& object, engine::Vector3 offset) {
    if (engine::GameObject* go = object.Get())
      sliders_.push_back({object, go->transform().localPosition(), offset});
  };
  add(SettingsObject, UpOffset);
  for (const ObjectHandle* down :
       {&TapToPlayObject, &PaintSplatObject, &DailyObject, &CharactersObject, &ShopObject})
    add(*down, DownOffset);
  // Held by value, unlike the list above, because ObjectOf returns temporaries that have no member
  // to point at.
  for (const ObjectHandle& right :
       {FreeButtonObject, RobotButtonObject, ObjectOf(MysteryCards), ObjectOf(WhatsNewButton)})
    add(right, RightOffset);
  for (const Slider& s : sliders_)
    MenuMotion::PlaceAt(s.object, s.home + s.offset);
}

void MenuMain2::Show() {
  // Only a stored 0 is raised to 1; another value is kept.
  if (PlayerData::ShownMonthlyPopup() == 0)
    PlayerData::SetShownMonthlyPopup(1);
  // Hide clears the flag, so the car is made once per showing, and a repeated Show without a Hide
  // between does not ask for it again.
  if (!createdCharacter) {
    if (csVellDash* run = csVellDash::Instance())
      run->CreateCharacter(false, true);
    createdCharacter = true;
  }
  IMenu::Show();
  // The flag belongs to MenuMain rather than to this object, so it outlasts a single showing; the
  // quit path lowers it again.
  if (MenuMain::ShownMenuBefore) {
    FinishLoading();
  } else {
    ShowLoadingDisplay(true);
    MenuMain::ShownMenuBefore = true;
    StartCoroutine(LoadingBarRoutine());
  }
  // Lowers what Navigate raised; without this the mask would still cover the menu on return.
  SetActive(ScreenMask, false);
}

void MenuMain2::Hide() {
  createdCharacter = false;
  IMenu::Hide();
}

void MenuMain2::ShowLoadingDisplay(bool shown) {
  SetActive(Preloader, shown);
  SetActive(LoadingText, shown);
  if (engine::ClippedSprite2D* bar = LoadingBar.Get())
    bar->gameObject().SetActive(shown);
}

engine::Routine MenuMain2::LoadingBarRoutine() {
  float elapsed = 0.0f;
  // Leaving the panel ends the wait early, and FinishLoading still runs to put the loading display
  // away.
  while (elapsed < kLoadingSeconds && IsPanelShowing()) {
    elapsed += engine::Time::deltaTime();
    // The clip starts at half width and grows to full: at 3 s it is 0.5 * 0.5 + 0.5 = 0.75. The
    // cap is for the last frame, which can step past 6 s.
    if (engine::ClippedSprite2D* bar = LoadingBar.Get())
      bar->SetClipRect({0.0f, 0.0f, std::min(elapsed / kLoadingSeconds, 1.0f) * 0.5f + 0.5f, 1.0f});
    co_await engine::WaitForEndOfFrame{};
  }
  FinishLoading();
}

void MenuMain2::FinishLoading() {
  ShowLoadingDisplay(false);
  StartCameraTransition();
  SlideIn();
  if (engine::GameObject* free = ObjectOf(FreeStuff).Get())
    free->SetActive(true);
}

void MenuMain2::StartCameraTransition() {
  if (csVellDash* run = csVellDash::Instance())
    run->ApplyInstantCameraTransform(CutsceneCameraTransform::KDV2_MAINMENU, true);
}

void MenuMain2::SlideIn() {
  // The slide-out faded tap to play away; it comes back with the rest.
  MenuMotion::FadeWidgets(TapToPlayObject, 1.0f, 0.0f);
  CollectSliders();
  for (const Slider& s : sliders_) {
    // Placing comes first so that the slide starts off-screen even when the part already stands at
    // home or is still moving.
    MenuMotion::PlaceAt(s.object, s.home + s.offset);
    MenuMotion::SlideTo(s.object, s.home);
  }
}

// A refused call drops its follow-up; nothing is queued for later.
void MenuMain2::SlideOut(std::function<void()> followUp) {
  if (m_Animating)
    return;
  MenuMotion::FadeWidgets(TapToPlayObject, 0.0f, MenuMotion::kSlideTime);
  for (const Slider& s : sliders_)
    MenuMotion::SlideTo(s.object, s.home + s.offset);
  MenuMotion::Busy(*this, m_Animating, MenuMotion::kSlideTime, std::move(followUp));
}

// Unlike Navigate, this asks the manager at once and gives the slide no follow-up. The guard
// before the slide also keeps the sound from playing again while one runs.
void MenuMain2::TapToPlayOnClick() {
  if (NMenuManager* manager = NMenuManager::Manager)
    manager->PlayGame();
  if (m_Animating)
    return;
  SlideOut({});
  MenuMotion::PlayBongo();
}

// `open` is a pointer to a member of NMenuManager, called on whichever manager is current when the
// slide ends.
template <class Open>
void MenuMain2::Navigate(bool mask, Open open) {
  // SlideOut tests the same flag, but the test is needed here too: a refused press must not raise
  // the mask, since no new screen and no later Show would follow to lower it.
  if (m_Animating)
    return;
  if (mask)
    SetActive(ScreenMask, true);
  SlideOut([open] {
    if (NMenuManager* manager = NMenuManager::Manager)
      (manager->*open)();
  });
}

void MenuMain2::SettingsButtonOnClick() {
  Navigate(true, &NMenuManager::DisplaySettingsMenu);
}

void MenuMain2::DailyButtonOnClick() {
  Navigate(true, &NMenuManager::DisplayMissionsMenu);
}

void MenuMain2::CharactersButtonOnClick() {
  Navigate(true, &NMenuManager::DisplayCharacterSelect);
}

void MenuMain2::ShopButtonOnClick() {
  Navigate(true, &NMenuManager::DisplayShopMenu);
}

void MenuMain2::MonthlyPopupOnClick() {
  Navigate(false, &NMenuManager::DisplayMonthlyPopup);
}

void MenuMain2::FreeGemOnClick() {
  if (NMenuManager* manager = NMenuManager::Manager)
    manager->ShowCoinGemsRewardVideo(NMenuManager::gem);
}

void MenuMain2::MysteryCardOnClick() {
  if (!NMenuManager::ShowRewardVideo)
    return;
  // The video can outlast the menu, so the callback holds a handle and does nothing once the menu
  // is gone.
  engine::Handle<MenuMain2> self(this);
  NMenuManager::ShowRewardVideo([self](bool watched) {
    if (MenuMain2* menu = self.Get())
      menu->MysteryCardVideoShown(watched);
  });
}

void MenuMain2::MysteryCardVideoShown(bool watched) {
  StartCoroutine(MysteryCardNextFrame(engine::Handle<MenuMain2>(this), watched));
}

void MenuMain2::OnLogoClick() {
  MenuMotion::Wobble(LogoObject);
}

void MenuMain2::HideRobotButton() {
  SetActive(RobotButtonObject, false);
}

// Takes a local position, not an offset, and moves SettingsObject alone. It has its own flag, so
// it does not block navigation; the captured home is unchanged, so the next SlideIn brings the
// part back there.
void MenuMain2::MoveBottomButtons(engine::Vector3 pos) {
  if (movingButtons)
    return;
  MenuMotion::SlideTo(SettingsObject, pos);
  MenuMotion::Busy(*this, movingButtons, MenuMotion::kSlideTime);
}

void MenuMain2::OnBackButtonPressed() {
  engine::Handle<MenuMain2> self(this);
  QuitQuestion::Ask([self] {
    MenuMain2* menu = self.Get();
    // Tested when the answer comes, not when the question is asked, as the menu may have gone or
    // begun a slide meanwhile.
    if (menu == nullptr || menu->m_Animating)
      return;
    // Makes the next Show run the loading bar again.
    MenuMain::ShownMenuBefore = false;
    menu->SlideOut([] {
      if (NMenuManager* manager = NMenuManager::Manager)
        manager->PopMenu();
    });
  });
}
