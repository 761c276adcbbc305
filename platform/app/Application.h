#pragma once
// Application-wide settings that the platform would act on. Headless, they are
// recorded state: the game sets them, tests read them. (The target frame rate
// lives with the frame clock, engine::Time.)

#include <string>

namespace engine {

// How hard background loading (asynchronous scene loads) may compete with the
// frames the player sees.
enum class ThreadPriority { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };

class Application {
 public:
  static ThreadPriority backgroundLoadingPriority();
  static void SetBackgroundLoadingPriority(ThreadPriority priority);

  // The product's name, its maker's and the version text, as the build sets them.
  static std::string productName();
  static std::string companyName();
  static std::string version();
  static void SetProduct(std::string product, std::string company, std::string version);

  // A development build (the game's debug build says so at start-up); false until set.
  static bool isDebugBuild();
  static void SetDebugBuild(bool debug);

  // Normal priority again, the build's own product facts, not a development build.
  static void Reset();
};

}  // namespace engine
