/*
 * Builds the address that requests to the level server go to, with the token in its query. APIURL
 * takes the pair given to Configure or, when that has an empty base, the pair from the
 * environment, trims the base, and puts both halves through the two checks before joining them.
 * The result is not kept: every call reads the setting again, so a new Configure or ResetStatics
 * counts from the next call.
 */
#include "editor/server/RELevelServerAddress.h"

#include <cctype>
#include <cstdlib>

#include "foundation/logging/EditorDebug.h"
#include "platform/core/StaticState.h"

namespace DazIvoz {

namespace {

struct Setting {
  std::string baseUrl;
  std::string token;
};

// Made on first use, so it is ready even when reached while other files' statics are still being
// set up.
Setting& Configured() {
  static Setting setting;
  return setting;
}

const bool kRegistered = engine::StaticState::Register(&RELevelServerAddress::ResetStatics);

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

void RELevelServerAddress::Configure(std::string baseUrl, std::string token) {
  (void)kRegistered;
  Configured() = {std::move(baseUrl), std::move(token)};
}

void RELevelServerAddress::ResetStatics() {
  Configured() = {};
}

bool RELevelServerAddress::IsWellFormedToken(std::string_view token) {
  if (token.size() != 32) {
    return false;
  }
  for (const char c : token) {
    // The cast matters: isalnum is undefined for a negative char, which a byte above 127 can be.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') {
      return false;
    }
  }
  return true;
}

bool RELevelServerAddress::IsAcceptableBase(std::string_view baseUrl) {
  // Either character would pull the appended "/vlz/api?token=" into the base's own query or
  // fragment.
  if (baseUrl.find_first_of("?#") != std::string_view::npos) {
    return false;
  }
  if (StartsWith(baseUrl, "https://")) {
    return baseUrl.size() > 8;
  }
  if (!StartsWith(baseUrl, "http://")) {
    return false;
  }
  std::string_view rest = baseUrl.substr(7);
  rest = rest.substr(0, rest.find('/'));
  // The authority without a port: "[::1]" or a name or an address.
  std::string_view host = rest;
  if (StartsWith(host, "[")) {
    // "[::1]:8080" gives "[::1]". With no ']' the npos + 1 wraps to 0, so the host is empty and
    // refused below.
    host = host.substr(0, host.find(']') + 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  // In "localhost:80@other" the real host is what follows '@', though the cut above reads
  // "localhost".
  if (rest.find('@') != std::string_view::npos) {
    return false;
  }
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

std::optional<std::string> RELevelServerAddress::APIURL() {
  Setting setting = Configured();
  // The base decides for both halves: a token configured without a base is dropped, never paired
  // with the environment's base.
  if (setting.baseUrl.empty()) {
    setting = {Environment("RUNNER_LEVEL_SERVER_URL"), Environment("RUNNER_LEVEL_SERVER_TOKEN")};
  }
  if (setting.baseUrl.empty()) {
    TWUtils::EditorDebug::LogError(
        "REDataStore: no level server is configured (set RUNNER_LEVEL_SERVER_URL and "
        "RUNNER_LEVEL_SERVER_TOKEN)");
    return std::nullopt;
  }
  while (!setting.baseUrl.empty() && setting.baseUrl.back() == '/') {
    setting.baseUrl.pop_back();
  }
  if (!IsAcceptableBase(setting.baseUrl)) {
    TWUtils::EditorDebug::LogError(
        "REDataStore: the level server must be reached over https:// (plain http:// only on "
        "the loopback host)");
    return std::nullopt;
  }
  if (!IsWellFormedToken(setting.token)) {
    TWUtils::EditorDebug::LogError(
        "REDataStore: the level server token is missing or malformed (32 letters, digits, '-' "
        "or '_')");
    return std::nullopt;
  }
  return setting.baseUrl + "/vlz/api?token=" + setting.token;
}

}  // namespace DazIvoz
