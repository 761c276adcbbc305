#pragma once
// The game's configuration keys and its face towards the native plug-in.
//
// The key store is the shipped text resource "Keys", one JSON object read once
// per process, answered by '/'-separated paths ("AdMob/AndroidBannerKey"): each
// segment names a property of the object reached so far. A path that is missing
// at any step, a value of another form, or a missing or unreadable document gives
// the empty value, and the service that asked runs without that configuration.
// The document holds public identifiers only (advert unit ids, the feed address,
// the package id); nothing secret belongs in it.
//
// NativeInstance is the bridge to the plug-in (notifications, store pages, launch
// data), made on first use on an object "TWNativeManager" that survives scene loads.

#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Console.h"

class PluginInterface {
 public:
  enum class NotificationType : int { BigPicStyle = 0, MediaStyle = 1, BigTextStyle = 2 };

  class NativeManager;
  class NativeManagerAndroid;
  class NativeManagerIOS;

  virtual ~PluginInterface() = default;

  // The text at `path`; empty when it is missing or not text.
  static std::string GetKey(std::string_view path) { return Read<std::string>(std::string(path)); }
  // The value at `path` as a V; V{} when it is missing or of another form.
  template <class V>
  static V GetKey(const std::string& path) {
    return Read<V>(path);
  }
  // The node at `path` read as a record (a map from text to text, say).
  template <class R>
  static R GetObject(const std::string& path) {
    return Read<R>(path);
  }
  // The node at `path` when it is an array, else an empty array.
  static nlohmann::json GetArray(const std::string& path);
  static std::string GetPackageName() { return GetKey<std::string>("BaseLibrary/AndroidPackage"); }

  // Reads the resource "Keys"; the readers call it on their first read.
  static void LoadKeys();
  // Sets one key over the loaded document, making the objects on its path: the keys a
  // build ships can leave a server unnamed, and whoever runs one names it here.
  static void SetKey(const std::string& path, nlohmann::json value);

  static PluginInterface* Instance();
  static NativeManager* NativeInstance();

  static void Reset();

 private:
  // The node at `path`, or null.
  static const nlohmann::json* Find(const std::string& path);

  template <class V>
  static V Read(const std::string& path) {
    const nlohmann::json* node = Find(path);
    if (node == nullptr)
      return V{};
    try {
      return node->get<V>();
    } catch (const nlohmann::json::exception&) {
      engine::Console::Warning("Keys: \"" + path + "\" is not of the form asked for");
      return V{};
    }
  }
};

// Adds the plug-in's generic calls by class and method name on the device. No game
// code calls them and they are not offered here: a method chosen at run time could
// be steered by outside text.
class PluginInterfaceAndroid : public PluginInterface {};
class PluginInterfaceIOS : public PluginInterface {};
