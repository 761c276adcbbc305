/*
 * Turns a JSON description into a mesh. BuildTemplateMesh picks a builder by the "shape" name, and
 * shapes made from vertex and index lists go through FromLists, which has the indices checked and
 * the normals worked out. Problems are gathered in the caller's error string, and text found there
 * once the shape is built makes the result null. Offset and name come last, whatever the shape.
 */
#include "platform/templates/TemplateMeshes.h"

#include <algorithm>
#include <vector>

#include "platform/templates/TemplateValues.h"

namespace engine {

namespace {

using nlohmann::json;

// The vertices are read-only from outside, so a moved copy goes back through SetVertices, which
// also recalculates the bounds. A shift leaves the normals as they were.
void Offset(Mesh& mesh, Vector3 by) {
  std::vector<Vector3> moved = mesh.vertices();
  for (Vector3& v : moved)
    v += by;
  mesh.SetVertices(std::move(moved));
}

std::shared_ptr<Mesh> FromLists(std::string name, std::vector<Vector3> vertices,
                                std::vector<int> triangles, std::string& error) {
  auto mesh = std::make_shared<Mesh>(std::move(name));
  // Vertices go first because SetTriangles checks the indices against them; normals come last
  // because they need both.
  mesh->SetVertices(std::move(vertices));
  if (!mesh->SetTriangles(std::move(triangles))) {
    error = "triangle indices do not fit the vertices";
    return nullptr;
  }
  mesh->RecalculateNormals();
  return mesh;
}

std::shared_ptr<Mesh> Slope(float w, float l, float from, float to, std::string& error) {
  const float x = w / 2, z = l / 2;
  // The index order makes cross(b - a, c - a) point up; swapping two indices of a triangle would
  // turn its normal down.
  return FromLists("Slope", {{-x, from, -z}, {x, from, -z}, {x, to, z}, {-x, to, z}},
                   {0, 2, 1, 0, 3, 2}, error);
}

std::shared_ptr<Mesh> Ramp(float w, float l, float h, std::string& error) {
  const float x = w / 2, z = l / 2;
  // The faces share six corners, so each normal blends the faces that meet there. There is no
  // front face, as the slope starts on the ground.
  return FromLists("Ramp", {{-x, 0, -z}, {x, 0, -z}, {-x, 0, z}, {x, 0, z}, {-x, h, z}, {x, h, z}},
                   {0, 4, 5, 0, 5, 1,   // the slope
                    2, 3, 5, 2, 5, 4,   // the back
                    0, 2, 4, 1, 5, 3,   // the sides
                    0, 1, 3, 0, 3, 2},  // the bottom
                   error);
}

// Falls by `drop` along a smoothstep, so it meets flat road at both ends.
std::shared_ptr<Mesh> Hill(float w, float l, float drop, int segments, std::string& error) {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  const float x = w / 2;
  for (int i = 0; i <= segments; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(segments);
    // With a drop of 4, t = 0.25 gives -0.625, t = 0.5 gives -2 and t = 1 gives -4.
    const float y = -drop * t * t * (3 - 2 * t);
    const float z = -l / 2 + l * t;
    vertices.push_back({-x, y, z});
    vertices.push_back({x, y, z});
    if (i > 0) {
      const int a = 2 * (i - 1);  // left and right of the previous row
      // The new row is a + 2 and a + 3: for i = 2, a is 2 and the triangles are 2 5 3 and 2 4 5.
      triangles.insert(triangles.end(), {a, a + 3, a + 1, a, a + 2, a + 3});
    }
  }
  return FromLists("Hill", std::move(vertices), std::move(triangles), error);
}

}  // namespace

std::shared_ptr<Mesh> BuildTemplateMesh(const json& d, std::string& error) {
  if (!d.is_object() || !d.contains("shape") || !d["shape"].is_string()) {
    error = "a mesh needs a \"shape\"";
    return nullptr;
  }
  const std::string shape = d["shape"].get<std::string>();
  TemplateValues v(d, error);
  std::shared_ptr<Mesh> mesh;
  if (shape == "box") {
    mesh = Mesh::Box(v.Vector("size", Vector3::one()));
    mesh->RecalculateNormals();
  } else if (shape == "quad") {
    mesh = Mesh::Quad(v.Number("width", 1), v.Number("length", 1));
  } else if (shape == "slope") {
    mesh = Slope(v.Number("width", 1), v.Number("length", 1), v.Number("from", 0),
                 v.Number("to", 1), error);
  } else if (shape == "ramp") {
    mesh = Ramp(v.Number("width", 1), v.Number("length", 1), v.Number("height", 1), error);
  } else if (shape == "hill") {
    const int segments = static_cast<int>(v.Number("segments", 16));
    // Hill divides by the count, so zero must not reach it. The cast has cut off fractions by now,
    // so 0.5 is refused as zero.
    if (segments < 1 || segments > 1000) {
      error = "a hill needs 1 to 1000 segments";
      return nullptr;
    }
    mesh = Hill(v.Number("width", 1), v.Number("length", 1), v.Number("drop", 1), segments, error);
  } else if (shape == "triangles") {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    if (d.contains("vertices") && d["vertices"].is_array())
      for (const json& p : d["vertices"])
        vertices.push_back(TemplateValues::ToVector(p, Vector3::zero(), error));
    // An entry that is not an integer becomes -1, which names no vertex, so SetTriangles refuses
    // the whole list.
    if (d.contains("triangles") && d["triangles"].is_array())
      for (const json& i : d["triangles"])
        triangles.push_back(i.is_number_integer() ? i.get<int>() : -1);
    mesh = FromLists("Triangles", std::move(vertices), std::move(triangles), error);
  } else {
    error = "unknown mesh shape \"" + shape + "\"";
    return nullptr;
  }
  // `error` must be empty when the caller passes it in, or a good mesh is turned away here too.
  if (mesh == nullptr || !error.empty())
    return nullptr;
  if (d.contains("offset"))
    Offset(*mesh, v.Vector("offset", Vector3::zero()));
  if (d.contains("name") && d["name"].is_string())
    mesh->name = d["name"].get<std::string>();
  return mesh;
}

}  // namespace engine
