#pragma once
// A pick-up lying on a cell: its pooled object and its kind. The cell releases it.

#include "foundation/pooling/PoolingManager.h"
#include "foundation/pooling/RecycledBlocks.h"
#include "shared/enums/PowerUpType.h"

class PowerUpObject : public RecycledAllocation<PowerUpObject> {
 public:
  PowerUpObject(PoolingManager::Handle m, PowerUpType t) : mesh(std::move(m)), type(t) {}

  PoolingManager::Handle mesh;  // none once released
  const PowerUpType type;

  // The object back to its pool; a second release does nothing.
  void Release() {
    PoolingManager::Recycle(mesh);
    mesh = nullptr;
  }
};
