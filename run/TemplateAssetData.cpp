/*
 * Borrows a template pointer from the store between Load and Unload, with null meaning none is
 * held.
 */
#include "run/TemplateAssetData.h"

#include "platform/core/Console.h"
#include "platform/templates/TemplateStore.h"

void TemplateAssetData::Load() {
  m_ObjectData = engine::TemplateStore::Load(Path);
  if (m_ObjectData == nullptr)
    engine::Console::Error(owner_ + ": could not load the object template at " + Path);
}

const engine::ObjectTemplate* TemplateAssetData::ObjectData() const {
  if (m_ObjectData == nullptr)
    engine::Console::Error(owner_ + ": the object template at " + Path + " is not loaded");
  return m_ObjectData;
}

void TemplateAssetData::Unload() {
  // Without this test a repeated Unload would ask the store to drop the path again.
  if (m_ObjectData == nullptr)
    return;
  m_ObjectData = nullptr;
  engine::TemplateStore::Unload(Path);
}
