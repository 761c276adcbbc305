#pragma once
// Editor drawing: lines and spheres recorded with their colours, for the
// level designer's view (and for tests to read). Components that draw implement
// GizmoDrawer; the editor calls Gizmos::DrawScene once per frame it shows.
// Components that draw over the rendered view itself (the level editor's grid and
// bounds) implement PostRenderDrawer: the window calls Gizmos::DrawPostRender after
// the camera has rendered and draws the recorded lines over the 3D view; headless,
// tests call it and read the lines.

#include <vector>

#include "platform/core/math/Vector3.h"
#include "platform/graphics/Color.h"

namespace engine {

class GizmoDrawer {
 public:
  virtual ~GizmoDrawer() = default;
  virtual void OnDrawGizmos() = 0;
};

// Drawers are known from their creation, so the window asks them every frame without
// walking the scenes.
class PostRenderDrawer {
 public:
  PostRenderDrawer();
  virtual ~PostRenderDrawer();
  PostRenderDrawer(const PostRenderDrawer&) = delete;
  PostRenderDrawer& operator=(const PostRenderDrawer&) = delete;
  virtual void OnPostRender() = 0;
};

struct GizmoLine {
  Vector3 from;
  Vector3 to;
  Color color;
};

struct GizmoSphere {
  Vector3 center;
  float radius = 0.0f;
  Color color;
  bool wire = false;
};

class Gizmos {
 public:
  static Color color();
  static void SetColor(Color c);

  static void DrawLine(Vector3 from, Vector3 to);
  // The twelve edges of the axis-aligned box.
  static void DrawWireCube(Vector3 center, Vector3 size);
  static void DrawSphere(Vector3 center, float radius);
  static void DrawWireSphere(Vector3 center, float radius);

  static const std::vector<GizmoLine>& Lines();
  static const std::vector<GizmoSphere>& Spheres();
  // Forgets what was drawn; the colour goes back to white.
  static void Clear();

  // Clears, then asks every drawer on an active object, scene order, to draw.
  static void DrawScene();
  // Clears, then asks every post-render drawer that is an enabled component on an active
  // object, in the order they were made.
  static void DrawPostRender();
};

}  // namespace engine
