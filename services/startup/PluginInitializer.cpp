#include "services/startup/PluginInitializer.h"

#include "platform/core/Object.h"
#include "platform/prefs/PreferenceStore.h"
#include "services/ads/Ads.h"
#include "services/analytics/FireBaseController.h"
#include "services/houseads/TWHouseAdManager.h"

void PluginInitializer::Constructor() {
  engine::Object::DontDestroyOnLoad(&gameObject());
  LoadAllPlugins();
}

void PluginInitializer::LoadAllPlugins() {
  FireBaseController::Instance();
  Ads::OnLoad();
  TWHouseAdManager::Instance();
}

void PluginInitializer::OnApplicationPause(bool paused) {
  (void)paused;  // both ways: going away and coming back
  engine::PlayerPrefs::Save();
}

void PluginInitializer::OnApplicationQuit() {
  Singleton::OnApplicationQuit();
  engine::PlayerPrefs::Save();
}
