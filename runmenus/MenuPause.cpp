/*
 * Runs the pause menu from the moment it shows until the way out the player picked takes effect.
 * Start binds the buttons and notes where each block stands; Show switches the game to Pause,
 * fills in the texts and starts the slide-in, while Update keeps the countdown to midnight
 * current. Resume, settings, shop and home all leave through SlideOut, which raises m_Animating,
 * moves the blocks off and only then runs the action it was given. Routines and callbacks hold the
 * menu by handle, because it can go away while they wait.
 */
#include "runmenus/MenuPause.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "menus/NMenuManager.h"
#include "menuservices/consent/GDPRPopUp.h"
#include "platform/core/WallClock.h"
#include "platform/ui/Tween.h"
#include "run/audio/AudioManager.h"
#include "run/csVellDash.h"
#include "run/player/GamePlayer.h"
#include "runmenus/DailyWordShown.h"
#include "runmenus/MenuParts.h"
#include "services/popups/TWMsgBox.h"
#include "shared/progress/GameData.h"
#include "shared/progress/Mission.h"
#include "shared/progress/PlayerData.h"

using menu_parts::SetActive;
using menu_parts::SetText;

namespace {

// Both in seconds. kSlide is the length of one block's move and also the last wait of the
// slide-out, so the action does not cut the last move short.
constexpr float kSlide = 0.4f;
constexpr float kStagger = 0.04f;

std::string TwoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

void Slide(const engine::Handle<engine::GameObject>& block, engine::Vector3 to) {
  if (engine::GameObject* go = block.Get())
    engine::ui::Tween::LocalPosition(*go, to, kSlide);
}

void Place(const engine::Handle<engine::GameObject>& block, engine::Vector3 at) {
  if (engine::GameObject* go = block.Get())
    go->transform().SetLocalPosition(at);
}

// A block the scene does not set gives the zero vector, which is never used to move anything,
// since Place and Slide skip such a block.
engine::Vector3 HomeOf(const engine::Handle<engine::GameObject>& block) {
  const engine::GameObject* go = block.Get();
  return go != nullptr ? go->transform().localPosition() : engine::Vector3{};
}

void BindButton(const engine::Handle<engine::ui::ButtonEventHandler>& button,
                engine::Handle<MenuPause> self, void (MenuPause::*action)()) {
  if (engine::ui::ButtonEventHandler* b = button.Get())
    b->onTouchUpInside += [self, action](auto*, const auto&) {
      if (MenuPause* menu = self.Get())
        (menu->*action)();
    };
}

}  // namespace

std::string MenuPause::TimeLeftText(engine::DateTime now) {
  // Counts to the start of the next day: at 22:15:30 the text is 01:44:30.
  const engine::TimeSpan left = now.Date().AddDays(1.0) - now;
  return TwoDigits(left.Hours()) + ":" + TwoDigits(left.Minutes()) + ":" +
         TwoDigits(left.Seconds());
}

void MenuPause::Start() {
  const engine::Handle<MenuPause> self(this);
  BindButton(ResumeButton, self, &MenuPause::BackButtonOnClick);
  BindButton(HomeButton, self, &MenuPause::MainMenuButtonOnClick);
  BindButton(SettingsButton, self, &MenuPause::SettingsButtonOnClick);
  BindButton(ShopButton, self, &MenuPause::ShopButtonOnClick);
  BindSkipButtons();
  m_PlayerObject = GamePlayer::m_GamePlayer;
  // The homes have to be read while the blocks still stand at their scene places. Read after
  // SlideIn has shifted them, they would be off by leftOffset, and so would every later slide.
  origResumePos = HomeOf(ResumeObject);
  origHomePos = HomeOf(HomeObject);
  origShopButtonPos = HomeOf(ShopObject);
  origSettingsButtonPos = HomeOf(SettingsObject);
  origDailyPos = HomeOf(DailyObject);
  origMissionsPos = HomeOf(MissionsObject);
  origTitlePos = HomeOf(TitleObject);
}

void MenuPause::Update() {
  const engine::DateTime now = engine::WallClock::Now();
  const engine::TimeSpan left = now.Date().AddDays(1.0) - now;
  // Update runs far more often than the text changes, so it is rebuilt only when the seconds
  // differ from those last shown.
  if (left.Seconds() != m_PreviousSecond) {
    m_PreviousSecond = left.Seconds();
    SetText(TimeRemaining, TimeLeftText(now));
  }
  // Back from a video that took the focus: resume as if tapped.
  if (GameData::WatchingVid) {
    // Cleared before the routine starts, or the next Update would start another resume.
    GameData::WatchingVid = false;
    StartCoroutine(ResumeAtEndOfFrame(engine::Handle<MenuPause>(this)));
  }
}

