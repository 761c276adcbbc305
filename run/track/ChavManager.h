/*
 * Declares a pedestrian component and a manager component that works on lists of them. A
 * pedestrian holds its own walking direction, smash state and pooled shadow, with separate update
 * methods for walking, for the smashed size and for the smashed position. The manager keeps raw
 * pointers in two lists, one of them for inactive pedestrians, and takes a cell, with or without a
 * template index, to add one.
 */
#pragma once
// Walking pedestrians the car could knock over. Nothing in the game adds, steps or
// removes them; the classes are kept as they were built.

#include <vector>

#include "foundation/pooling/PoolingManager.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/math/Vector3.h"
#include "platform/render/Renderer.h"
#include "shared/enums/CellEnums.h"

class stCell;

class Chav : public engine::Component {
 public:
  static constexpr float Speed = 1.0f;
  static constexpr float SmashSpeed = 7.0f;
  static constexpr float InitialSmashYSpeed = 2.0f;
  static constexpr float SmashYGravity = 2.0f;

  bool ChavActive = false;
  float m_SmashTime = 0.0f;
  float m_SmashScale = 1.0f;
  engine::Vector3 m_CurrentScale;
  int index = 0;
  float SmashYSpeed = 0.0f;
  enCellDir Direction = enCellDir::North;
  bool Smashed = false;
  bool AttackAnimationApplied = false;
  float RandomSmashDirection = 0.0f;
  const ObjectTemplate* ShadowTemplate = nullptr;
  PoolingManager::Handle m_ShadowObject;
  // A raw pointer, unlike the renderer handle below, so it cannot tell by itself whether the
  // shadow's transform still exists.
  engine::Transform* m_ShadowTransform = nullptr;
  engine::Handle<engine::SkinnedMeshRenderer> m_Renderer;

  engine::Vector3 Position() const { return _Position; }
  void SetPosition(engine::Vector3 p);

  void OnStart(engine::Vector3 position, enCellDir dir, int templateIndex);
  // Deliberately empty body: calling it moves nothing, so walking and smashing advance through the
  // three Update methods below.
  void OnUpdate(float /*dt*/) {}
  void UpdateWalkingPosition(float dt);
  void UpdateSmashedSize(float dt);
  void UpdateSmashedPosition(float dt);
  void SetInactiveAfterSmash();
  void SetObjectActive();
  void SetObjectInactive();
  void SetShadowAtChavPosition();
  void SetShadowOffscreen();

 protected:
  void Awake() override;

 private:
  engine::Vector3 _Position;
};

class ChavManager : public engine::Component {
 public:
  // The vector holds plain pointers, so clearing it frees no template.
  std::vector<const ObjectTemplate*> ChavTemplates;  // scene data
  const ObjectTemplate* ShadowTemplate = nullptr;
  std::vector<Chav*> Chavs;
  std::vector<Chav*> InactiveChavs;
  float dt = 0.0f;

  void AddChav(const stCell& cell);
  void AddChav(const stCell& cell, int templateIndex);
  Chav* InstantiateNewChav(int templateIndex);
  void DestroyAll();
  void OnUpdate();
  void UpdateChav(int i);

 private:
  Chav* Take();
};
