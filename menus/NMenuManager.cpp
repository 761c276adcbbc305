/*
 * Brings the scene's screens up and runs the stack that decides which of them the player works
 * with. Awake claims the static instance, finds the menus and registers the back key; Start then
 * loads the saved data and pushes the first main menu. From there a screen request usually goes
 * through PushMenu, which hides the old top, records the new one and hands it to ShowMenu for its
 * flags and its Show. Pops run the same way backwards. The stack holds handles, so an entry can
 * read as null and its users test for that.
 */
#include "menus/NMenuManager.h"

#include "foundation/logging/EditorDebug.h"
#include "foundation/screen/DrawingSettings.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticState.h"
#include "platform/device/Device.h"
#include "run/audio/GameAudioController.h"
#include "run/environment/KVREnvironmentManager.h"
#include "services/popups/BackKey.h"
#include "services/popups/TWMsgBox.h"
#include "shared/progress/GameData.h"

NMenuManager* NMenuManager::Manager = nullptr;

namespace {
// Runs during static initialisation, so Reset is registered before any manager exists.
const bool kRegistered = engine::StaticState::Register(&NMenuManager::Reset);

template <class T>
T* FindMenu() {
  return engine::Object::FindObjectOfType<T>();
}

// The manager is held by handle and read again after the wait, since the scene may have gone in
// that frame. The shop and the character select are hidden without leaving the stack. With shown
// false no card is pushed, and the top menu is shown again, which undoes the hide if it was one of
// those two.
engine::Routine AfterOneFrame(engine::Handle<NMenuManager> host, bool shown) {
  co_await engine::NextFrame{};
  NMenuManager* manager = host.Get();
  if (manager == nullptr)
    co_return;
  if (manager->m_MenuShop != nullptr)
    manager->m_MenuShop->Hide();
  if (manager->m_MenuCharacterSelect != nullptr)
    manager->m_MenuCharacterSelect->Hide();
  if (shown)
    manager->PushMenu(manager->m_MenuMysteryCard);
  else
    manager->ShowTopMenu();
}

// The menu is shown but not pushed, so the top of the stack stays what it was. If it has gone by
// then, ShowMenu gets null and does nothing.
engine::Routine ShowAfter(engine::Handle<NMenuManager> host, engine::Handle<IMenu> menu,
                          float time) {
  co_await engine::WaitForSeconds{time};
  if (NMenuManager* manager = host.Get())
    manager->ShowMenu(menu.Get());
}

}  // namespace

void NMenuManager::Reset() {
  // The instance belongs to its scene; a reset only forgets it and puts the video
  // service's hooks back.
  Manager = nullptr;
  RestoreRewardVideoHooks();
}

void NMenuManager::Awake() {
  IMenuManager::Awake();
  claim_.Claim();
  DrawingSettings::DetectDimensions();
  FindMenus();
  KVREnvironmentManager::Instance().Initialise();
  // The callback holds a bare pointer to this manager, so the token is kept for OnDestroy to take
  // it off again.
  backKeyToken_ = BackKey::Register(BackKey::Consumer::Menus, [this] { return OnBackKey(); });
}

// A menu the scene lacks stays null, which PushMenu ignores; code that calls into a menu directly
// has to test it first. These are plain pointers, so unlike the handles on the stack they do not
// turn null by themselves.
void NMenuManager::FindMenus() {
  m_MenuDailyTask = FindMenu<MenuDailyTask>();
  m_MenuDeath = FindMenu<MenuDeath>();
  m_MenuMain = FindMenu<MenuMain>();
  m_MenuMain2 = FindMenu<MenuMain2>();
  m_MenuCharacterSelect = FindMenu<MenuCharacterSelect>();
  m_MenuMissions = FindMenu<MenuMissions>();
  m_MenuSettings = FindMenu<MenuOptions>();
  m_MenuPlay = FindMenu<MenuPlay>();
  m_MenuShop = FindMenu<MenuShop>();
  m_MenuPause = FindMenu<MenuPause>();
  m_MenuResurrection = FindMenu<MenuResurrection>();
  m_MenuNotEnoughGems = FindMenu<MenuNotEnoughGems>();
  m_MenuFreeCoinGem = FindMenu<MenuFreeCoinGem>();
  m_MenuMissionsComplete = FindMenu<MenuMissionsComplete>();
  m_MissionComplete = m_MenuMissionsComplete;
  m_MenuHighScore = FindMenu<MenuHighScore>();
  m_MonthlyPopup = FindMenu<MenuMonthlyPopup>();
  m_MenuMysteryCard = FindMenu<MenuMysteryCard>();
  m_MenuMysteryCardPopup = FindMenu<MenuMysteryCardPopup>();
  m_MenuCardCharacterUnlock = FindMenu<MenuCardCharacterUnlock>();
  m_MenuRewardScreen = FindMenu<MenuRewardScreen>();
  m_MenuCarUnlockReward = FindMenu<MenuCarUnlockReward>();
}

