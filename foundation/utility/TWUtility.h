#pragma once
// Small self-contained helpers the whole game calls: the profile's text
// scramblers, rounding, number text, names and word wrapping, weekdays, digests.

#include <string>
#include <string_view>

class TWUtility {
 public:
  // The keyless scrambler behind the saved profile's checked values.
  //
  // This is obfuscation, not protection: it makes a value edited by hand in the
  // preference file stop matching its scrambled twin, nothing more. Anyone who
  // reads this code can forge a value.
  //
  // Every printable ASCII character other than the blank ('!' 0x21 to '~' 0x7E, 94
  // characters) is rotated by 47 places within that range; every other byte
  // (blanks, control characters, the bytes of non-ASCII UTF-8 sequences) is kept.
  // So the output has the input's length and is still valid UTF-8, scrambling
  // twice gives the input back, and no rotated character maps to itself: a text
  // holding any such character never scrambles to itself, so a preference key and
  // its scrambled key never collide.
  //
  // Saved profiles depend on this rule never changing.
  static std::string ScrambleStringFlip(std::string_view text);
  // The sibling scrambler nothing saved depends on: letters rotated by 13 within
  // their case, digits by 5, everything else kept.
  static std::string ScrambleString(std::string_view text);
};
