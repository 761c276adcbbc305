#pragma once
// Weak identity of a scene object or component: a slot index plus the slot's
// generation. A destroyed object's slot gets a new generation, so every id that
// named it reads as null from then on, even after the slot is reused.

#include <cstdint>

namespace engine {

class Object;

struct ObjectId {
  std::uint32_t index = 0;  // 0 is never a live slot
  std::uint32_t generation = 0;

  constexpr bool IsNull() const { return index == 0; }
  constexpr bool operator==(const ObjectId&) const = default;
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
