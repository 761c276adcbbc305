/*
 * Records coloured lines and spheres into one shared state, which others read back through Lines
 * and Spheres. DrawScene and DrawPostRender each clear that state and then let their own kind of
 * drawer fill it, so a reader must take the result of one pass before the other starts. The
 * current colour is part of the state and is stamped on each shape as it is recorded; a later
 * SetColor leaves earlier shapes alone.
 */
#include "platform/render/Gizmos.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/StaticState.h"

namespace engine {

namespace {
struct State {
  Color color = Color::White();
  std::vector<GizmoLine> lines;
  std::vector<GizmoSphere> spheres;
};
State& S() {
  static State s;
  return s;
}
const bool kRegistered = StaticState::Register(&Gizmos::Clear);

std::vector<PostRenderDrawer*>& PostRenderDrawers() {
  static std::vector<PostRenderDrawer*> drawers;
  return drawers;
}
}  // namespace

PostRenderDrawer::PostRenderDrawer() {
  PostRenderDrawers().push_back(this);
}

PostRenderDrawer::~PostRenderDrawer() {
  // Also what lets DrawPostRender notice a drawer destroyed in the middle of its pass.
  std::erase(PostRenderDrawers(), this);
}

Color Gizmos::color() {
  return S().color;
}

void Gizmos::SetColor(Color c) {
  (void)kRegistered;
  S().color = c;
}

void Gizmos::DrawLine(Vector3 from, Vector3 to) {
  S().lines.push_back({from, to, S().color});
}

void Gizmos::DrawWireCube(Vector3 center, Vector3 size) {
  // Bits 0, 1 and 2 of a corner's number pick the positive side on x, y and z: corner 5 is +x, -y,
  // +z. An edge is drawn only from the end whose bit is clear, so corner 0 draws to 1, 2 and 4,
  // and the 12 edges come out once each.
  const Vector3 h = size * 0.5f;
  auto corner = [&](int i) {
    return center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
  };
  // Corners i and j share an edge when they differ in exactly one axis bit.
  for (int i = 0; i < 8; ++i)
    for (int bit = 1; bit < 8; bit <<= 1)
      if ((i & bit) == 0)
        DrawLine(corner(i), corner(i | bit));
}

void Gizmos::DrawSphere(Vector3 center, float radius) {
  S().spheres.push_back({center, radius, S().color, false});
}

void Gizmos::DrawWireSphere(Vector3 center, float radius) {
  S().spheres.push_back({center, radius, S().color, true});
}

const std::vector<GizmoLine>& Gizmos::Lines() {
  return S().lines;
}

const std::vector<GizmoSphere>& Gizmos::Spheres() {
  return S().spheres;
}

void Gizmos::Clear() {
  S() = State();
}

void Gizmos::DrawScene() {
  Clear();
  // Gathered first and called by handle: a drawer may destroy objects.
  std::vector<Handle<Component>> drawers;
  Object::VisitComponents(false, [&](Component& c) {
    if (dynamic_cast<GizmoDrawer*>(&c) != nullptr)
      drawers.emplace_back(&c);
    return true;
  });
  for (auto& h : drawers)
    if (auto* d = dynamic_cast<GizmoDrawer*>(h.Get()))
      d->OnDrawGizmos();
}

void Gizmos::DrawPostRender() {
  Clear();
  // A copy, each checked again before it draws: a drawer may destroy another.
  const std::vector<PostRenderDrawer*> drawers = PostRenderDrawers();
  for (PostRenderDrawer* drawer : drawers) {
    // The copied pointer may dangle, so it is only compared by address until it is found in the
    // live list; the cast below would already read the object.
    if (std::find(PostRenderDrawers().begin(), PostRenderDrawers().end(), drawer) ==
        PostRenderDrawers().end())
      continue;
    // A drawer that is not also a Component has no active state to ask, and is skipped.
    const auto* component = dynamic_cast<const Component*>(drawer);
    if (component != nullptr && component->isActiveAndEnabled())
      drawer->OnPostRender();
  }
}

}  // namespace engine
