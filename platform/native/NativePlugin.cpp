/*
 * Keeps calls, answers and failing methods in one shared State, which the setters fill and Invoke
 * consults; Reset empties it all.
 */
#include "platform/native/NativePlugin.h"

#include <stdexcept>

#include "platform/core/StaticState.h"

namespace engine {

namespace {

struct State {
  std::vector<NativePlugin::Call> calls;
  std::map<std::string, std::string> answers;
  std::set<std::string> failing;
};

State& Shared() {
  static State state;
  return state;
}

// Hands Reset to StaticState during static initialization.
const bool kRegistered = StaticState::Register(&NativePlugin::Reset);

}  // namespace

std::string NativePlugin::Invoke(const std::string& method, const std::vector<std::string>& args) {
  State& s = Shared();
  // Recorded before the failure check, so a call that throws still shows in Calls.
  s.calls.push_back({method, args});
  if (s.failing.contains(method))
    throw std::runtime_error("native call " + method + " failed");
  // Uses find because operator[] would add an empty answer for an unknown method.
  auto it = s.answers.find(method);
  return it == s.answers.end() ? std::string() : it->second;
}

const std::vector<NativePlugin::Call>& NativePlugin::Calls() {
  return Shared().calls;
}

void NativePlugin::SetAnswer(const std::string& method, const std::string& answer) {
  Shared().answers[method] = answer;
}

void NativePlugin::SetFailing(const std::string& method, bool failing) {
  if (failing)
    Shared().failing.insert(method);
  else
    Shared().failing.erase(method);
}

void NativePlugin::Reset() {
  Shared() = State{};
}

}  // namespace engine
