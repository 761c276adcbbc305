/*
 * Checks an address against a few permitted forms and, when it passes, logs it, records it and may
 * start xdg-open on it. Open is the way in: IsAllowed decides, the recorded list then grows, and
 * the opener flag says whether a process is started. The list and the flag are shared static
 * state, and Reset, which is registered with StaticState, empties the one and turns off the other.
 */
#include "platform/device/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <string_view>
#include <thread>

#include "platform/core/Console.h"
#include "platform/core/StaticState.h"
#include "platform/net/UrlEncoding.h"

namespace engine {

namespace {

std::vector<std::string>& Recorded() {
  static std::vector<std::string> opened;
  return opened;
}

bool& SystemOpenerOn() {
  static bool on = false;
  return on;
}

const bool kRegistered = StaticState::Register(&UrlOpener::Reset);

extern "C" char** environ;

// The address is one argument of xdg-open; the child is reaped off the main thread so
// a slow browser start never holds a frame.
void OpenWithSystem(const std::string& url) {
  // The argument array needs writable char pointers, so both strings are local copies that live
  // until the spawn call has returned.
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    Console::Warning("UrlOpener: no system opener (xdg-open) to open the address");
    return;
  }
  // The child's id is captured by value because this function returns before the detached thread
  // has finished waiting.
  std::thread([child] {
    int status = 0;
    waitpid(child, &status, 0);
  }).detach();
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // The casts matter: tolower is undefined for a negative char other than EOF.
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

bool IsPackageId(std::string_view id) {
  return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
  });
}

bool HasBlankOrControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= ' ' || u == 0x7f;
  });
}

}  // namespace

bool UrlOpener::IsAllowed(const std::string& url) {
  constexpr std::string_view kStore = "market://details?id=";
  if (url.starts_with(kStore))
    return IsPackageId(std::string_view(url).substr(kStore.size()));
  // "mailto:" is 7 characters long, so at least one more has to follow it.
  if (StartsWithNoCase(url, "mailto:"))
    return url.size() > 7 && !HasBlankOrControl(url);
  const auto parts = ParseAbsoluteUrl(url);
  if (!parts || (parts->scheme != "http" && parts->scheme != "https") || parts->host.empty())
    return false;
  // The host follows "//" at once ("https:///x" would be read leniently).
  const std::size_t after = parts->scheme.size() + 3;
  // For "http" the host must start at index 4 + 3 = 7; the size test comes first so that index is
  // in range.
  return url.size() > after && url.compare(parts->scheme.size(), 3, "://") == 0 &&
         url[after] != '/';
}

bool UrlOpener::Open(const std::string& url) {
  if (!IsAllowed(url)) {
    // The address may be outside text: a short, one-line form of it goes to the log.
    std::string shown = url.substr(0, 120);
    std::replace_if(
        shown.begin(), shown.end(),
        [](char c) { return static_cast<unsigned char>(c) < ' ' || c == 0x7f; }, '?');
    Console::Warning("UrlOpener: refused to open \"" + shown + "\"");
    return false;
  }
  Console::Log("UrlOpener: open " + url);
  // The address is recorded, and true returned, whether or not the system opener is on or manages
  // to start.
  Recorded().push_back(url);
  if (SystemOpenerOn())
    OpenWithSystem(url);
  return true;
}

const std::vector<std::string>& UrlOpener::Opened() {
  return Recorded();
}

void UrlOpener::Reset() {
  Recorded().clear();
  SystemOpenerOn() = false;
}

void UrlOpener::UseSystemOpener(bool use) {
  SystemOpenerOn() = use;
}

}  // namespace engine
