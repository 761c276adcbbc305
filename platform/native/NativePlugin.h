#pragma once
// The maker's native plug-in as the game reaches it: calls by method name on the
// plug-in's manager object, with text arguments. No plug-in exists on the desktop or
// in tests, so this stand-in records each call in order and answers from what a
// test has set: a method marked as failing throws, as a failed native call would.
//
// Only the game's own fixed method names are passed here; nothing outside the game
// chooses which method runs.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class NativePlugin {
 public:
  struct Call {
    std::string method;
    std::vector<std::string> args;
    bool operator==(const Call&) const = default;
  };

  // Records the call; throws std::runtime_error when the method is marked failing.
  // The answer is the one set for the method, else the empty text.
  static std::string Invoke(const std::string& method, const std::vector<std::string>& args = {});

  // Oldest first.
  static const std::vector<Call>& Calls();
  static void SetAnswer(const std::string& method, const std::string& answer);
  static void SetFailing(const std::string& method, bool failing);

  static void Reset();
};

}  // namespace engine
