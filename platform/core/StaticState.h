#pragma once
// The game keeps much of its state in static classes. Each such class registers
// a reset here, beside the definition of its statics, so one call returns the
// whole process to a clean start (every test begins with it).
//
//   namespace { const bool kRegistered = engine::StaticState::Register(&GameData::Reset); }

#include <functional>

namespace engine {

class StaticState {
 public:
  static bool Register(std::function<void()> reset);
  // Runs every registered reset, in registration order.
  static void ResetAll();
};

}  // namespace engine
