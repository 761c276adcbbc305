/*
 * Resolves an advert link to an address or to an empty string, and passes only a non-empty result
 * to the URL opener. A link without a scheme is treated as a package id, and one with a scheme
 * must be https or the store's market form. The store host sits in a static that a registered
 * callback resets.
 */
#include "menuservices/houseads/TWHouseAdInterface.h"

#include <string_view>

#include "foundation/logging/EditorDebug.h"
#include "menuservices/houseads/HouseAdLimits.h"
#include "platform/core/StaticState.h"
#include "platform/device/UrlOpener.h"
#include "platform/text/UriEscape.h"

namespace TWPlugins {

namespace {

constexpr const char* kDefaultStoreHost = "https://play.google.com";

std::string& StoreHost() {
  static std::string host = kDefaultStoreHost;
  return host;
}

const bool kRegistered = engine::StaticState::Register([] { StoreHost() = kDefaultStoreHost; });

// The allowed characters leave out '/', '?', '&' and '%', so an id cannot add a path or another
// query part to the store address.
bool IsPackageId(std::string_view id) {
  if (id.empty())
    return false;
  for (const char c : id) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '.' || c == '_';
    if (!ok)
      return false;
  }
  return true;
}

// Letters and digits followed by "://".
std::size_t SchemeLength(std::string_view link) {
  std::size_t i = 0;
  while (i < link.size() &&
         ((link[i] >= 'a' && link[i] <= 'z') || (link[i] >= 'A' && link[i] <= 'Z') ||
          (link[i] >= '0' && link[i] <= '9')))
    ++i;
  return i > 0 && link.substr(i, 3) == "://" ? i : 0;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string StorePage(std::string_view packageId) {
  return StoreHost() + "/store/apps/details?id=" + engine::text::EscapeDataString(packageId);
}

}  // namespace

void TWHouseAdInterface::SetStoreHost(std::string host) {
  // An empty host brings back the default.
  StoreHost() = host.empty() ? kDefaultStoreHost : std::move(host);
}

std::string TWHouseAdInterface::ResolveHouseAdUrl(const std::string& urlLink) {
  const std::size_t scheme = SchemeLength(urlLink);
  if (scheme == 0)
    return IsPackageId(urlLink) ? StorePage(urlLink) : std::string();
  const std::string name = Lower(std::string_view(urlLink).substr(0, scheme));
  if (name == "https")
    return IsHttpsAddress(urlLink) ? urlLink : std::string();
  if (name == "market") {
    // The store's own details link: only "market://details?id=<package id>".
    constexpr std::string_view kDetails = "details?id=";
    // Skips the scheme and its "://".
    const std::string_view rest = std::string_view(urlLink).substr(scheme + 3);
    // An extra parameter such as "&referrer=x" fails the package id test, so the whole link is
    // refused. The result is built anew from the checked id.
    if (rest.substr(0, kDetails.size()) == kDetails && IsPackageId(rest.substr(kDetails.size())))
      return "market://details?id=" + engine::text::EscapeDataString(rest.substr(kDetails.size()));
  }
  // Reached by other schemes, plain http among them, and by market links of another form.
  return {};
}

void TWHouseAdInterface::OpenHouseAdUrl(const std::string& urlLink, const std::string&) {
  const std::string address = ResolveHouseAdUrl(urlLink);
  if (address.empty()) {
    // At most 80 characters of the link reach the log.
    TWUtils::EditorDebug::LogWarning("TWHouseAdInterface:/ Refusing to open the advert link \"" +
                                     urlLink.substr(0, 80) + "\"");
    return;
  }
  engine::UrlOpener::Open(address);
}

}  // namespace TWPlugins
