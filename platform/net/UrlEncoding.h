#pragma once
// Escaping for the parts of an address and of a form body. Both work on the
// UTF-8 bytes of the text, so any character survives the round trip.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class UrlEncoding {
 public:
  // One query key or value: everything but the unreserved characters
  // (A-Z a-z 0-9 - . _ ~) becomes %XX, so no text can add a separator.
  static std::string EscapeComponent(std::string_view text);
  // One field of an application/x-www-form-urlencoded body: as above, but a
  // space becomes '+'.
  static std::string EscapeFormField(std::string_view text);
  // Undoes either form ('+' reads as a space). Malformed escapes stay as they are.
  static std::string Unescape(std::string_view text);
};

// The pieces of an absolute address, as far as the game needs them.
struct UrlParts {
  std::string scheme;  // lower case
  std::string host;
  std::string path;   // "/" when the address has none
  std::string query;  // without the '?'
};

// Parses an absolute address; none for a relative or malformed one.
std::optional<UrlParts> ParseAbsoluteUrl(std::string_view url);

}  // namespace engine
