/*
 * Marks its object to outlive scene loads, then reaches for the services one after another;
 * afterwards it only reacts to pause and quit, each ending in a preference save.
 */
#include "menuservices/startup/PluginInitializer.h"

#include "menuservices/ads/Ads.h"
#include "menuservices/consent/AdMobConsent.h"
#include "menuservices/houseads/TWHouseAdManager.h"
#include "menuservices/notifications/NotificationsManager.h"
#include "platform/core/Object.h"
#include "platform/prefs/PreferenceStore.h"
#include "services/analytics/FireBaseController.h"

void PluginInitializer::Constructor() {
  engine::Object::DontDestroyOnLoad(&gameObject());
  LoadAllPlugins();
}

void PluginInitializer::LoadAllPlugins() {
  // The returned instances are dropped; the calls are made only to bring the services up.
  FireBaseController::Instance();
  AdMobConsent::OnLoad();
  Ads::OnLoad();
  TWHouseAdManager::Instance();
  NotificationsManager::Instance();
}

void PluginInitializer::OnApplicationPause(bool paused) {
  (void)paused;  // both ways: going away and coming back
  engine::PlayerPrefs::Save();
}

void PluginInitializer::OnApplicationQuit() {
  // The base handler goes first and the save last, so preferences changed by then are still
  // written.
  Singleton::OnApplicationQuit();
  engine::PlayerPrefs::Save();
}
