// The headless play script over any bytes: it parses into a script or into faults, one
// line each, never both; a parsed script's events come in time order within the limits,
// and its settings are within their ranges.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "scenes/headless/PlayScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> errors;
  const auto script = headless::ParsePlayScript(text, errors);
  if (script.has_value() == !errors.empty()) {
    fuzz::Broken("a script both parsed and failed, or neither");
  }
  for (const std::string& e : errors) {
    if (e.rfind("line ", 0) != 0 || e.find('\n') != std::string::npos) {
      fuzz::Broken("a fault is not one line that names its line");
    }
  }
  if (!script) {
    return 0;
  }
  double last = 0.0;
  for (const auto& event : script->events) {
    if (event.seconds < last || event.seconds > headless::PlayScript::kMaxLimitSeconds ||
        event.tilt < -1.0f || event.tilt > 1.0f) {
      fuzz::Broken("an event out of order or out of range");
    }
    last = event.seconds;
  }
  if ((script->framesPerSecond &&
       (*script->framesPerSecond < 1 ||
        *script->framesPerSecond > headless::PlayScript::kMaxFramesPerSecond)) ||
      (script->limitSeconds && (*script->limitSeconds <= 0.0 ||
                                *script->limitSeconds > headless::PlayScript::kMaxLimitSeconds))) {
    fuzz::Broken("a setting out of its range");
  }
  return 0;
}