void NMenuManager::Start() {
  // The paint splat's strips were drawn for a 3:5 screen; widen them to this one.
  const float width = static_cast<float>(engine::Device::ScreenWidth());
  const float height = static_cast<float>(engine::Device::ScreenHeight());
  engine::Sprite2D* top = PaintSplatTop.Get();
  engine::Sprite2D* bottom = PaintSplatBottom.Get();
  if (top != nullptr && bottom != nullptr && width > 0.0f && height > 0.0f) {
    for (engine::Sprite2D* strip : {top, bottom}) {
      engine::Vector3 scale = strip->transform().localScale();
      // The factor is 1 on a 3:5 screen. At 768 by 1024 it is 1.6667 / 1.3333 = 1.25, and at 1080
      // by 1920 it is 1.6667 / 1.7778 = 0.9375, which narrows the strip. It multiplies the scale
      // already there, so a second run would apply it twice.
      scale.x *= 1.6666666f / (height / width);
      strip->transform().SetLocalScale(scale);
    }
  }
  // The load comes first because the owed-card check at the end reads the saved data.
  LoadGameData();
  DisplayMainMenu();
  if (engine::Application::isDebugBuild())
    TWMsgBox::Show("Debug Mode!",
                   // The box does not wrap its text, so the lines are broken here.
                   "The game is running as a development build,\n"
                   "with a frame-rate counter at the bottom left.",
                   TWMsgBoxType::OK, [](TWMsgBoxResponse) {});
  // The main menu is already on the stack, so an owed card lands above it.
  DealOwedMysteryCard();
}

void NMenuManager::Update() {
  BackKey::Poll();
}

void NMenuManager::OnDestroy() {
  // The callback goes first, while the manager it points at is still whole; the static instance is
  // given up last.
  BackKey::Unregister(backKeyToken_);
  IMenuManager::OnDestroy();
  claim_.Release();
}

// False means there was no menu to take the key. With a dialog up the answer is still true, though
// the menu is told nothing.
bool NMenuManager::OnBackKey() {
  IMenu* top = TopMenu();
  if (top == nullptr)
    return false;
  // Menus leave their back action alone while a question is on screen.
  if (!TWMsgBox::IsShowingDialog())
    top->OnBackButtonPressed();
  return true;
}

void NMenuManager::OnApplicationFocus(bool focused) {
  if (focused) {
    GameData::IsPaused = false;
    return;
  }
  if (GameData::GameState != GameState::Playing || TWMsgBox::IsShowingDialog())
    return;
  // Tested before the pause flag is set: DisplayPauseMenu refuses under the same two panels, and
  // the run would otherwise be marked paused with no pause menu to resume from.
  if ((m_MenuNotEnoughGems != nullptr && m_MenuNotEnoughGems->IsPanelShowing()) ||
      (m_MenuResurrection != nullptr && m_MenuResurrection->IsPanelShowing()))
    return;
  if (GameData::IsPaused)
    return;
  GameData::IsPaused = true;
  DisplayPauseMenu();
}

// ---- the stack ----

IMenu* NMenuManager::TopMenu() const {
  // Null can also mean that the top entry's menu has gone, so loops over the stack test the stack
  // itself for emptiness.
  return MenuStack.empty() ? nullptr : MenuStack.back().Get();
}

std::vector<IMenu*> NMenuManager::Stack() const {
  std::vector<IMenu*> menus;
  for (const engine::Handle<IMenu>& menu : MenuStack)
    menus.push_back(menu.Get());
  return menus;
}

// Pushing the menu that is already on top shows it again without a second entry. Only the top is
// compared, so a menu lying deeper can be stacked twice. The old top is hidden while it is still
// the top.
void NMenuManager::PushMenu(IMenu* menu) {
  if (menu == nullptr)
    return;
  if (TopMenu() == menu) {
    ShowMenu(menu);
    return;
  }
  if (IMenu* top = TopMenu())
    top->Hide();
  MenuStack.emplace_back(menu);
  ShowMenu(menu);
}

