#pragma once
// Application-wide settings that the platform would act on. Headless, they are
// recorded state: the game sets them, tests read them. (The target frame rate
// lives with the frame clock, engine::Time.)

namespace engine {

// How hard background loading (asynchronous scene loads) may compete with the
// frames the player sees.
enum class ThreadPriority { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };

class Application {
 public:
  static ThreadPriority backgroundLoadingPriority();
  static void SetBackgroundLoadingPriority(ThreadPriority priority);

  // Normal priority again.
  static void Reset();
};

}  // namespace engine
