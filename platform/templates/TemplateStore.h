#pragma once
// Object templates loaded by path from data files under the resources root
// ("Obstacles/SceneryBus" reads Obstacles/SceneryBus.json). Each path has one
// template for the whole process: loading it again, or after an unload, answers
// the same object, so pools keyed by the template keep working across the
// theme's unload and reload. A path with no readable template answers null and is
// logged once.
//
// A template file is one JSON object: a node, with "template": 1 to mark it.
//   {"template": 1, "name": "SceneryBus", "tag": "Untagged", "layer": 0,
//    "active": true, "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//    "mesh": {...}, "material": {"color": [r, g, b], "texture": "Path"},
//    "components": [{"type": "BoxCollider", "size": [1, 2, 11]}, ...],
//    "children": [{"name": "Roof", ...}, ...]}
// The root's position and rotation are where copies go by default; a child's are
// local to its parent. A node's "mesh" (TemplateMeshes.h) serves its renderer and,
// unless the collider names its own, its mesh collider. Components are built by
// ComponentFactory, in order.

#include <string>
#include <string_view>

#include "platform/templates/ObjectTemplate.h"

namespace engine {

class TemplateStore {
 public:
  // The template at the path, read on the first load and on the first load after
  // an unload; null when there is none (logged once per path).
  static const ObjectTemplate* Load(const std::string& path);
  static bool IsLoaded(const std::string& path);
  // Marks the template unloaded: the next Load reads its file again, into the same
  // object. Meanwhile the template stays usable (a pool may still make copies), and
  // copies already made are untouched.
  static void Unload(const std::string& path);
  // Copies at a place and turn; null for a null template.
  static GameObject* Instantiate(const ObjectTemplate* prefab, Vector3 position,
                                 Quaternion rotation);
  // How often the file of the path was read, for tools and tests.
  static int ReadCount(const std::string& path);
  // Reads a template from text, outside the store (tools; the catalogue lint).
  // Null with `error` set when the text is no template.
  static std::unique_ptr<ObjectTemplate> Parse(std::string fallbackName, std::string_view text,
                                               std::string& error);
  static void Reset();
};

}  // namespace engine