// The menu below stays visible. Unlike PushMenu, a menu already on top is left alone and not shown
// again.
void NMenuManager::PushMenuNoHide(IMenu* menu) {
  if (menu == nullptr || TopMenu() == menu)
    return;
  MenuStack.emplace_back(menu);
  ShowMenu(menu);
}

// The entry becomes the top without a Show, and the old top is not hidden. It appears when a menu
// pushed over it is popped.
void NMenuManager::PushDontShowMenu(IMenu* menu) {
  if (menu == nullptr || TopMenu() == menu)
    return;
  MenuStack.emplace_back(menu);
}

void NMenuManager::PopMenu(bool showNextMenu) {
  if (MenuStack.empty())
    return;
  IMenu* top = TopMenu();
  // The entry leaves before its Hide runs, so a menu that asks for the top from there sees the one
  // below.
  MenuStack.pop_back();
  if (top != nullptr)
    top->Hide();
  if (!showNextMenu)
    return;
  // Reached only when this pop took the last entry; popping a stack that was already empty returns
  // early and does not quit.
  if (MenuStack.empty()) {
    if (engine::Engine* engine = engine::Engine::Current())
      engine->Quit();
    return;
  }
  ShowMenu(TopMenu());
}

// Sets the flags before the Show, so the menu appears over its own backdrop and sound. The stack
// is not touched.
void NMenuManager::ShowMenu(IMenu* menu) {
  if (menu == nullptr)
    return;
  if (engine::GameObject* shadow = ShadowBackgroundObject.Get())
    shadow->SetActive(menu->RequiresShadowBackground);
  if (engine::GameObject* splat = PaintSplat.Get())
    splat->SetActive(menu->RequiresPaintSplat);
  lowPassFilterEnabled = menu->RequiresAudioFilter;
  if (engine::AudioLowPassFilter* filter = lowPassFilter.Get())
    filter->SetEnabled(lowPassFilterEnabled);
  if (menu->ShouldPlayMusic)
    GameAudioController::ResumeMusic();
  else
    GameAudioController::PauseMusic();
  menu->Show();
}

void NMenuManager::ShowTopMenu() {
  if (IMenu* top = TopMenu())
    top->Show();
}

void NMenuManager::ClearToMainMenu() {
  // The pops are quiet, so emptying the stack neither flashes the menus below nor quits the game.
  while (!MenuStack.empty())
    PopMenu(false);
  MenuStack.clear();
  DisplayMainMenu();
}

bool NMenuManager::IsMainMenu(const IMenu* menu) const {
  // Without the null test a null menu would equal a main menu that the scene lacks.
  return menu != nullptr && (menu == m_MenuMain2 || menu == m_MenuMain);
}

void NMenuManager::PopToMainMenu() {
  // A screen opened over the pause menu (settings, the shop) belongs to the run that is
  // gone: it leaves without showing what lies under it on the way.
  while (!MenuStack.empty() && TopMenu() != m_MenuPause && TopMenu() != m_MenuPlay &&
         !IsMainMenu(TopMenu()))
    PopMenu(false);
  // From main, play, pause, settings the loop above drops settings unseen. Here popping pause
  // (three entries) shows play, and popping play (two entries) shows main. A last entry that is no
  // main menu is popped quietly, as a plain pop would quit.
  while (!MenuStack.empty() && !IsMainMenu(TopMenu()))
    PopMenu(MenuStack.size() > 1);
  if (MenuStack.empty())
    DisplayMainMenu();
}

// Refreshes the menu under the top by lifting the top off, so that menu is the top during its
// Show, and then putting it back. A shop below is shown; a character select below is shown unless
// the top is itself a shop. The entry is copied because the pop destroys the original.
void NMenuManager::CheckShop() {
  if (MenuStack.size() < 2)
    return;
  const engine::Handle<IMenu> taken = MenuStack.back();
  MenuStack.pop_back();
  IMenu* below = TopMenu();
  if (auto* shop = dynamic_cast<MenuShop*>(below))
    shop->Show();
  else if (auto* select = dynamic_cast<MenuCharacterSelect*>(below);
           select != nullptr && dynamic_cast<MenuShop*>(taken.Get()) == nullptr)
    select->Show();
  MenuStack.push_back(taken);
}

void NMenuManager::ShowMenuAfterSeconds(IMenu* menu, float time) {
  StartCoroutine(ShowAfter(engine::Handle<NMenuManager>(this), engine::Handle<IMenu>(menu), time));
}

