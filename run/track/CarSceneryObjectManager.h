#pragma once
// Cars crossing a cell sideways. Nothing in the game starts them; a cell honours a
// manager it was given when it is released.

#include <memory>
#include <vector>

#include "foundation/pooling/PoolingManager.h"
#include "platform/core/Component.h"
#include "run/track/stCell.h"

class CarSceneryObject {
 public:
  PoolingManager::Handle Mesh;
  float Speed = 1.0f;
  float Timer = 0.0f;  // crossing progress, 0 to 1
};

class CarSceneryObjectManager : public engine::Component {
 public:
  const ObjectTemplate* CarTemplate = nullptr;  // scene data
  std::vector<CarSceneryObject> m_CarMeshes;
  CellHandle CurrentCell;

  void OnConstruct(int numCars, const std::shared_ptr<stCell>& cell);
  void OnUpdate();
  void SetCarPosition(CarSceneryObject& car);
  void Release();
};
