#pragma once
// Facts about the device the game runs on. On the desktop these are fixed,
// sensible values; tests set each one to play a phone (offline, a given model, a
// given screen).

#include <string>

namespace engine {

enum class NetworkReachability { NotReachable = 0, ViaCarrierData = 1, ViaLocalNetwork = 2 };

enum class ScreenOrientation {
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4
};

// What kind of device the game runs on.
enum class DeviceType { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };

// Which orientations automatic rotation may turn the screen to.
struct AllowedRotations {
  bool portrait = true;
  bool portraitUpsideDown = false;
  bool landscapeLeft = false;
  bool landscapeRight = false;
};

class Device {
 public:
  static NetworkReachability Reachability();
  static void SetReachability(NetworkReachability reachability);

  // Pixels of the screen (or the game's window).
  static int ScreenWidth();
  static int ScreenHeight();
  static void SetScreenSize(int width, int height);
  // Dots per inch; 0 when the device does not say.
  static float Dpi();
  static void SetDpi(float dpi);

  static ScreenOrientation Orientation();
  static void SetOrientation(ScreenOrientation orientation);
  static AllowedRotations Rotations();
  static void SetRotations(AllowedRotations rotations);

  // The maker and model as the device reports them ("samsung GT-I9300").
  static std::string Model();
  static void SetModel(const std::string& model);
  // "Linux 6.1.0" and the like.
  static std::string OperatingSystem();
  static void SetOperatingSystem(const std::string& name);
  // The Android API level; 0 where the game does not run on Android.
  static int AndroidApiLevel();
  static void SetAndroidApiLevel(int level);
  // The graphics device's maker and name, as its driver reports them.
  static std::string GraphicsDeviceVendor();
  static std::string GraphicsDeviceName();
  static void SetGraphicsDevice(const std::string& vendor, const std::string& name);

  // The name the owner gave the device ("Anna's phone").
  static std::string Name();
  static void SetName(const std::string& name);
  // Megabytes of system memory; 0 when the device does not say.
  static int SystemMemorySize();
  static void SetSystemMemorySize(int megabytes);
  static DeviceType Type();
  static void SetType(DeviceType type);

  // The desktop values: local network, 640 by 960 at 96 dpi, portrait.
  static void Reset();
};

std::string ToString(NetworkReachability reachability);
std::string ToString(ScreenOrientation orientation);
std::string ToString(DeviceType type);

}  // namespace engine
