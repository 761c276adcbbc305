#pragma once
// Turns an advert's link into something the device may open. The links come
// from the server's feed, so only web pages over https and the app store's
// details pages for a plain package id are opened; anything else is refused
// and logged.

#include <string>

namespace TWPlugins {

class TWHouseAdInterface {
 public:
  // A full address is opened when allowed; a bare package id opens the store's
  // details page for it. `fromSlotId` is not used.
  static void OpenHouseAdUrl(const std::string& urlLink, const std::string& fromSlotId);
  static void OpenMoreGamesPage() {}

  // The address the link resolves to, or empty when it is refused.
  static std::string ResolveHouseAdUrl(const std::string& urlLink);

  // The store's web host for package ids (a setting; "https://play.google.com").
  static void SetStoreHost(std::string host);
};

}  // namespace TWPlugins
