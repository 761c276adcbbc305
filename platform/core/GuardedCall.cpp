/*
 * Turns a caught failure into one console line; a null message means the thrown value was no
 * std::exception.
 */
#include "platform/core/GuardedCall.h"

#include "platform/core/Console.h"

namespace engine {

void LogThrown(std::string_view what, const char* message) {
  std::string line(what);
  if (message != nullptr)
    line.append(" threw: ").append(message);
  else
    line.append(" threw an unknown exception");
  Console::Exception(line);
}

}  // namespace engine
