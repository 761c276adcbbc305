#pragma once
// Draws the 3D view: every active object with an enabled mesh renderer (the
// mesh of its MeshFilter) or skinned mesh renderer (its own mesh), in its
// first material's colour and main texture, lit by one directional light, seen
// through a camera (perspective or orthographic, its culling mask honoured).
//
// What it draws is kept from frame to frame (walked out again only when the scenes'
// tree has changed), and what lies wholly outside the camera's view is left out before
// anything goes to the GL. Draw calls are grouped by material (texture and colour) and
// then by mesh: each mesh is compiled once into the GL (again when its contents change:
// a new version, or other texture coordinates) and each group sets its material once. Transparent
// colours draw after the opaque ones, farthest first, without hiding what lies behind them. Faces
// are lit as flat facets, from both sides, so a mesh with any winding reads clearly.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/math/Vector3.h"
#include "platform/display/sdl/GlTextures.h"
#include "platform/render/Camera.h"
#include "platform/render/Gizmos.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"

namespace engine::display {

struct SceneStats {
  int objects = 0;         // objects drawn
  int culled = 0;          // objects outside the view, not drawn
  int materialGroups = 0;  // material changes
  int meshGroups = 0;      // (material, mesh) groups
  int meshCompiles = 0;    // meshes handed to the GL this frame
  int triangles = 0;       // triangles drawn
};

class GlSceneRenderer {
 public:
  // Towards the light: high, from behind the viewer's left shoulder.
  static constexpr Vector3 kTowardsLight{-0.3f, 0.9f, -0.45f};
  // A lit colour is the material colour times ambient + diffuse * cos(angle),
  // never brighter than the material itself.
  static constexpr float kAmbient = 0.45f;
  static constexpr float kDiffuse = 0.55f;

  explicit GlSceneRenderer(GlTextures& textures) : textures_(textures) {}
  ~GlSceneRenderer();
  GlSceneRenderer(const GlSceneRenderer&) = delete;
  GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

  // Into the current viewport, of that size in pixels.
  void Draw(const Camera& camera, int width, int height);
  // Lines in their colours over what Draw left: hidden behind nearer surfaces, writing
  // no depth, blended by their alpha.
  void DrawLines(const Camera& camera, int width, int height, const std::vector<GizmoLine>& lines);
  const SceneStats& stats() const { return stats_; }

 private:
  struct Compiled {
    std::weak_ptr<Mesh> source;
    unsigned list = 0;
    std::uint64_t version = 0;
    std::vector<Vector2> uv;  // plain fields of the mesh, compared as they stand
  };
  unsigned Compile(const std::shared_ptr<Mesh>& mesh);
  // The renderers of objects active in the loaded scenes, in scene order, with the mesh
  // filter each draws from; walked out again only after the tree changed.
  struct Drawable {
    Handle<Renderer> renderer;
    Handle<SkinnedMeshRenderer> skinned;
    Handle<MeshFilter> filter;
  };
  void KeepDrawables();

  GlTextures& textures_;
  std::map<const Mesh*, Compiled> meshes_;
  std::vector<Drawable> drawables_;
  std::uint64_t drawablesAt_ = 0;
  bool drawablesKept_ = false;
  SceneStats stats_;
};

}  // namespace engine::display
