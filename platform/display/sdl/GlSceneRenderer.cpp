/*
 * Draws the scene's meshes with fixed-function OpenGL and one directional light. Draw refreshes
 * the cached list of renderers, turns the visible ones into items, sorts them by transparency and
 * material, and replays a display list for each, changing GL state only when the material changes.
 * Compile keeps one display list per mesh and rebuilds it when the contents change. DrawLines adds
 * world-space lines on top, tested against the depth Draw has left. These methods and the
 * destructor need the same GL context to be current.
 */
#include "platform/display/sdl/GlSceneRenderer.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <tuple>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/TreeWalk.h"
#include "platform/core/math/Mathf.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"

namespace engine::display {

namespace {

using Matrix = std::array<float, 16>;  // column-major, as GL reads it

// The product applies b first and then a, so a view goes on the left and a model on the right.
Matrix Multiply(const Matrix& a, const Matrix& b) {
  Matrix m{};
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      float s = 0.0f;
      for (int k = 0; k < 4; ++k)
        s += a[static_cast<std::size_t>(k * 4 + r)] * b[static_cast<std::size_t>(c * 4 + k)];
      m[static_cast<std::size_t>(c * 4 + r)] = s;
    }
  return m;
}

// Translation, rotation and scale in one, as the engine places objects.
Matrix Placement(Vector3 position, Quaternion rotation, Vector3 scale) {
  // The object's scaled and turned axes become the matrix's first three columns; with a scale of
  // (2, 1, 1) and no rotation the first column is (2, 0, 0).
  const Vector3 x = rotation * Vector3::right() * scale.x;
  const Vector3 y = rotation * Vector3::up() * scale.y;
  const Vector3 z = rotation * Vector3::forward() * scale.z;
  return {x.x, x.y, x.z, 0, y.x,        y.y,        y.z,        0,
          z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
}

// World to GL eye space. The engine looks along +z with x right and y up; GL
// looks along -z, so the camera's z is turned round at the end.
Matrix View(const Transform& camera) {
  const Quaternion inverse = Quaternion::Inverse(camera.rotation());
  const Vector3 x = inverse * Vector3::right();
  const Vector3 y = inverse * Vector3::up();
  const Vector3 z = inverse * Vector3::forward();
  const Vector3 t = inverse * (-camera.position());
  // The third entry of each column is negated, the translation's too, so a point 5 units ahead of
  // the camera ends up at z = -5.
  Matrix m = {x.x, x.y, -x.z, 0, y.x, y.y, -y.z, 0, z.x, z.y, -z.z, 0, t.x, t.y, -t.z, 1};
  return m;
}

// The field of view is vertical and the orthographic size is half the view's height; the width
// follows from the aspect. At 90 degrees and an aspect of 2, m[5] is 1 and m[0] is 0.5.
Matrix Projection(const Camera& camera, float aspect) {
  // The near plane stays above zero and the far plane beyond it, so the divisions by f - n and n -
  // f never meet zero.
  const float n = std::max(1e-4f, camera.nearClipPlane);
  const float f = std::max(n * 1.001f, camera.farClipPlane);
  Matrix m{};
  if (camera.orthographic) {
    const float h = camera.orthographicSize;
    const float w = h * aspect;
    m[0] = 1.0f / w;
    m[5] = 1.0f / h;
    m[10] = -2.0f / (f - n);
    m[14] = -(f + n) / (f - n);
    m[15] = 1.0f;
  } else {
    const float t =
        1.0f / std::tan(std::clamp(camera.fieldOfView, 1e-3f, 179.0f) * 0.5f * Mathf::Deg2Rad);
    m[0] = t / aspect;
    m[5] = t;
    m[10] = (f + n) / (n - f);
    // Puts the distance ahead of the camera into w, which the perspective division then uses.
    m[11] = -1.0f;
    m[14] = 2.0f * f * n / (n - f);
  }
  return m;
}

// Projection and view of the camera into GL; the view is returned for the models.
Matrix LoadCamera(const Camera& camera, int width, int height) {
  glMatrixMode(GL_PROJECTION);
  const Matrix projection =
      Projection(camera, static_cast<float>(width) / static_cast<float>(height));
  glLoadMatrixf(projection.data());
  glMatrixMode(GL_MODELVIEW);
  const Matrix view = View(camera.transform());
  glLoadMatrixf(view.data());
  return view;
}

// One object to draw this frame. meshRef keeps the mesh alive while the item exists; mesh is the
// same pointer in plain form, for sorting and comparing.
struct Item {
  const Mesh* mesh;
  std::shared_ptr<Mesh> meshRef;
  std::shared_ptr<Texture> texture;
  Color color;
  Vector2 textureOffset;
  Vector2 textureScale{1.0f, 1.0f};
  Matrix model;
  bool transparent = false;
  float depth = 0.0f;  // along the camera's view; transparent ones draw farthest first
};

// Kept from frame to frame, so a frame's list allocates nothing once it has grown.
std::vector<Item>& FrameItems() {
  // There is one list for all renderers, so its contents are good only within a single Draw, which
  // empties it at both ends.
  static std::vector<Item> items;
  return items;
}

// Whether the mesh's local box, placed by `model`, lies wholly outside the view of
// `clip` (projection times view): all eight corners beyond one of the six planes.
bool OutsideView(const Matrix& clip, const Matrix& model, const Bounds& local) {
  const Matrix m = Multiply(clip, model);
  const Vector3 lo = local.min();
  const Vector3 hi = local.max();
  // Bit p set: every corner so far lies beyond plane p (-x, +x, -y, +y, -z, +z).
  unsigned beyondAll = 0x3F;
  // The bits of i pick the corner: i = 5 is hi.x, lo.y, hi.z. Once no plane has all corners so far
  // beyond it, the rest need no look.
  for (int i = 0; i < 8 && beyondAll != 0; ++i) {
    const float p[3] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    float c[4];
    for (int r = 0; r < 4; ++r)
      c[r] = m[static_cast<std::size_t>(r)] * p[0] + m[static_cast<std::size_t>(4 + r)] * p[1] +
             m[static_cast<std::size_t>(8 + r)] * p[2] + m[static_cast<std::size_t>(12 + r)];
    // Comparing with w instead of dividing by it keeps the test right for corners behind the
    // camera, where w is negative.
    unsigned beyond = 0;
    beyond |= c[0] < -c[3] ? 0x01u : 0u;
    beyond |= c[0] > c[3] ? 0x02u : 0u;
    beyond |= c[1] < -c[3] ? 0x04u : 0u;
    beyond |= c[1] > c[3] ? 0x08u : 0u;
    beyond |= c[2] < -c[3] ? 0x10u : 0u;
    beyond |= c[2] > c[3] ? 0x20u : 0u;
    // Corners beyond different planes cancel out, so a box that may cross the view is kept. Some
    // boxes that pass just outside a corner of the view are kept too, which costs time but loses
    // nothing.
    beyondAll &= beyond;
  }
  return beyondAll != 0;
}

// Opaque items come before transparent ones, so the latter blend over a finished background.
// Opaque items with equal materials end up side by side, and within them equal meshes, which is
// what lets Draw skip state changes.
bool Before(const Item& a, const Item& b) {
  if (a.transparent != b.transparent)
    return b.transparent;
  if (a.transparent)
    return a.depth > b.depth;
  auto key = [](const Item& i) {
    return std::make_tuple(i.transparent, i.texture.get(), i.color.r, i.color.g, i.color.b,
                           i.color.a, i.textureOffset.x, i.textureOffset.y, i.textureScale.x,
                           i.textureScale.y, i.mesh);
  };
  return key(a) < key(b);
}

// Has to compare the same fields that Draw sets per material; a field missing here would let an
// item be drawn with its predecessor's state.
bool SameMaterial(const Item& a, const Item& b) {
  return a.transparent == b.transparent && a.texture == b.texture && a.color == b.color &&
         a.textureOffset.x == b.textureOffset.x && a.textureOffset.y == b.textureOffset.y &&
         a.textureScale.x == b.textureScale.x && a.textureScale.y == b.textureScale.y;
}

}  // namespace

GlSceneRenderer::~GlSceneRenderer() {
  for (auto& [mesh, compiled] : meshes_)
    glDeleteLists(compiled.list, 1);
}

unsigned GlSceneRenderer::Compile(const std::shared_ptr<Mesh>& mesh) {
  // The key is the mesh's address, which a new mesh can take over from a destroyed one; the source
  // check below tells the two apart.
  Compiled& c = meshes_[mesh.get()];
  // Contents, not identity: a mesh edited in place (a deforming vehicle) is compiled
  // again. Its vertices and triangles carry a version; its texture coordinates are a
  // plain field, so they are compared.
  if (c.list != 0 && c.version == mesh->version() && c.uv == mesh->uv && c.source.lock() == mesh)
    return c.list;
  // A rebuilt mesh keeps its list name, as glNewList replaces the old contents.
  if (c.list == 0)
    c.list = glGenLists(1);
  c.source = mesh;
  c.version = mesh->version();
  c.uv = mesh->uv;
  ++stats_.meshCompiles;

  const auto& v = mesh->vertices();
  const auto& t = mesh->triangles();
  // Texture coordinates are used only when there is exactly one per vertex; otherwise the index
  // could run past their end.
  const bool uv = mesh->uv.size() == v.size();
  // GL_COMPILE records without drawing; Draw calls the list afterwards.
  glNewList(c.list, GL_COMPILE);
  glBegin(GL_TRIANGLES);
  // Leftover indices that do not make a full triangle are ignored.
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
    const Vector3 a = v[static_cast<std::size_t>(t[i])];
    const Vector3 b = v[static_cast<std::size_t>(t[i + 1])];
    const Vector3 d = v[static_cast<std::size_t>(t[i + 2])];
    // One normal per triangle, from its own edges, gives each face a single even shade.
    const Vector3 n = Vector3::Cross(b - a, d - a).normalized();
    glNormal3f(n.x, n.y, n.z);
    for (std::size_t k = 0; k < 3; ++k) {
      const auto index = static_cast<std::size_t>(t[i + k]);
      if (uv)
        glTexCoord2f(mesh->uv[index].x, mesh->uv[index].y);
      glVertex3f(v[index].x, v[index].y, v[index].z);
    }
  }
  glEnd();
  glEndList();
  return c.list;
}

