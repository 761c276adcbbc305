/*
 * Disguises text by rotating characters within fixed ranges, each by half its range's size, so
 * applying the same function twice gives the original text back.
 */
#include "foundation/utility/TWUtility.h"

std::string TWUtility::ScrambleStringFlip(std::string_view text) {
  std::string out(text);
  ScrambleStringFlipInPlace(out);
  return out;
}

void TWUtility::ScrambleStringFlipInPlace(std::string& text) {
  for (char& c : text) {
    const auto u = static_cast<unsigned char>(c);
    // '!' becomes 'P' (0 + 47) and 'P' becomes '!' again (94 % 94 = 0); spaces, control bytes and
    // non-ASCII bytes stay as they are.
    if (u >= 0x21 && u <= 0x7E)
      c = static_cast<char>(0x21 + (u - 0x21 + 47) % 94);
  }
}

std::string TWUtility::ScrambleString(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>('a' + (c - 'a' + 13) % 26);
    else if (c >= 'A' && c <= 'Z')
      c = static_cast<char>('A' + (c - 'A' + 13) % 26);
    else if (c >= '0' && c <= '9')
      c = static_cast<char>('0' + (c - '0' + 5) % 10);
  }
  return out;
}
