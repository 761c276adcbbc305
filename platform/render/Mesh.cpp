/*
 * Keeps a mesh's vertices and triangle indices consistent: after either setter, each stored index
 * points at an existing vertex. Vertices must therefore be set before the triangles that use them,
 * as Box and Quad do. Accepted changes to either, and Clear, take a new version number. Bounds
 * follow the vertices by themselves, but normals and uv do not, so a caller that reshapes a mesh
 * has to renew those.
 */
#include "platform/render/Mesh.h"

#include <string>

#include "platform/core/Console.h"

namespace engine {

namespace {
bool IndicesFit(const std::vector<int>& triangles, std::size_t vertexCount) {
  // The sign is tested first because a negative int cast to size_t would turn into a huge value.
  // An empty triangle list fits any vertex count, even 0.
  for (int i : triangles)
    if (i < 0 || static_cast<std::size_t>(i) >= vertexCount)
      return false;
  return true;
}
}  // namespace

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  version_ = ++versions_;
  // Shrinking from 8 vertices to 4 while a triangle still uses index 6 drops the whole list, not
  // just that triangle. Growing or moving vertices keeps it.
  if (!IndicesFit(triangles_, vertices_.size())) {
    Console::Error("Mesh '" + name + "': fewer vertices than the triangles use; triangles cleared");
    triangles_.clear();
  }
  RecalculateBounds();
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
  if (triangles.size() % 3 != 0) {
    Console::Error("Mesh '" + name + "': " + std::to_string(triangles.size()) +
                   " triangle indices is not a multiple of three");
    return false;
  }
  if (!IndicesFit(triangles, vertices_.size())) {
    Console::Error("Mesh '" + name + "': a triangle index is outside the " +
                   std::to_string(vertices_.size()) + " vertices");
    return false;
  }
  // Reached only when both checks pass, so a refused list leaves the old triangles and version as
  // they were.
  triangles_ = std::move(triangles);
  version_ = ++versions_;
  return true;
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starts at the first vertex, not at default bounds, so a mesh far from the origin does not get
  // a box stretched towards it.
  Bounds b(vertices_[0], Vector3::zero());
  for (const Vector3& v : vertices_)
    b.Encapsulate(v);
  bounds_ = b;
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> sums(vertices_.size(), Vector3::zero());
  for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    const auto a = static_cast<std::size_t>(triangles_[i]);
    const auto b = static_cast<std::size_t>(triangles_[i + 1]);
    const auto c = static_cast<std::size_t>(triangles_[i + 2]);
    // The cross product's length is twice the area: larger faces weigh more.
    const Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    // Vertices shared between faces collect the sum of them all and end up with a blended, smooth
    // normal; for a hard edge the vertices have to be duplicated.
    sums[a] += face;
    sums[b] += face;
    sums[c] += face;
  }
  for (Vector3& n : sums)
    n = n.normalized();
  normals = std::move(sums);
}

void Mesh::Clear() {
  vertices_.clear();
  triangles_.clear();
  version_ = ++versions_;
  uv.clear();
  normals.clear();
  bounds_ = Bounds();
}

std::shared_ptr<Mesh> Mesh::Box(Vector3 size, std::string name) {
  auto mesh = std::make_shared<Mesh>(std::move(name));
  const Vector3 h = size * 0.5f;
  // The low four corners are the -z face and the next four repeat them at +z. Faces share these 8
  // corners, and no normals or uv are filled in.
  mesh->SetVertices({{-h.x, -h.y, -h.z},
                     {h.x, -h.y, -h.z},
                     {h.x, h.y, -h.z},
                     {-h.x, h.y, -h.z},
                     {-h.x, -h.y, h.z},
                     {h.x, -h.y, h.z},
                     {h.x, h.y, h.z},
                     {-h.x, h.y, h.z}});
  mesh->SetTriangles({0, 2, 1, 0, 3, 2,    // back
                      4, 5, 6, 4, 6, 7,    // front
                      0, 1, 5, 0, 5, 4,    // bottom
                      3, 7, 6, 3, 6, 2,    // top
                      0, 4, 7, 0, 7, 3,    // left
                      1, 2, 6, 1, 6, 5});  // right
  return mesh;
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float length, std::string name) {
  auto mesh = std::make_shared<Mesh>(std::move(name));
  const float w = width * 0.5f;
  const float l = length * 0.5f;
  mesh->SetVertices({{-w, 0, -l}, {w, 0, -l}, {w, 0, l}, {-w, 0, l}});
  // The winding makes the face point up: for a 1 by 1 quad the first triangle's edges are (1, 0,
  // 1) and (1, 0, 0), whose cross product is (0, 1, 0), matching the normals set below.
  mesh->SetTriangles({0, 2, 1, 0, 3, 2});
  mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  mesh->normals.assign(4, Vector3::up());
  return mesh;
}

}  // namespace engine
