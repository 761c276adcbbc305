#pragma once
// Where the level server is and the token that opens it. Both come from a setting
// (Configure, called by a build's set-up or a test) or else from the environment
// (RUNNER_LEVEL_SERVER_URL, RUNNER_LEVEL_SERVER_TOKEN); there is no built-in value. The
// token travels in the address's query, as the server expects, so any host but the
// loopback one must be reached over HTTPS (the transport checks certificates), and the
// address with its token is never written to a log.

#include <optional>
#include <string>
#include <string_view>

namespace DazIvoz {

class RELevelServerAddress {
 public:
  // The setting; an empty base address falls back to the environment again.
  static void Configure(std::string baseUrl, std::string token);
  // The full address of the API ("<base>/vlz/api?token=<token>"), or nullopt when the
  // server is not configured or not usable (the reason is logged, without the token).
  static std::optional<std::string> APIURL();

  // "https://" for any host; "http://" only for 127.0.0.1, ::1 or localhost.
  static bool IsAcceptableBase(std::string_view baseUrl);
  // Letters, digits, '-' and '_', 32 of them.
  static bool IsWellFormedToken(std::string_view token);

  static void ResetStatics();
};

}  // namespace DazIvoz
