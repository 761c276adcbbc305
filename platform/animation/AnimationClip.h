#pragma once
// A clip as the animation component knows it: a name, a length in seconds and what
// happens at its end. Headless there are no curves; what a clip would move is the
// model's business, the state (time, speed, weight) is what the game asks about.

#include <string>
#include <string_view>

namespace engine {

// Once (also Clamp) and Default end the clip at its end; Loop starts it again;
// PingPong runs it back and forth; ClampForever holds the last frame and goes on
// counting as playing.
enum class WrapMode { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

// "Default", "Once", "Clamp", "Loop", "PingPong" or "ClampForever"; false otherwise.
bool ParseWrapMode(std::string_view text, WrapMode& mode);

struct AnimationClip {
  std::string name;
  float length = 1.0f;
  WrapMode wrapMode = WrapMode::Default;
  // The speed and weight a state of this clip starts with.
  float speed = 1.0f;
  float weight = 1.0f;
};

}  // namespace engine
