/*
 * Passes the menus' consent calls on to two replaceable hooks; while a hook is empty, the question
 * answers no and reopening does nothing, and Reset empties both.
 */
#include "menus/MenuConsent.h"

#include "platform/core/StaticState.h"

std::function<bool()> MenuConsent::ShouldShowConsentForm;
std::function<void()> MenuConsent::ShowConsentForm;

namespace {
const bool kRegistered = engine::StaticState::Register(&MenuConsent::Reset);
}  // namespace

bool MenuConsent::AskIfDue() {
  return ShouldShowConsentForm ? ShouldShowConsentForm() : false;
}

void MenuConsent::Reopen() {
  if (ShowConsentForm)
    ShowConsentForm();
}

void MenuConsent::Reset() {
  ShouldShowConsentForm = nullptr;
  ShowConsentForm = nullptr;
}
