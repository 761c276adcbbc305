/*
 * Looks a template up by name and keeps the pointer; a failed lookup stores nothing, so the next
 * GetPrefab tries again.
 */
#include "foundation/assets/TWSmartPrefab.h"

#include "platform/templates/TemplateStore.h"

const engine::ObjectTemplate* TWSmartPrefab::GetPrefab() {
  if (prefabObject == nullptr)
    Load();
  return prefabObject;
}

void TWSmartPrefab::Load() {
  if (prefabName.empty())
    return;
  if (const engine::ObjectTemplate* found = engine::TemplateStore::Load(prefabName))
    prefabObject = found;
}
