#pragma once
// What the house-advert service accepts from its server: the feed and media
// come from outside, so addresses, file names, sizes and pictures are held to
// these rules before anything is saved or shown.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace TWPlugins {

struct HouseAdLimits {
  std::size_t feedBytes = 256u * 1024u;
  std::size_t imageBytes = 4u * 1024u * 1024u;
  std::size_t videoBytes = 16u * 1024u * 1024u;
  int imageSide = 2048;  // widest and tallest picture shown

  // Settings (tests lower them); reset with the static state.
  static const HouseAdLimits& Current();
  static void Set(const HouseAdLimits& limits);

  // Plain http to 127.0.0.1 or localhost, for tests against a loopback server.
  static void AllowLoopbackHttp(bool allow);
};

// An https address with a host, without spaces or control characters.
bool IsHttpsAddress(std::string_view url);
// An https address; plain http only to loopback, and only when allowed.
bool IsAllowedFeedAddress(std::string_view url);
// The same rule as a request's redirect rule: every hop of a redirect is held to it (the
// loopback permission as it stands now, so the transport's thread reads nothing shared).
std::function<bool(std::string_view)> FeedAddressRule();

// A slot id as a file name stem: kept when it is only letters, digits, '_'
// and '-' (at most 64 of them); otherwise the first 64 such characters followed
// by '-' and a hash of the whole id, so two hostile ids never share a file and
// none becomes a path.
std::string SafeSlotFileStem(std::string_view slotId);

}  // namespace TWPlugins