// Goes through the button's own handler, so its guards hold here too: during a slide-out or with
// the consent question open, this resume is dropped.
engine::Routine MenuPause::ResumeAtEndOfFrame(engine::Handle<MenuPause> self) {
  co_await engine::WaitForEndOfFrame{};
  if (MenuPause* menu = self.Get())
    menu->BackButtonOnClick();
}

void MenuPause::Show() {
  IMenu::Show();
  // The display's CanPause asks for Playing, so from here on its pause requests do nothing, even
  // the one its Update makes on each frame a message box is up, such as the home question.
  GameData::GameState = GameState::Pause;
  if (AudioManager* audio = AudioManager::Manager)
    audio->PauseAll();
  if (csVellDash* run = csVellDash::Instance())
    run->PauseObstacleAudio(true);

  StartCoroutine(SlideIn(engine::Handle<MenuPause>(this)));

  SetText(WODOutline, menu_parts::Upper(DailyWordShown::Word()));
  SetText(WOD, menu_parts::Upper(DailyWordShown::Progress()));
  // Both texts must be set first, as the shift is worked out from their lengths.
  menu_parts::PlaceLettersOverWord(WODOutline, WOD);

  ShowMissionTabs();

  // Past the end of the table the last prize stays: with five rewards, seven completed days give
  // index 4.
  const int day = std::clamp(DailyWordShown::DaysCompleted(), 0,
                             static_cast<int>(PlayerData::DailyRewards.size()) - 1);
  // The sign picks the currency: -3 reads WIN 3 beside the gem, 200 reads WIN 200 beside the coin.
  const int prize = PlayerData::DailyRewards[static_cast<std::size_t>(day)];
  SetText(PrizeText, "WIN " + std::to_string(std::abs(prize)));
  SetActive(PrizeGem, prize < 0);
  SetActive(PrizeCoin, prize >= 0);

  const bool word = DailyWordShown::Available();
  SetActive(WODHolder, word);
  SetActive(DayCompleteHolder, !word);

  // A player in the tutorial can only resume or skip missions.
  const bool tutorialDone = PlayerData::CompletedTutorial();
  SetActive(HomeObject, tutorialDone);
  SetActive(ShopObject, tutorialDone);
  SetActive(SettingsObject, tutorialDone);
}

void MenuPause::OnBackButtonPressed() {
  BackButtonOnClick();
}

engine::Routine MenuPause::SlideIn(engine::Handle<MenuPause> self) {
  MenuPause* m = self.Get();
  if (m == nullptr)
    co_return;
  const engine::Vector3 off = m->leftOffset;
  // All blocks are moved off before the first wait, so none is seen at home ahead of its turn.
  // With the default offset a block at home x 1 starts from -2.
  Place(m->SettingsObject, m->origSettingsButtonPos + off);
  Place(m->TitleObject, m->origTitlePos + off);
  Place(m->DailyObject, m->origDailyPos + off);
  Place(m->MissionsObject, m->origMissionsPos + off);
  Place(m->HomeObject, m->origHomePos + off);
  Place(m->ResumeObject, m->origResumePos + off);
  Place(m->ShopObject, m->origShopButtonPos + off);

  Slide(m->SettingsObject, m->origSettingsButtonPos);
  co_await engine::WaitForSeconds{kStagger};
  co_await engine::WaitForSeconds{kStagger};
  if ((m = self.Get()) == nullptr)
    co_return;
  Slide(m->TitleObject, m->origTitlePos);
  Slide(m->DailyObject, m->origDailyPos);
  co_await engine::WaitForSeconds{kStagger};
  if ((m = self.Get()) == nullptr)
    co_return;
  Slide(m->MissionsObject, m->origMissionsPos);
  co_await engine::WaitForSeconds{kStagger};
  if ((m = self.Get()) == nullptr)
    co_return;
  Slide(m->HomeObject, m->origHomePos);
  Slide(m->ResumeObject, m->origResumePos);
  Slide(m->ShopObject, m->origShopButtonPos);
}

// Does not look at m_Animating itself; callers check it first. The flag goes up before the routine
// starts, so a second tap in the same frame is already refused.
void MenuPause::SlideOut(std::function<void()> then) {
  m_Animating = true;
  StartCoroutine(SlideOutThen(engine::Handle<MenuPause>(this), std::move(then)));
}

