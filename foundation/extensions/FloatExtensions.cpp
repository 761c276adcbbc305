/*
 * Reads floats through the platform's parser, with the throwing form built on the optional one so
 * both accept the same text.
 */
#include "foundation/extensions/FloatExtensions.h"

#include <string>

#include "platform/text/NumberText.h"

namespace TWExtensions {

std::optional<float> FloatExtensions::TryFloatForeignCharacterParse(std::string_view text) {
  return engine::text::ParseFloat(text);
}

float FloatExtensions::FloatForeignCharacterParse(std::string_view text) {
  // This tests whether a value exists, so a parsed 0 is returned, not raised.
  if (auto value = TryFloatForeignCharacterParse(text))
    return *value;
  throw FormatException("Input string was not in a correct format: \"" + std::string(text) + "\"");
}

}  // namespace TWExtensions
