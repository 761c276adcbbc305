#pragma once
// Weak identity of a scene object or component: a slot index plus the slot's
// generation. A destroyed object's slot gets a new generation, so every id that
// named it reads as null from then on, even after the slot is reused.

#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

class Object;

struct ObjectId {
  std::uint32_t index = 0;  // 0 is never a live slot
  std::uint32_t generation = 0;

  constexpr bool IsNull() const { return index == 0; }
  constexpr bool operator==(const ObjectId&) const = default;

  // One 64-bit value per id (index high, generation low), for keys and logs.
  constexpr std::uint64_t Packed() const {
    return (static_cast<std::uint64_t>(index) << 32) | generation;
  }
  static constexpr ObjectId FromPacked(std::uint64_t packed) {
    return {static_cast<std::uint32_t>(packed >> 32), static_cast<std::uint32_t>(packed)};
  }
};

// Slot table behind every handle. Main thread only.
class ObjectRegistry {
 public:
  static ObjectId Add(Object* object);
  static void Remove(ObjectId id);
  // The live object named by the id, or null.
  static Object* Resolve(ObjectId id);
  static std::size_t LiveCount();
};

}  // namespace engine

// Ids key hashed containers; handles do not (their equality follows liveness).
template <>
struct std::hash<engine::ObjectId> {
  std::size_t operator()(const engine::ObjectId& id) const noexcept {
    return std::hash<std::uint64_t>{}(id.Packed());
  }
};
