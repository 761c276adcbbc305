#pragma once
// An object template named by resource path and held only while loaded, the common
// part of the theme's cell models and the registry's cars and wings.

#include <string>

#include "platform/templates/ObjectTemplate.h"

class TemplateAssetData {
 public:
  // `owner` prefixes the messages ("KVRCharacterAssetData").
  TemplateAssetData(std::string owner, std::string path)
      : Path(std::move(path)), owner_(std::move(owner)) {}

  std::string Path;

  // Loads the template at Path; on failure logs an error naming the path and
  // keeps none.
  void Load();
  bool IsLoaded() const { return m_ObjectData != nullptr; }
  // The loaded template; none, with an error naming the path, when none is held.
  const engine::ObjectTemplate* ObjectData() const;
  // Drops the template (copies made from it stay as they are).
  void Unload();

 private:
  std::string owner_;
  const engine::ObjectTemplate* m_ObjectData = nullptr;
};
