/*
 * Tracks the open pop-ups, one in-game slot plus a stack per type, and decides what a back press
 * closes. Pop-ups call AddPopUp and RemovePopUp from their own transitions. Closing a pop-up leads
 * back into RemovePopUp, so RemovePopUp and CloseAllPopUps drop the entry before they call
 * SetActive. Stack lookups by type go through LiveStack, which discards handles whose pop-up is
 * gone.
 */
#include "services/popups/PopUpManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PreferenceStore.h"
#include "services/popups/Activators.h"
#include "services/popups/BackKey.h"
#include "services/popups/PopUp.h"

namespace PopUps {

void PopUpManager::Constructor() {
  engine::Object::DontDestroyOnLoad(&gameObject());
  reverseListOfPopUps.clear();
  // Higher enum values are asked first; a type numbered above NoType would get no turn, and
  // in-game types use the slot instead.
  for (int t = static_cast<int>(PopUpType::NoType) - 1; t >= 0; --t) {
    const auto type = static_cast<PopUpType>(t);
    if (!IsInGame(type))
      reverseListOfPopUps.push_back(type);
  }
  backKeyToken_ = BackKey::Register(BackKey::Consumer::PopUps, [this] { return OnBackKey(); });
  quitKeyToken_ =
      BackKey::Register(BackKey::Consumer::QuitPrompt, [this] { return OnQuitPromptKey(); });
}

void PopUpManager::OnDestroy() {
  // The handlers capture `this`, so both must be unregistered before the manager goes.
  BackKey::Unregister(backKeyToken_);
  BackKey::Unregister(quitKeyToken_);
}

void PopUpManager::Update() {
  BackKey::Poll();
}

void PopUpManager::OnApplicationQuit() {
  Singleton::OnApplicationQuit();
  engine::PlayerPrefs::Save();  // the quit goes on normally after this
}

void PopUpManager::QuitGame() {
  engine::PlayerPrefs::Save();
  if (engine::Engine* engine = engine::Engine::Current())
    engine->Quit();
}

PopUpManager::Stack* PopUpManager::LiveStack(PopUpType type) {
  auto found = stackDictionary.find(type);
  if (found == stackDictionary.end())
    return nullptr;
  // Pruning here is what lets callers use back().Get() without a null check.
  std::erase_if(found->second, [](const engine::Handle<PopUp>& p) { return p.Get() == nullptr; });
  return &found->second;
}

const PopUpManager::Stack* PopUpManager::LiveStack(PopUpType type) const {
  // The const version prunes too, which works because stackDictionary is mutable.
  return const_cast<PopUpManager*>(this)->LiveStack(type);
}

void PopUpManager::AddPopUp(PopUp& popup) {
  const PopUpType type = popup.Type();
  if (IsInGame(type)) {
    PopUp* current = inGamePopUp.Get();
    // Without this a repeated open would make the pop-up its own previousPopUp and close it.
    if (current == &popup)
      return;
    if (current != nullptr) {
      popup.previousPopUp = current;
      current->SetActive(false);
    }
    inGamePopUp = &popup;
    return;
  }
  if (type == PopUpType::NoType)
    return;
  Stack& stack = stackDictionary[type];
  std::erase_if(stack, [](const engine::Handle<PopUp>& p) { return p.Get() == nullptr; });
  if (std::none_of(stack.begin(), stack.end(),
                   [&](const engine::Handle<PopUp>& p) { return p.Get() == &popup; }))
    stack.push_back(&popup);
  popup.transform().SetAsLastSibling();
}

bool PopUpManager::RemovePopUp(PopUp& popup) {
  const PopUpType type = popup.Type();
  if (IsInGame(type)) {
    if (inGamePopUp.Get() != &popup)
      return false;
    // Cleared before SetActive, whose closing calls RemovePopUp again; that call then finds the
    // slot empty and returns false.
    inGamePopUp = {};
    popup.SetActive(false);
    return true;
  }
  Stack* stack = LiveStack(type);
  if (stack == nullptr)
    return false;
  // Taken after LiveStack has pruned, so a change in size can only mean this pop-up was there.
  const auto before = stack->size();
  std::erase_if(*stack, [&](const engine::Handle<PopUp>& p) { return p.Get() == &popup; });
  return stack->size() != before;
}

void PopUpManager::Forget(PopUp& popup) {
  if (inGamePopUp.Get() == &popup)
    inGamePopUp = {};
  // Searches every stack, so a type changed since AddPopUp does not leave a handle behind.
  for (auto& [type, stack] : stackDictionary) {
    (void)type;
    std::erase_if(stack, [&](const engine::Handle<PopUp>& p) { return p.Get() == &popup; });
  }
}

bool PopUpManager::RemovePopUp(PopUpType type) {
  if (IsInGame(type)) {
    PopUp* current = inGamePopUp.Get();
    return current != nullptr && RemovePopUp(*current);
  }
  Stack* stack = LiveStack(type);
  if (stack == nullptr || stack->empty())
    return false;
  // Drops the entry only; the pop-up itself is not closed.
  stack->pop_back();
  return true;
}

void PopUpManager::GoBack() {
  if (PopUp* current = inGamePopUp.Get())
    current->GoBack();
}

void PopUpManager::CloseAllPopUps() {
  for (auto& [type, unused] : stackDictionary) {
    (void)unused;
    while (Stack* stack = LiveStack(type)) {
      if (stack->empty())
        break;
      PopUp* top = stack->back().Get();
      // Popped first, so the loop advances even if SetActive returns early.
      stack->pop_back();
      top->SetActive(false);
    }
  }
}

bool PopUpManager::IsPopUpPresent() const {
  if (inGamePopUp.Get() != nullptr)
    return true;
  for (const auto& [type, unused] : stackDictionary) {
    (void)unused;
    if (PopUpTypeActive(type))
      return true;
  }
  return false;
}

bool PopUpManager::PopUpTypeActive(PopUpType type) const {
  const Stack* stack = LiveStack(type);
  return stack != nullptr && !stack->empty();
}

bool PopUpManager::OnBackKey() {
  if (!canGoBack)
    return true;  // a screen that must not be left is up
  for (PopUpType type : reverseListOfPopUps) {
    Stack* stack = LiveStack(type);
    if (stack == nullptr || stack->empty())
      continue;
    PopUp* top = stack->back().Get();
    if (top->CanEscape())
      top->SetActive(false);
    // Also reached when the top may not be escaped, so nothing beneath it hears the press.
    return true;
  }
  PopUp* current = inGamePopUp.Get();
  // False when it replaced nothing, which passes the press on: to the menus or, from a modal
  // layer, to the quit prompt.
  return current != nullptr && current->GoBack();
}

bool PopUpManager::OnQuitPromptKey() {
  if (!canGoBack)
    return true;
  Activators::QuitGameActivator::Activate();
  return true;
}

}  // namespace PopUps
