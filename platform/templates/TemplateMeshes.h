#pragma once
// Meshes described in template data, so the window draws and the physics hits the
// same triangles. A description is a JSON object with a "shape":
//
//   {"shape": "box",   "size": [w, h, l]}
//   {"shape": "quad",  "width": w, "length": l}                  flat, facing up
//   {"shape": "slope", "width": w, "length": l, "from": y0, "to": y1}
//                      a tilted quad rising from y0 at -z to y1 at +z
//   {"shape": "ramp",  "width": w, "length": l, "height": h}
//                      a wedge on y = 0 rising to h at +z, closed on every side
//   {"shape": "hill",  "width": w, "length": l, "drop": d, "segments": n}
//                      a smooth road surface falling by d from -z to +z
//   {"shape": "triangles", "vertices": [[x, y, z], ...], "triangles": [i, ...]}
//
// Every shape takes an optional "offset" [x, y, z] added to its vertices. Sizes are
// centred on the origin along x and z.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/render/Mesh.h"

namespace engine {

// The mesh, or null with `error` saying what is wrong with the description.
std::shared_ptr<Mesh> BuildTemplateMesh(const nlohmann::json& description, std::string& error);

}  // namespace engine
