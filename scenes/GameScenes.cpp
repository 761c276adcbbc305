/*
 * Hands the scene manager each scene name with its builder's address; no builder is called in this
 * function itself.
 */
#include "scenes/GameScenes.h"

#include "platform/core/SceneManager.h"

namespace scenes {

void RegisterGameScenes() {
  engine::SceneManager::RegisterScene(kBoot, &BuildBoot);
  engine::SceneManager::RegisterScene(kWebBoot, &BuildWebBoot);
  engine::SceneManager::RegisterScene(kMain, &BuildMain);
  engine::SceneManager::RegisterScene(kDemo, &BuildDemo);
  engine::SceneManager::RegisterScene(kEditor, &BuildEditor);
}

}  // namespace scenes
