#pragma once
// Hands an address to the device to open (a browser, a mail client, the app
// store). Headless nothing opens: every address is recorded in order, so the
// game's links can be checked.

#include <string>
#include <vector>

namespace engine {

class UrlOpener {
 public:
  static void Open(const std::string& url);
  // Every address asked for since the last reset, oldest first.
  static const std::vector<std::string>& Opened();
};

}  // namespace engine
