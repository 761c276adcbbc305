/*
 * Converts text to and from percent escapes byte by byte. The three public escapers share one loop
 * and differ only in which bytes they keep and whether a space becomes '+'. Multi-byte UTF-8
 * characters need no special case, since their bytes are escaped one at a time: "é" gives
 * "%C3%A9".
 */
#include "platform/text/UriEscape.h"

namespace engine::text {

namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

bool IsReserved(unsigned char c) {
  constexpr std::string_view kReserved = ":/?#[]@!$&'()*+,;=";
  return kReserved.find(static_cast<char>(c)) != std::string_view::npos;
}

template <typename Keep>
std::string Escape(std::string_view text, Keep keep, bool spaceAsPlus = false) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // Where char is signed, a byte above 127 would be negative and the shift below would index
    // outside kHex.
    const auto c = static_cast<unsigned char>(ch);
    if (keep(c)) {
      out.push_back(ch);
    } else if (c == ' ' && spaceAsPlus) {
      out.push_back('+');
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xF]);
    }
  }
  return out;
}

}  // namespace

std::string EscapeUriString(std::string_view text) {
  return Escape(text, [](unsigned char c) { return IsUnreserved(c) || IsReserved(c); });
}

std::string EscapeDataString(std::string_view text) {
  return Escape(text, IsUnreserved);
}

std::string EscapeFormField(std::string_view text) {
  return Escape(text, IsUnreserved, true);
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

std::string UnescapeUri(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out.push_back(' ');
    } else if (text[i] == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 &&
               HexDigitValue(text[i + 2]) >= 0) {
      // The first digit is the high half: "%2F" gives 2 * 16 + 15 = 47, which is '/'.
      out.push_back(
          static_cast<char>(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2])));
      // Steps past both digits, so a decoded byte is not decoded again: "%2541" becomes "%41".
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace engine::text
