#pragma once
// Odd jobs: duration text, address repair, the values of an enumeration, and
// the scene-side ones (child layers and removal, frame time by update mode,
// cached component look-ups; in GenericScene.cpp).

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/utility/EnumValues.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace TWUtils {

// Frame-time modes, numbered as animators number them.
enum class UpdateMode { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };

class Generic {
 public:
  // The fixed physics step the physics-synchronised mode advances by.
  static constexpr float kFixedDeltaTime = 0.02f;

  // The duration, rounded to the millisecond, as "hh'h'mm'm'ss's'" (3725 gives
  // "01h02m05s"); whole days are not shown.
  static std::string SecondsToTimeFormat(double seconds);
  // Every "\/" becomes "/".
  static std::string FixURL(std::string_view text);
  static int Platform() { return 0; }

  // Sets the layer of each direct child's object; the object itself and deeper
  // descendants keep theirs.
  static void SetLayer(engine::Transform* transform, int layer);
  // Destroys the object of every direct child at the end of the frame. No
  // transform logs a warning.
  static void DestroyChildren(engine::Transform* transform);
  // Normal: the scaled frame time; AnimatePhysics: the fixed step; anything else:
  // the unscaled frame time.
  static float GetDT(int updateMode);

  // Fills an empty field with the owner's component of type T, then returns it.
  template <typename T>
  static T* GetComponentOfType(const engine::Component& owner, T*& field) {
    if (!field)
      field = owner.GetComponent<T>();
    return field;
  }

  // A new list of every value of the enumeration, in order of value read as an
  // unsigned number (so negative values come last), as the platform lists them.
  template <ListedEnum E>
  static std::vector<E> GetEnumValues() {
    std::vector<E> values;
    if constexpr (ListedByValues<E>) {
      for (const auto& v : EnumValues<E>::kValues)
        values.push_back(static_cast<E>(v));
    } else {
      for (const auto& entry : EnumValues<E>::kEntries)
        values.push_back(static_cast<E>(entry.value));
    }
    using Unsigned = std::make_unsigned_t<std::underlying_type_t<E>>;
    std::stable_sort(values.begin(), values.end(),
                     [](E a, E b) { return static_cast<Unsigned>(a) < static_cast<Unsigned>(b); });
    return values;
  }

  // Walks nothing and writes nothing: the value's members were only ever looked
  // at, never printed.
  template <typename T>
  static void PrintObject(const T&) {}
};

}  // namespace TWUtils
