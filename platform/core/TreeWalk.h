#pragma once
// Counts the walks of the object tree in progress (GameObject::Visit,
// Scene::Visit and the searches built on them), so that a change of the tree
// made from inside a walk's visitor fails a check where the change is made.
// It also counts the changes themselves (every ExpectNone, every object that
// turns active or inactive in the hierarchy, every scene that finishes loading
// or starts unloading), so what is worked out from a walk (the frame's lists)
// knows when it has to walk again. Main thread only. Internal to the platform: the
// core, and the window's renderer for the list of what it draws.

#include <cstdint>
#include <source_location>
#include <string_view>

namespace engine {

class TreeWalk {
 public:
  TreeWalk() { ++depth_; }
  ~TreeWalk() { --depth_; }
  TreeWalk(const TreeWalk&) = delete;
  TreeWalk& operator=(const TreeWalk&) = delete;

  static bool Active() { return depth_ > 0; }
  // Call before changing children, roots, components or the scene list.
  static void ExpectNone(std::string_view change,
                         std::source_location where = std::source_location::current());
  // A change a walk would see that needs no check: an object's active-in-hierarchy
  // flag, a scene's loaded flag.
  static void CountChange() { ++changes_; }
  // Changes so far; a walk's result still holds while this stays the same.
  static std::uint64_t Changes() { return changes_; }

 private:
  static inline int depth_ = 0;
  static inline std::uint64_t changes_ = 0;
};

}  // namespace engine
