#pragma once
// The game scene's start-up component: starts the platform services once (each
// one's set-up runs once per process, whoever reaches it first) and makes the
// preference store durable whenever the app goes to the background, comes back or
// quits, so a profile survives the app being killed in the background.

#include "foundation/services/Singleton.h"

class PluginInitializer : public Singleton<PluginInitializer> {
 public:
  // The analytics facade, the consent state, the advert facade, the house-advert
  // manager and the notifications, in that order.
  void LoadAllPlugins();

 protected:
  void Constructor() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};
