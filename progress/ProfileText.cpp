#include "progress/ProfileText.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace ProfileText {

std::string Scramble(std::string_view text) {
  // Reversed, with every printable ASCII character mirrored inside the printable range;
  // anything else passes through unchanged, so the length always holds.
  std::string out(text.rbegin(), text.rend());
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 32 && u <= 126) {
      c = static_cast<char>(126 - (u - 32));
    }
  }
  return out;
}

std::string WholeNumber(double value) {
  const auto rounded = static_cast<std::int64_t>(std::llround(value));
  std::string digits = std::to_string(std::llabs(rounded));
  std::string out;
  const auto n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) {
      out.push_back(',');
    }
    out.push_back(digits[i]);
  }
  return rounded < 0 ? "-" + out : out;
}

}  // namespace ProfileText
