#pragma once
// Screens ask for the banner through these components instead of showing or hiding
// it: each counts its one request while it is enabled, and the banner is up exactly
// while some screen asks for it and none forbids it.

#include "platform/ads/AdService.h"
#include "platform/core/Component.h"

class BannerController : public engine::Component {
 public:
  // Requests counted now; writing one applies both counts to the banner.
  static int ShowCount();
  static void ShowCount(int count);
  static int HideCount();
  static void HideCount(int count);
  static bool BannerShown();

  static void ResetCounts();

  bool set = false;  // this component's request is counted

 protected:
  virtual void Enable() { set = true; }
  virtual void Disable() { set = false; }
  void Awake() override { Enable(); }
  void OnEnable() override { Enable(); }
  void OnDisable() override { Disable(); }
};

// Asks for the banner at `position` while active; the last one enabled places it.
class ShowBannerWhenActive : public BannerController {
 public:
  engine::ads::AdPosition position = engine::ads::AdPosition::Bottom;

 protected:
  void Enable() override;
  void Disable() override;
};

// Keeps the banner away while active.
class BannerHider : public BannerController {
 protected:
  void Enable() override;
  void Disable() override;
};
