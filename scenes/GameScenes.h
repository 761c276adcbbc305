#pragma once
// The game's scenes by name, each built by code (one builder per scene, in the
// file named after it) and registered with the scene manager.
//
//   "Boot"      the loading scene the game starts in: LoadGame and its bar
//   "WebBoot"   the web build's loading scene: LoadWebGame and its visuals
//   "main"      the game scene (menus, run, services)
//   "Demo"      the scene the web build loads
//   "Editor"    the level editor (a test run's Shift+P comes back to it)

#include "platform/core/Scene.h"

namespace scenes {

inline constexpr const char* kBoot = "Boot";
inline constexpr const char* kWebBoot = "WebBoot";
inline constexpr const char* kMain = "main";
inline constexpr const char* kDemo = "Demo";
inline constexpr const char* kEditor = "Editor";

void BuildBoot(engine::Scene& scene);
void BuildWebBoot(engine::Scene& scene);
void BuildMain(engine::Scene& scene);
void BuildDemo(engine::Scene& scene);
void BuildEditor(engine::Scene& scene);

// Registers every builder above under its name with the current engine.
void RegisterGameScenes();

}  // namespace scenes