engine::Routine MenuPause::SlideOutThen(engine::Handle<MenuPause> self,
                                        std::function<void()> then) {
  MenuPause* m = self.Get();
  if (m == nullptr)
    co_return;
  const engine::Vector3 off = m->leftOffset;
  // Copied out of the menu so the loop can go on across its waits without touching a menu that may
  // be gone.
  const std::vector<std::pair<engine::Handle<engine::GameObject>, engine::Vector3>> steps{
      {m->SettingsObject, m->origSettingsButtonPos + off},
      {m->TitleObject, m->origTitlePos + off},
      {m->DailyObject, m->origDailyPos + off},
      {m->MissionsObject, m->origMissionsPos + off},
  };
  for (const auto& [block, to] : steps) {
    Slide(block, to);
    co_await engine::WaitForSeconds{kStagger};
  }
  if ((m = self.Get()) == nullptr)
    co_return;
  Slide(m->HomeObject, m->origHomePos + off);
  Slide(m->ResumeObject, m->origResumePos + off);
  Slide(m->ShopObject, m->origShopButtonPos + off);
  // Four staggers and this wait put the action about 0.56 seconds after the tap. If the menu goes
  // before then, the action is not run.
  co_await engine::WaitForSeconds{kSlide};
  if ((m = self.Get()) == nullptr)
    co_return;
  // Lowered before the action, which may close the menu: left up, it would make the buttons dead
  // the next time the menu shows. Nothing touches the menu after the action.
  m->m_Animating = false;
  if (then)
    then();
}

void MenuPause::BackButtonOnClick() {
  // The consent question must be answered before play goes on.
  if (m_Animating || PopUps::GDPRPopUp::IsOpen)
    return;
  SlideOut([] {
    if (NMenuManager* manager = NMenuManager::Manager) {
      manager->PopMenu();
      manager->SetPlayResumeCountdown();
    }
  });
}

void MenuPause::SettingsButtonOnClick() {
  if (m_Animating)
    return;
  SlideOut([] {
    if (NMenuManager* manager = NMenuManager::Manager)
      manager->DisplaySettingsMenu();
  });
}

void MenuPause::ShopButtonOnClick() {
  if (m_Animating)
    return;
  SlideOut([] {
    if (NMenuManager* manager = NMenuManager::Manager) {
      manager->CloseResurrectionWhiteBack();
      manager->DisplayShopMenu();
    }
  });
}

void MenuPause::MainMenuButtonOnClick() {
  const engine::Handle<MenuPause> self(this);
  TWMsgBox::Show("Main Menu", "Are you sure you want to go back to the menu?", TWMsgBoxType::YES_NO,
                 [self](TWMsgBoxResponse answer) {
                   // The menu and m_Animating are checked when the answer comes, not at the tap,
                   // since either can change while the question is open.
                   MenuPause* menu = self.Get();
                   if (answer != TWMsgBoxResponse::YES || menu == nullptr || menu->m_Animating)
                     return;
                   menu->SlideOut([self] {
                     if (MenuPause* m = self.Get())
                       m->Home();
                   });
                 });
}

void MenuPause::Home() {
  // Without a manager nothing is done at all, so the run is not killed or saved halfway.
  NMenuManager* manager = NMenuManager::Manager;
  if (manager == nullptr)
    return;
  manager->CloseResurrectionWhiteBack();
  // The run is abandoned: the player's quit resets what counted for one run only, keeps
  // the stock and lets go of the run's objects; the profile is written before the run ends.
  if (GamePlayer* player = GamePlayer::m_GamePlayer)
    player->KillPlayer(true, nullptr, false);
  else
    Mission::ResetOneRunMissions();
  PlayerData::SaveAll();
  manager->EndGame();
  // Down to the main menu whatever stands over the pause menu now: a screen that opened
  // behind the question must not leave the run's display on top with no run under it.
  manager->PopToMainMenu();
}

// ---- the pause menu's own steps of a mission skip ----

void MenuPause::AfterSkipPaid(Mission& /*mission*/) {
  // Noted before the skip completes the mission, so AfterSkipCompleted can put the flag back:
  // false here stays false afterwards, while a mission really completed in the run keeps it true.
  completedBeforeSkip_ = Mission::CompletedAMission;
}

void MenuPause::AfterSkipCompleted(Mission& /*mission*/) {
  // A skip during a pause is not a mission completed in the run.
  if (!completedBeforeSkip_)
    Mission::CompletedAMission = false;
}

void MenuPause::AfterSkipSaved(Mission& /*mission*/) {
  if (NMenuManager* manager = NMenuManager::Manager) {
    if (manager->m_MissionComplete != nullptr)
      manager->m_MissionComplete->SetBarExternal();
  }
}
