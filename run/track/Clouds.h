#pragma once
// The scene's cloud spawner: clouds over a three by two grid of slots above a cell.

#include <vector>

#include "foundation/pooling/PoolingManager.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/math/Quaternion.h"

class Clouds : public engine::Component {
 public:
  static Clouds* m_Instance() { return s_Instance.Get(); }

  std::vector<const ObjectTemplate*> CloudObjects;  // scene data

  // A pooled cloud over the slot (columns x -17.5, 0, +17.5; rows z -17.5, 0, in
  // world axes), jittered; none without a spawner or without cloud templates.
  static PoolingManager::Handle SpawnCloud(engine::Vector3 position, engine::Quaternion rotation,
                                           int posInGrid);
  static void ForgetInstance() { s_Instance.Reset(); }

 protected:
  void Awake() override { s_Instance = this; }
  void OnDestroy() override {
    if (s_Instance.Get() == this)
      s_Instance.Reset();
  }

 private:
  static engine::Handle<Clouds> s_Instance;
};
