/*
 * Places, spins and parks a single coin. Position is the value that counts: each update writes it
 * to the transform, so code that moves a coin must change Position too.
 */
#include "run/track/Coin.h"

#include <cmath>

void Coin::Activate(engine::Vector3 pos, engine::GameObject* parent, float rotOff) {
  Magnetised = false;
  if (!std::isfinite(pos.x) || !std::isfinite(pos.y) || !std::isfinite(pos.z))
    pos = kOutOfReach;
  parentObject = parent;
  Position = startPos = pos;
  IsActive = true;
  // With the default multiplier a rotOff of 3 turns the coin 60 degrees ahead of the shared spin.
  rotationOffset = rotationOffsetMult * rotOff;
  rotationOffsetQuaternion = engine::Quaternion::AngleAxis(rotationOffset, engine::Vector3::up());
  if (parent != nullptr)
    Position = parent->transform().position() + startPos;
  transform().SetPosition(Position);
}

void Coin::UpdateCoin(float /*dt*/, engine::Quaternion spin, float /*rotation*/) {
  transform().SetRotation(spin * rotationOffsetQuaternion);
  // A magnetised coin stops following its parent, which leaves Position to whoever is pulling it.
  if (engine::GameObject* parent = parentObject.Get(); parent != nullptr && !Magnetised)
    Position = parent->transform().position() + startPos;
  transform().SetPosition(Position);
}

void Coin::Deactivate(CoinDestroyReason /*reason*/) {
  Reset();
}

void Coin::Deactivate() {
  Reset();
}

void Coin::Reset() {
  Magnetised = false;
  IsActive = false;
  Position = kParked;
  transform().SetPosition(Position);
}
