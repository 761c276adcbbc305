#pragma once
// The graphics quality level the game runs at: 0 is the lowest, where the game
// prefers its low-resolution textures.

namespace engine {

class QualitySettings {
 public:
  static constexpr int kDefaultLevel = 2;

  static int GetQualityLevel();
  // Negative levels are refused with an error.
  static void SetQualityLevel(int level);
  static void Reset();
};

}  // namespace engine
