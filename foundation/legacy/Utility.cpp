/*
 * Escapes an address one piece at a time, so that its slashes survive as separators.
 */
#include "foundation/legacy/Utility.h"

#include "platform/net/UrlEncoding.h"

namespace TWSharedScripts {

std::string Utility::URLEscape(std::string_view text) {
  constexpr std::string_view kHttp = "http://";
  std::string result;
  if (text.substr(0, kHttp.size()) == kHttp) {
    result = kHttp;
    text.remove_prefix(kHttp.size());
  }
  // For "a/b/" the passes take "a", "b" and an empty last segment, so a trailing slash is kept.
  for (;;) {
    const auto slash = text.find('/');
    result += engine::UrlEncoding::EscapeComponent(text.substr(0, slash));
    if (slash == std::string_view::npos)
      break;
    result.push_back('/');
    text.remove_prefix(slash + 1);
  }
  return result;
}

}  // namespace TWSharedScripts
