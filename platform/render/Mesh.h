#pragma once
// A mesh as state: vertices, triangles (three indices each, into the vertices),
// texture coordinates and normals, with the local bounds of its vertices. Meshes
// are shared by value through std::shared_ptr: a filter or collider holds one,
// and asking a filter for its own mesh copies it first.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math/Bounds.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"

namespace engine {

class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(std::string meshName) : name(std::move(meshName)) {}

  std::string name;

  const std::vector<Vector3>& vertices() const { return vertices_; }
  // Replaces the vertices and recalculates the bounds. Triangles that now point
  // past the end are dropped, with an error.
  void SetVertices(std::vector<Vector3> vertices);
  const std::vector<int>& triangles() const { return triangles_; }
  // Needs a multiple of three indices, each naming a vertex; anything else is
  // refused with an error and the triangles stay as they were.
  bool SetTriangles(std::vector<int> triangles);
  std::vector<Vector2> uv;
  std::vector<Vector3> normals;

  // Goes up with every change of the vertices or the triangles (not of the uv and normals
  // above, which are plain fields): what is worked out from those holds while it stays.
  std::uint64_t version() const { return version_; }

  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }
  const Bounds& bounds() const { return bounds_; }
  void RecalculateBounds();
  // One normal per vertex: the unit sum of the faces it belongs to, each weighted
  // by its area and facing along cross(b - a, c - a). A vertex in no triangle gets
  // the zero vector.
  void RecalculateNormals();
  void Clear();

  // A box of the given size centred on the origin: 8 corners, 12 triangles.
  static std::shared_ptr<Mesh> Box(Vector3 size, std::string name = "Box");
  // A flat rectangle in the x-z plane facing up, centred on the origin.
  static std::shared_ptr<Mesh> Quad(float width, float length, std::string name = "Quad");

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  Bounds bounds_;
  // From one process-wide count, so no two contents of any meshes share a version.
  std::uint64_t version_ = ++versions_;
  static inline std::uint64_t versions_ = 0;
};

}  // namespace engine
