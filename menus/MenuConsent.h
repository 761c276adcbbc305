#pragma once
// The advertising consent as the front-end menus ask for it: whether the consent form
// is due (it opens itself when it is) and opening it again on the player's request. The
// consent service installs both when it starts; until then nothing is asked.

#include <functional>

struct MenuConsent {
  static std::function<bool()> ShouldShowConsentForm;
  static std::function<void()> ShowConsentForm;

  // False when no consent service is there.
  static bool AskIfDue();
  static void Reopen();
  static void Reset();
};
