#pragma once
// A scene component that names an object template by resource path and loads it
// on first use. Nothing in the game uses it yet.

#include <string>

#include "platform/core/Component.h"
#include "platform/templates/ObjectTemplate.h"

class TWSmartPrefab : public engine::Component {
 public:
  std::string prefabName;
  const engine::ObjectTemplate* prefabObject = nullptr;

  // The template, loaded when none is held.
  const engine::ObjectTemplate* GetPrefab();
  // Nothing for an empty name; otherwise the template at the path, when found.
  void Load();
  // Forgets the template; the template itself stays loaded.
  void Unload() { prefabObject = nullptr; }
};
