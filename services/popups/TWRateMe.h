#pragma once
// The two-question rate-this-app flow on the message box: "are you enjoying it?", and
// only on yes, "would you like to rate it?", whose yes opens the app's store page.
// popupDel runs once when the flow ends, whatever was answered.

#include <functional>
#include <string>

class TWRateMe {
 public:
  using RateMePopupClosed = std::function<void()>;

  // The app's package id in the platform store (configuration).
  static std::string StorePackageId;

  static void ShowRateMePopup(RateMePopupClosed popupDel);
  static void UserIsEnjoying(RateMePopupClosed popupDel);

  static void Reset();
};
