#pragma once
// The key store: configuration values (advert units, the house-advert feed
// address, the app's package id) read from the JSON text resource "Keys" by
// '/'-separated paths. Only the text reader exists so far.

#include <string>
#include <string_view>

class PluginInterface {
 public:
  // The text at the path; empty when the document, a step of the path or the
  // text itself is missing.
  static std::string GetKey(std::string_view path);
  // Reads the resource again (at first use it is read by itself).
  static void LoadKeys();
};
