#pragma once
// What a frame steps, kept from frame to frame instead of walking the scenes each time:
// every component of an object active in a loaded scene, in scene order (loaded scenes
// in order, then the persistent scene; roots in order, depth first; each object's
// components in the order added), and the two shorter lists of those whose class has an
// Update or a LateUpdate of its own. The lists are walked out again only when the tree
// has changed since (TreeWalk counts the changes), so a frame in which nothing was
// added, removed, moved, activated or deactivated walks nothing, however many idle or
// inactive objects there are. A component that goes is struck from the lists at once
// (its entry reads null), so the lists never hold a freed component. Main thread only.
// Internal to platform/core.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Component;
class SceneSystem;

class FrameLists {
 public:
  enum class Phase : std::uint8_t { Start, Update, LateUpdate };
  static constexpr std::size_t kPhaseCount = 3;

  explicit FrameLists(const SceneSystem& scenes);
  ~FrameLists();
  FrameLists(const FrameLists&) = delete;
  FrameLists& operator=(const FrameLists&) = delete;

  // Walks the scenes again when the tree changed since the last walk. The lists then
  // stay as they are until the next call, whatever the frame's hooks change meanwhile.
  void Refresh();
  // Entries are null for components gone since the refresh.
  std::span<Component* const> Of(Phase phase) const {
    return lists_[static_cast<std::size_t>(phase)];
  }
  // Whether a component of the lists may be waiting for its Start: false only when a
  // look found none and no component has woken or been enabled since.
  bool MayHaveStarters();

  // A component woke or was enabled: it may be waiting for its Start.
  static void NoteMayStart() { startersMayWait_ = true; }
  // The component goes: its entries read null from now on.
  static void Forget(Component& c);
  // How many walks the lists have taken, for the benchmarks.
  static std::uint64_t Walks() { return walks_; }

 private:
  const SceneSystem& scenes_;
  std::vector<Component*> lists_[kPhaseCount];
  std::uint64_t walkedAt_ = 0;
  bool walked_ = false;

  static inline FrameLists* current_ = nullptr;
  static inline bool startersMayWait_ = true;
  static inline std::uint64_t walks_ = 0;
};

}  // namespace engine
