/*
 * Keeps the pointer to the current editor host, sends nodes' selection requests to it, and turns
 * held keys into object movement. Selection changes are queued, while the query whether a node is
 * selected is answered at once. The movement functions keep no state and return a new position for
 * the caller to store.
 */
#include "editor/nodes/REBaseInstance.h"

#include "editor/kit/RESettings.h"
#include "editor/nodes/REEditorHost.h"
#include "platform/core/StaticState.h"

namespace DazIvoz {

namespace {

REEditorHost*& CurrentHost() {
  static REEditorHost* host = nullptr;
  return host;
}

// Exists for its initialiser, which registers the callback that clears the host pointer.
const bool kRegistered = engine::StaticState::Register([] { CurrentHost() = nullptr; });

}  // namespace

REEditorHost* REEditorHost::Current() {
  return CurrentHost();
}
void REEditorHost::SetCurrent(REEditorHost* host) {
  CurrentHost() = host;
}

void REBaseInstance::_OnClickedInHeirarchy() {
  QueueWhileAlive([this] {
    // Looked up when the queued work runs, not at the click, as the host may have gone in between.
    if (REEditorHost* host = REEditorHost::Current())
      host->SetSelectedHeirarchyObject(*this);
  });
}

void REBaseInstance::_RequestUnselect() {
  QueueWhileAlive([this] {
    if (REEditorHost* host = REEditorHost::Current())
      host->UnselectObjectIfSelected(*this);
  });
}

bool REBaseInstance::_IsSelectedInHierarchy() const {
  const REEditorHost* host = REEditorHost::Current();
  return host != nullptr && host->IsObjectSelected(*this);
}

// With a lane width of 1.5, x = 0.7 goes to 0, and 0 or -0.7 goes to -1.5.
float RELaneSnapLeft(float x) {
  return x <= 0.0f ? -RESettings::LaneWidth : 0.0f;
}
float RELaneSnapRight(float x) {
  return x >= 0.0f ? RESettings::LaneWidth : 0.0f;
}

engine::Vector3 REKeyMoveVector(const REKeys& keys, float dt) {
  // Opposite keys cancel out, and scaling by dt keeps the speed independent of the frame rate.
  engine::Vector3 move;
  if (keys.Held(REKey::W))
    move.z += RESettings::ObjectMoveSpeedZ * dt;
  if (keys.Held(REKey::S))
    move.z -= RESettings::ObjectMoveSpeedZ * dt;
  if (keys.Held(REKey::A))
    move.x -= RESettings::ObjectMoveSpeedX * dt;
  if (keys.Held(REKey::D) && !keys.CommandControlHeld())
    move.x += RESettings::ObjectMoveSpeedX * dt;
  if (keys.Held(REKey::R))
    move.y += RESettings::ObjectMoveSpeedY * dt;
  if (keys.Held(REKey::F))
    move.y -= RESettings::ObjectMoveSpeedY * dt;
  return move;
}

REObjectKeyMove REApplyObjectKeys(engine::Vector3 position, const REKeys& keys, float dt) {
  REObjectKeyMove move{position + REKeyMoveVector(keys, dt), false};
  move.DuplicateRequested = keys.Pressed(REKey::D) && keys.CommandControlHeld();
  // Snaps act on the already moved x. With both brackets pressed at x = 0, left gives -1.5 and
  // right brings it back to 0.
  if (keys.Pressed(REKey::LeftBracket))
    move.Position.x = RELaneSnapLeft(move.Position.x);
  if (keys.Pressed(REKey::RightBracket))
    move.Position.x = RELaneSnapRight(move.Position.x);
  return move;
}

}  // namespace DazIvoz
