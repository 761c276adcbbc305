/*
 * Starts the plugin services once and writes the preferences to storage when the application
 * pauses or quits.
 */
#include "services/startup/PluginInitializer.h"

#include "platform/core/Object.h"
#include "platform/prefs/PreferenceStore.h"
#include "services/ads/Ads.h"
#include "services/analytics/FireBaseController.h"
#include "services/consent/AdMobConsent.h"
#include "services/houseads/TWHouseAdManager.h"
#include "services/notifications/NotificationsManager.h"

void PluginInitializer::Constructor() {
  // Keeps this object across scene loads, so it is still there for the later pause and quit calls.
  engine::Object::DontDestroyOnLoad(&gameObject());
  LoadAllPlugins();
}

void PluginInitializer::LoadAllPlugins() {
  FireBaseController::Instance();
  // Consent is loaded ahead of the ads.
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
  Singleton::OnApplicationQuit();
  // Saved last, so anything the base handler writes to the preferences is included.
  engine::PlayerPrefs::Save();
}
