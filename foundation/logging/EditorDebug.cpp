/*
 * Hands finished text to the console at three severities; the header's value and format forms end
 * here too.
 */
#include "foundation/logging/EditorDebug.h"

#include "platform/core/Console.h"

namespace TWUtils {

void EditorDebug::Log(std::string_view text) {
  engine::Console::Log(text);
}

void EditorDebug::LogWarning(std::string_view text) {
  engine::Console::Warning(text);
}

void EditorDebug::LogError(std::string_view text) {
  engine::Console::Error(text);
}

}  // namespace TWUtils
