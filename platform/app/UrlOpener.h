#pragma once
// Opening a web page, a mail link or the app store's page. Headless, an opened link is
// recorded for whoever shows it (a desktop window may hand it to the system browser);
// tests read the record.

#include <string>
#include <vector>

namespace engine {

class UrlOpener {
 public:
  static void Open(const std::string& url);
  // Oldest first.
  static const std::vector<std::string>& Opened();
  static void Reset();
};

}  // namespace engine