// Walks the components again only when TreeWalk::Changes() has moved since the last walk. The flag
// makes the first call walk whatever the counter says.
void GlSceneRenderer::KeepDrawables() {
  if (drawablesKept_ && drawablesAt_ == TreeWalk::Changes())
    return;
  drawables_.clear();
  Object::VisitComponents(false, [&](Component& component) {
    auto* renderer = dynamic_cast<Renderer*>(&component);
    if (renderer == nullptr)
      return true;
    Drawable d;
    d.renderer = renderer;
    // The casts and the filter lookup are done once here, so that frames without changes do not
    // repeat them.
    d.skinned = dynamic_cast<SkinnedMeshRenderer*>(renderer);
    if (d.skinned == nullptr && dynamic_cast<MeshRenderer*>(renderer) != nullptr)
      d.filter = renderer->GetComponent<MeshFilter>();
    drawables_.push_back(d);
    return true;
  });
  drawablesKept_ = true;
  drawablesAt_ = TreeWalk::Changes();
}

void GlSceneRenderer::Draw(const Camera& camera, int width, int height) {
  // Reset before the early return, so a window without area reports zeros rather than the previous
  // frame's numbers.
  stats_ = {};
  if (width <= 0 || height <= 0)
    return;

  KeepDrawables();
  std::vector<Item>& items = FrameItems();
  items.clear();
  const Vector3 eye = camera.transform().position();
  const Vector3 forward = camera.transform().forward();
  const Matrix projection =
      Projection(camera, static_cast<float>(width) / static_cast<float>(height));
  const Matrix clip = Multiply(projection, View(camera.transform()));
  for (const Drawable& d : drawables_) {
    // The list outlives the frame, so whether a renderer still exists and is enabled is asked
    // again each time.
    Renderer* renderer = d.renderer.Get();
    if (renderer == nullptr || !renderer->isActiveAndEnabled())
      continue;
    // Each layer is one bit of the mask: layer 3 is tested with 8.
    if ((camera.cullingMask & (1 << renderer->gameObject().layer())) == 0)
      continue;
    std::shared_ptr<Mesh> mesh;
    if (SkinnedMeshRenderer* skinned = d.skinned.Get())
      mesh = skinned->sharedMesh;
    else if (MeshFilter* filter = d.filter.Get())
      mesh = filter->sharedMesh();
    if (!mesh || mesh->triangleCount() == 0)
      continue;
    Item item;
    item.mesh = mesh.get();
    item.meshRef = std::move(mesh);
    // Light grey stands in when there is no material or it has no colour property.
    item.color = Color{0.8f, 0.8f, 0.8f, 1.0f};
    if (auto material = renderer->sharedMaterial()) {
      if (material->HasProperty(Material::kColor))
        item.color = material->color();
      item.texture = material->mainTexture();
      item.textureOffset = material->mainTextureOffset();
      item.textureScale = material->GetTextureScale(Material::kMainTexture);
    }
    // Fully see-through items are dropped; any alpha between 0 and 1 sends the item to the sorted
    // transparent pass.
    if (item.color.a <= 0.0f)
      continue;
    item.transparent = item.color.a < 1.0f;
    const Transform& t = renderer->transform();
    const Vector3 position = t.position();
    item.model = Placement(position, t.rotation(), t.lossyScale());
    if (OutsideView(clip, item.model, item.mesh->bounds())) {
      ++stats_.culled;
      continue;
    }
    // Measured at the object's origin along the view direction, not in a straight line: 10 ahead
    // and 5 to the side is a depth of 10.
    item.depth = Vector3::Dot(position - eye, forward);
    items.push_back(std::move(item));
  }
  // Stable, so items that compare equal keep their listing order from frame to frame and do not
  // flicker.
  std::stable_sort(items.begin(), items.end(), Before);

  const Matrix view = LoadCamera(camera, width, height);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  // Winding still matters with culling off: two-sided lighting uses it to decide which side gets
  // the reversed normal.
  glFrontFace(GL_CW);  // the engine's front faces turn clockwise as seen
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  // The model matrices carry scale, which would otherwise change the normals' length and with it
  // the brightness.
  glEnable(GL_NORMALIZE);
  glShadeModel(GL_FLAT);
  const Vector3 l = kTowardsLight.normalized();
  // A w of 0 makes this a direction rather than a place, so the light falls the same way
  // everywhere.
  const float position[4] = {l.x, l.y, l.z, 0.0f};
  const float none[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  const float diffuse[4] = {kDiffuse, kDiffuse, kDiffuse, 1.0f};
  const float ambient[4] = {kAmbient, kAmbient, kAmbient, 1.0f};
  glLightfv(GL_LIGHT0, GL_POSITION, position);  // in world space: the view is loaded
  glLightfv(GL_LIGHT0, GL_AMBIENT, none);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  glLightfv(GL_LIGHT0, GL_SPECULAR, none);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
  glEnable(GL_COLOR_MATERIAL);
  // Lets glColor4f below set the lit colour; without it lighting would ignore the item's colour.
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  const Item* material = nullptr;
  const Mesh* mesh = nullptr;
  unsigned list = 0;
  for (const Item& item : items) {
    if (material == nullptr || !SameMaterial(*material, item)) {
      material = &item;
      // Makes the first item of each material look up its list again and count as a new mesh
      // group, even if the mesh is the same.
      mesh = nullptr;
      ++stats_.materialGroups;
      // Transparent items leave the depth alone, so they do not hide others drawn after them.
      glDepthMask(item.transparent ? GL_FALSE : GL_TRUE);
      const unsigned texture = textures_.Get(item.texture);
      if (texture != 0) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture);
      } else {
        glDisable(GL_TEXTURE_2D);
      }
      // GL applies the scale first and then the offset: u = 0.5 with scale 2 and offset 0.25 reads
      // at 1.25.
      glMatrixMode(GL_TEXTURE);
      glLoadIdentity();
      glTranslatef(item.textureOffset.x, item.textureOffset.y, 0.0f);
      glScalef(item.textureScale.x, item.textureScale.y, 1.0f);
      // The glLoadMatrixf below acts on the current matrix mode, so it must be the modelview
      // again.
      glMatrixMode(GL_MODELVIEW);
      glColor4f(item.color.r, item.color.g, item.color.b, item.color.a);
    }
    if (item.mesh != mesh) {
      mesh = item.mesh;
      list = Compile(item.meshRef);
      ++stats_.meshGroups;
    }
    const Matrix modelView = Multiply(view, item.model);
    glLoadMatrixf(modelView.data());
    glCallList(list);
    ++stats_.objects;
    stats_.triangles += item.mesh->triangleCount();
  }

  // The depth mask also governs clearing: left off after a transparent item, it would keep the
  // next depth clear from working.
  glDepthMask(GL_TRUE);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_DEPTH_TEST);
  items.clear();  // the room stays; the meshes and textures are not held past the frame

  // Meshes nobody holds any more go.
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // Works only after items.clear() above, since the items' own references would keep a mesh from
    // counting as expired.
    if (it->second.source.expired()) {
      glDeleteLists(it->second.list, 1);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

// Loads the camera again because Draw leaves the last object's matrix in place, while the lines
// are given in world space.
void GlSceneRenderer::DrawLines(const Camera& camera, int width, int height,
                                const std::vector<GizmoLine>& lines) {
  if (lines.empty() || width <= 0 || height <= 0)
    return;
  LoadCamera(camera, width, height);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Lines are hidden by nearer surfaces but leave no depth themselves, so they cannot cover what
  // is drawn later.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBegin(GL_LINES);
  for (const GizmoLine& line : lines) {
    glColor4f(line.color.r, line.color.g, line.color.b, line.color.a);
    glVertex3f(line.from.x, line.from.y, line.from.z);
    glVertex3f(line.to.x, line.to.y, line.to.z);
  }
  glEnd();
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace engine::display
