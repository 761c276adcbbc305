/*
 * Keeps the process-wide limits and a loopback switch in one function-local static, and decides
 * which addresses may be fetched and which file name a slot id gets. A registered callback puts
 * the static back to its defaults. Both feed rules end in IsAllowedAddress, which takes the switch
 * as an argument, so it serves a direct check as well as a function object carrying its own copy.
 */
#include "menuservices/houseads/HouseAdLimits.h"

#include <cstdint>
#include <cstdio>

#include "platform/core/StaticState.h"

namespace TWPlugins {

namespace {

struct LimitState {
  HouseAdLimits limits;
  bool loopbackHttp = false;
};

LimitState& State() {
  static LimitState state;
  return state;
}

const bool kRegistered = engine::StaticState::Register([] { State() = {}; });

constexpr std::size_t kMaxStem = 64;

bool IsSafeChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

// Only the text is folded to lower case, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size())
    return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const char c = text[i];
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != prefix[i])
      return false;
  }
  return true;
}

// The host of an address after its scheme, without user part or port.
std::string_view HostOf(std::string_view rest) {
  // For "user@host:8443/x" the authority is "user@host:8443", then "host:8443", then "host". The
  // user part goes first, so a colon inside it is not taken for the port.
  const std::size_t end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, end);
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
    authority = authority.substr(at + 1);
  if (const std::size_t colon = authority.rfind(':'); colon != std::string_view::npos)
    authority = authority.substr(0, colon);
  return authority;
}

// The cast matters where char is signed: bytes from 0x80 up would be negative and count as control
// characters.
bool HasNoControlOrSpace(std::string_view url) {
  for (const char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
      return false;
  return true;
}

}  // namespace

const HouseAdLimits& HouseAdLimits::Current() {
  return State().limits;
}

void HouseAdLimits::Set(const HouseAdLimits& limits) {
  State().limits = limits;
}

void HouseAdLimits::AllowLoopbackHttp(bool allow) {
  State().loopbackHttp = allow;
}

bool IsHttpsAddress(std::string_view url) {
  return HasNoControlOrSpace(url) && StartsWithNoCase(url, "https://") &&
         !HostOf(url.substr(8)).empty();
}

namespace {
bool IsAllowedAddress(std::string_view url, bool loopbackHttp) {
  if (IsHttpsAddress(url))
    return true;
  if (loopbackHttp && HasNoControlOrSpace(url) && StartsWithNoCase(url, "http://")) {
    const std::string_view host = HostOf(url.substr(7));
    return host == "127.0.0.1" || host == "localhost";
  }
  return false;
}
}  // namespace

bool IsAllowedFeedAddress(std::string_view url) {
  return IsAllowedAddress(url, State().loopbackHttp);
}

std::function<bool(std::string_view)> FeedAddressRule() {
  return [loopbackHttp = State().loopbackHttp](std::string_view url) {
    return IsAllowedAddress(url, loopbackHttp);
  };
}

std::string SafeSlotFileStem(std::string_view slotId) {
  std::string kept;
  // An empty id counts as changed, so its stem is '-' and a hash rather than an empty name.
  bool changed = slotId.empty();
  for (const char c : slotId) {
    if (IsSafeChar(c) && kept.size() < kMaxStem)
      kept.push_back(c);
    else
      changed = true;
  }
  if (!changed)
    return kept;
  // FNV-1a over the whole id.
  std::uint64_t hash = 1469598103934665603ull;
  for (const char c : slotId) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  // Sixteen hex digits and the terminator, which makes a stem at most 64 + 1 + 16 = 81 characters
  // long.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return kept + "-" + hex;
}

}  // namespace TWPlugins
