#pragma once
// Hands an address to the device to open (a browser, a mail client, the app
// store). Only web pages (http, https), mail links (mailto) and the store's
// details page of an app (market://details?id= and a package id of letters,
// digits, '.' and '_') are opened; anything else is refused with a log line, so
// no address built from outside text can start something else on the device.
// Every address opened is recorded in order, so the game's links can be checked;
// headless that is all. The desktop game turns on the system's opener, which hands
// an allowed address to xdg-open as one argument (no shell sees it).

#include <string>
#include <vector>

namespace engine {

class UrlOpener {
 public:
  // True when the address was allowed (and opened).
  static bool Open(const std::string& url);
  static bool IsAllowed(const std::string& url);
  // Every address opened since the last reset, oldest first.
  static const std::vector<std::string>& Opened();
  static void Reset();
  // Whether allowed addresses also go to the desktop's opener (off until the window
  // asks for it, so tests never start a browser).
  static void UseSystemOpener(bool use);
};

}  // namespace engine
