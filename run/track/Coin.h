#pragma once
// A coin of the track: a pooled object the coin manager hands out and takes back.
// A free coin is parked far below the track rather than switched off.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"
#include "shared/enums/CoinEnums.h"

class Coin : public engine::Component {
 public:
  static constexpr engine::Vector3 kParked{0.0f, -10000.0f, 0.0f};
  static constexpr engine::Vector3 kOutOfReach{0.0f, 100000.0f, 0.0f};

  engine::Quaternion rotationOffsetQuaternion = engine::Quaternion::identity();
  float rotationOffset = 1.0f;
  float rotationOffsetMult = 20.0f;
  engine::Vector3 startPos;  // with a parent, the offset from it
  engine::Transform* m_ObjectTransform = nullptr;
  engine::Vector3 Position;
  bool Magnetised = false;
  bool IsActive = false;
  int MonetaryValue = 1;
  bool FromCurve = false;
  engine::Handle<engine::GameObject> parentObject;

  // On the track at pos (an offset from the parent when there is one), with a spin
  // phase of 20 degrees per rotOff. A position that is not a number goes out of reach.
  void Activate(engine::Vector3 pos, engine::GameObject* parent, float rotOff);
  void UpdateCoin(float dt, engine::Quaternion spin, float rotation = 0.0f);
  void UpdatePosition(engine::Vector3 p) { Position = p; }
  void Deactivate(CoinDestroyReason reason);
  void Deactivate();
  void Reset();

 protected:
  void Awake() override { m_ObjectTransform = &transform(); }
};
