#pragma once
// Keeps the open pop-ups: the current in-game one and a stack per other type. It
// answers the back key for every pop-up (through the one back-key reader): the top
// of the first non-empty stack in the order QuitPrompt, Promo, Advert, ScreenOverlay
// closes when it may be escaped (a press that finds one that may not is swallowed);
// with every stack empty the in-game pop-up goes back to the one it replaced, else
// the press goes on to the menus, and when nothing takes it the quit prompt opens.
// While CanGoBack is off the press is swallowed.
//
// The pop-ups belong to their scenes; the manager holds handles only, and a stack
// holds each pop-up at most once. A pop-up that closes leaves its own stack, wherever
// it stands in it.

#include <map>
#include <vector>

#include "foundation/services/Singleton.h"
#include "platform/core/Handle.h"
#include "services/popups/PopUpType.h"

namespace PopUps {

class PopUp;

class PopUpManager : public Singleton<PopUpManager> {
 public:
  PopUp* InGamePopUp() const { return inGamePopUp.Get(); }
  bool HasBeenToGameScene = false;
  bool CanGoBack() const { return canGoBack; }
  void SetCanGoBack(bool newVal) { canGoBack = newVal; }

  void AddPopUp(PopUp& popup);
  // The closing pop-up leaves its stack (or the in-game slot when it holds it).
  bool RemovePopUp(PopUp& popup);
  // Drops a pop-up whose object went inactive without closing (its scene going, or
  // deactivated directly), so the back key never aims at a pop-up no one sees.
  void Forget(PopUp& popup);
  // For scene bindings: the type's top entry (the in-game one closes too).
  bool RemovePopUp(PopUpType type);
  void RemovePopUp(int type) { RemovePopUp(static_cast<PopUpType>(type)); }
  void GoBack();
  // Closes every stacked pop-up; the in-game one stays.
  void CloseAllPopUps();
  bool IsPopUpPresent() const;
  bool PopUpTypeActive(PopUpType type) const;
  // Saves the preference store, then asks the application to quit.
  void QuitGame();

  // The back key's two turns: the pop-ups' own, and the quit prompt's after the menus.
  bool OnBackKey();
  bool OnQuitPromptKey();

  const std::vector<PopUpType>& BackOrder() const { return reverseListOfPopUps; }

 protected:
  void Constructor() override;
  void OnDestroy() override;
  void Update() override;
  void OnApplicationQuit() override;

 private:
  using Stack = std::vector<engine::Handle<PopUp>>;
  // The type's stack without entries whose pop-up has gone; null when it has none.
  Stack* LiveStack(PopUpType type);
  const Stack* LiveStack(PopUpType type) const;

  engine::Handle<PopUp> inGamePopUp;
  mutable std::map<PopUpType, Stack> stackDictionary;
  std::vector<PopUpType> reverseListOfPopUps;
  bool canGoBack = true;
  int backKeyToken_ = 0;
  int quitKeyToken_ = 0;
};

}  // namespace PopUps
