/*
 * Names the service's object, keeps it across scene loads and logs that set-up ran.
 */
#include "services/houseads/TWHouseAdManager.h"

#include "foundation/logging/EditorDebug.h"

void TWHouseAdManager::Constructor() {
  gameObject().SetName("TWHouseAdManager");
  engine::Object::DontDestroyOnLoad(&gameObject());
  TWUtils::EditorDebug::Log(
      "TWHouseAdManager:/ Set up; the house-advert feed is not available in this build yet");
}
