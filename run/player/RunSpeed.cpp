#include "run/player/RunSpeed.h"

#include "platform/core/math/Mathf.h"

namespace RunSpeed {

using engine::Mathf;

float BaseSpeed(float timeRunning) {
  const float speed = kStartSpeed + timeRunning * (kTopSpeed - kStartSpeed) / kRampSeconds;
  return Mathf::Clamp(speed, kStartSpeed, kTopSpeed);
}

float MysteryBoxChance(float timeRunning) {
  if (timeRunning <= 25.0f)
    return 0.0f;
  return Mathf::Clamp((timeRunning - 25.0f) * 30.0f / 600.0f, 0.0f, 30.0f);
}

namespace {

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Below `start` of the cell the factor is left alone, it eases to 0 by `stop` and is 0
// beyond: (stop - t) x rate falls from 1 to 0 over the last stretch.
float SlowTo(float t, float start, float stop, float rate, float current) {
  if (t > stop)
    return 0.0f;
  if (t > start)
    return (stop - t) * rate;
  return current;
}

}  // namespace

float TutorialFactor(std::string_view tileName, float t, float current) {
  if (tileName.starts_with("Tutorial Slow")) {
    if (EndsWith(tileName, "Jumping") || EndsWith(tileName, "Jumping 2")) {
      return SlowTo(t, 0.35f, 0.42f, 14.0f, current);
    }
    if (EndsWith(tileName, "Sliding") || EndsWith(tileName, "Sliding 2")) {
      return SlowTo(t, 0.3f, 0.4f, 10.0f, current);
    }
    return SlowTo(t, 0.2f, 0.4f, 5.0f, current);
  }
  return current < 1.0f ? 1.0f : current;
}

}  // namespace RunSpeed
