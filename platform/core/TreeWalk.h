#pragma once
// Counts the walks of the object tree in progress (GameObject::Visit,
// Scene::Visit and the searches built on them), so that a change of the tree
// made from inside a walk's visitor fails a check where the change is made.
// Main thread only. Internal to platform/core.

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

 private:
  static inline int depth_ = 0;
};

}  // namespace engine