// ---- screens ----

void NMenuManager::DisplayMainMenu() {
  // The first call on this manager opens m_MenuMain, and later ones open m_MenuMain2.
  if (!shownMainMenu) {
    shownMainMenu = true;
    PushMenu(m_MenuMain);
    return;
  }
  PushMenu(m_MenuMain2);
}

void NMenuManager::DisplaySettingsMenu() {
  PushMenu(m_MenuSettings);
}

void NMenuManager::DisplayDailyTaskMenu() {
  PushMenu(m_MenuDailyTask);
}

void NMenuManager::DisplayLevelEndMenu() {
  PushMenu(m_MenuDeath);
}

void NMenuManager::DisplayMissionsMenu() {
  PushMenu(m_MenuMissions);
}

void NMenuManager::DisplayPauseMenu() {
  if ((m_MenuNotEnoughGems != nullptr && m_MenuNotEnoughGems->IsPanelShowing()) ||
      (m_MenuResurrection != nullptr && m_MenuResurrection->IsPanelShowing()))
    return;
  PushMenu(m_MenuPause);
}

void NMenuManager::DisplayPlayMenu() {
  PushMenu(m_MenuPlay);
}

void NMenuManager::DisplayShopMenu() {
  PushMenu(m_MenuShop);
}

void NMenuManager::DisplayNotEnoughGemsMenu() {
  // Shown outside the stack: the back key still goes to the stack's top and the flags stay as they
  // were. That is why the pause checks ask the panel itself.
  if (m_MenuNotEnoughGems != nullptr)
    m_MenuNotEnoughGems->Show();
}

void NMenuManager::HideNotEnoughGemsMenu() {
  if (m_MenuNotEnoughGems != nullptr)
    m_MenuNotEnoughGems->Hide();
}

void NMenuManager::DisplayCharacterSelect() {
  PushMenu(m_MenuCharacterSelect);
}

// The leaving menu goes without showing what lies below, as another takes its place at once. With
// unshown set, the new one waits on top for a mystery card to be pushed over it and appears when
// that card is popped.
void NMenuManager::PopQuietlyAndPush(IMenu* menu, bool unshown) {
  PopMenu(false);
  if (unshown)
    PushDontShowMenu(menu);
  else
    PushMenu(menu);
}

void NMenuManager::DisplayMissionCompleteMenu(bool gotMysteryBox) {
  PopQuietlyAndPush(m_MenuMissionsComplete, gotMysteryBox);
}

void NMenuManager::DisplayMenuHighScore(bool gotMysteryBox) {
  PopQuietlyAndPush(m_MenuHighScore, gotMysteryBox);
}

void NMenuManager::OnDeathMenuShow(bool gotMysteryBox) {
  PopMenu(false);
  if (gotMysteryBox)
    PushDontShowMenu(m_MenuDeath);
  else
    DisplayLevelEndMenu();
}

void NMenuManager::DisplayMonthlyPopup() {
  PushMenu(m_MonthlyPopup);
}

void NMenuManager::DisplayMenuMysteryCard() {
  // PushMenu hides only the top, so these two are hidden by hand wherever they lie in the stack.
  if (m_MenuShop != nullptr)
    m_MenuShop->Hide();
  if (m_MenuCharacterSelect != nullptr)
    m_MenuCharacterSelect->Hide();
  PushMenu(m_MenuMysteryCard);
}

void NMenuManager::DisplayMenuMysteryCard(bool shown) {
  StartCoroutine(AfterOneFrame(engine::Handle<NMenuManager>(this), shown));
}

// The flag concerns the menu below, not the popup, which is shown either way.
void NMenuManager::DisplayMenuMysteryCardPopup(bool hide) {
  if (hide)
    PushMenu(m_MenuMysteryCardPopup);
  else
    PushMenuNoHide(m_MenuMysteryCardPopup);
}

void NMenuManager::DisplayMenuCardCharacterUnlock(Tokens::TokenType UnlockedCharacterType) {
  if (m_MenuCardCharacterUnlock == nullptr)
    return;
  // Set before the push, because the push shows the screen at once.
  m_MenuCardCharacterUnlock->SetCharacter(UnlockedCharacterType);
  PushMenu(m_MenuCardCharacterUnlock);
}

void NMenuManager::DisplayMenuCarUnlockReward() {
  PushMenu(m_MenuCarUnlockReward);
}

void NMenuManager::OpenResurrectionMenu() {
  PushMenu(m_MenuResurrection);
}
