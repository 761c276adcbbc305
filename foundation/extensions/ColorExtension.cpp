/*
 * Turns pairs of hex digits into colour channels between 0 and 1, with alpha at 1 when the text
 * has six digits.
 */
#include "foundation/extensions/ColorExtension.h"

#include <string>

#include "foundation/extensions/FloatExtensions.h"
#include "platform/core/Console.h"
#include "platform/text/UriEscape.h"

namespace Extensions::Colors {

namespace {
int HexDigit(char c) {
  if (const int value = engine::text::HexDigitValue(c); value >= 0)
    return value;
  throw TWExtensions::FormatException("not a hexadecimal digit: '" + std::string(1, c) + "'");
}

// The first digit is the high one: "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502. The
// caller's length check keeps at + 1 inside the text.
float Channel(std::string_view text, std::size_t at) {
  return static_cast<float>(HexDigit(text[at]) * 16 + HexDigit(text[at + 1])) / 255.0f;
}
}  // namespace

engine::Color ColorExtension::Hex(std::string_view text) {
  if (text.size() != 6 && text.size() != 8) {
    engine::Console::Log("hex length: " + std::to_string(text.size()));
    engine::Console::Log("hex % 2 == " + std::to_string(text.size() % 2));
    return engine::Color::White();
  }
  engine::Color c{Channel(text, 0), Channel(text, 2), Channel(text, 4), 1.0f};
  if (text.size() == 8)
    c.a = Channel(text, 6);
  return c;
}

}  // namespace Extensions::Colors
