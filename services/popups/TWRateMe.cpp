/*
 * Chains two yes/no messages through their callbacks. The second is posted while the first is
 * still current, so it queues behind it and goes up once the first callback returns. Each lambda
 * holds its own copy of popupDel, which may be empty.
 */
#include "services/popups/TWRateMe.h"

#include "foundation/logging/EditorDebug.h"
#include "platform/core/StaticState.h"
#include "platform/device/UrlOpener.h"
#include "services/popups/TWMsgBox.h"

std::string TWRateMe::StorePackageId;

namespace {
const bool kRegistered = engine::StaticState::Register(&TWRateMe::Reset);
constexpr const char* kTitle = "Rate This App";
}  // namespace

void TWRateMe::Reset() {
  // The id must be configured again after a reset, or a yes only logs a warning.
  StorePackageId.clear();
}

void TWRateMe::ShowRateMePopup(RateMePopupClosed popupDel) {
  TWMsgBox::Show(kTitle, "Are you enjoying this app?", TWMsgBoxType::YES_NO,
                 [popupDel](TWMsgBoxResponse response) {
                   // On yes popupDel is handed on, not called, so that it does not run twice.
                   if (response == TWMsgBoxResponse::YES)
                     UserIsEnjoying(popupDel);
                   else if (popupDel)
                     popupDel();
                 });
}

void TWRateMe::UserIsEnjoying(RateMePopupClosed popupDel) {
  TWMsgBox::Show(
      kTitle, "Would you like to rate this app?", TWMsgBoxType::YES_NO,
      [popupDel](TWMsgBoxResponse response) {
        if (response == TWMsgBoxResponse::YES) {
          if (StorePackageId.empty())
            TWUtils::EditorDebug::LogWarning("TWRateMe: no store package id is configured");
          else
            engine::UrlOpener::Open("market://details?id=" + StorePackageId);
        }
        if (popupDel)
          popupDel();
      });
}
