#pragma once
// Loads and copies the meshes the editor shows for tiles and obstacles. A mesh that is
// missing or fails to load is logged and answers null: the editor keeps running and the
// node simply shows nothing, where letting the failure escape would end the process in
// the middle of a GUI pass. CheckMeshResources lets the editor name every missing mesh
// once at start instead of finding them one by one while editing.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}  // namespace engine

namespace DazIvoz {

class REMeshLoader {
 public:
  // Makes a copy of the mesh resource at the path, or null when there is none.
  using Source = std::function<engine::GameObject*(const std::string& path)>;
  using Exists = std::function<bool(const std::string& path)>;

  // The copy, or null with the failure logged (an exception from the source included).
  static engine::GameObject* Instantiate(const std::string& path);
  // The paths among these that have no mesh resource, each logged as an error.
  static std::vector<std::string> CheckMeshResources(const std::vector<std::string>& paths);

  // Tests and tools replace where meshes come from; the default reads object templates.
  static void SetSource(Source source, Exists exists);
  static void ResetStatics();
};

// The triangles of every mesh under the object, itself included.
int RECalculateObjectTriangleCount(const engine::GameObject& object);

// Gives every renderer under the object its own material at that alpha, and turns its
// colliders off: a ghost of a pose that shows through and cannot be picked.
void REMakeTranslucent(engine::GameObject& object, float alpha = 0.35f);

}  // namespace DazIvoz
