#pragma once
// Frame time as the game reads it. The engine advances it once per frame:
//   unscaledDeltaTime = the frame's real time, capped at maximumDeltaTime (1/3 s),
//                       so a hitch never turns into a huge step;
//   deltaTime         = unscaledDeltaTime * timeScale;
//   time / unscaledTime add up those deltas since the engine started;
//   realtimeSinceStartup adds up the real frame times, uncapped.
// All main thread.

namespace engine {

class Time {
 public:
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static double timeAsDouble();
  static float unscaledTime();
  static double unscaledTimeAsDouble();
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
  static int frameCount();  // frames begun so far; 1 during the first frame

  static float timeScale();
  // Negative or not-a-number scales are refused with an error (the scale stays).
  static void SetTimeScale(float scale);

  // What the game asks for; the headless engine steps whatever it is given.
  // -1 means the platform default.
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);

  // The engine calls these.
  static void BeginFrame(float realDeltaSeconds);
  static void Reset();
};

}  // namespace engine
