/*
 * Sends a row of pooled cars across a cell, over and over. OnConstruct creates them evenly
 * staggered, OnUpdate advances each car's Timer and has SetCarPosition turn it into a place, and
 * Release hands the cars back to the pool. The cell is held weakly, so once it is gone the cars
 * stop moving.
 */
#include "run/track/CarSceneryObjectManager.h"

#include "platform/core/Time.h"

void CarSceneryObjectManager::OnConstruct(int numCars, const std::shared_ptr<stCell>& cell) {
  CurrentCell = cell;
  if (!cell)
    return;
  float yaw = 0.0f;
  const bool northSouth =
      cell->CellDirection == enCellDir::North || cell->CellDirection == enCellDir::South;
  const bool eastWest =
      cell->CellDirection == enCellDir::East || cell->CellDirection == enCellDir::West;
  yaw = northSouth ? 270.0f : (eastWest ? 180.0f : 0.0f);
  m_CarMeshes.clear();
  for (int i = 0; i < numCars; ++i) {
    CarSceneryObject car;
    car.Mesh = PoolingManager::Create(CarTemplate, cell->CellPosition,
                                      engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    car.Speed = 0.3f;
    // Four cars start at 0, 0.25, 0.5 and 0.75 of the way.
    car.Timer = static_cast<float>(i) / static_cast<float>(numCars);
    m_CarMeshes.push_back(std::move(car));
  }
  OnUpdate();
}

void CarSceneryObjectManager::OnUpdate() {
  for (CarSceneryObject& car : m_CarMeshes) {
    car.Timer += engine::Time::deltaTime() * car.Speed;
    SetCarPosition(car);
    // At speed 0.3 a crossing takes about 3.3 s. The car is placed before the wrap, so it reaches
    // the far edge before it starts again.
    if (car.Timer >= 1.0f)
      car.Timer = 0.0f;
  }
}

void CarSceneryObjectManager::SetCarPosition(CarSceneryObject& car) {
  const std::shared_ptr<stCell> cell = CurrentCell.lock();
  if (!cell || !car.Mesh || car.Mesh->transform() == nullptr)
    return;
  engine::Vector3 p = cell->CellPosition;
  // Timer 0 gives minus half a cell length, 0.5 the centre.
  const float d = car.Timer * stCell::kLength - stCell::kLength / 2.0f;
  if (cell->CellDirection == enCellDir::North || cell->CellDirection == enCellDir::South)
    p.x += d;
  else if (cell->CellDirection == enCellDir::East || cell->CellDirection == enCellDir::West)
    p.z += d;
  car.Mesh->transform()->SetPosition(p);
}

void CarSceneryObjectManager::Release() {
  for (CarSceneryObject& car : m_CarMeshes)
    PoolingManager::Recycle(car.Mesh);
  m_CarMeshes.clear();
}
