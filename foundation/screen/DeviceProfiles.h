#pragma once
// Known device models with their screen density and two performance flags. A
// model is matched exactly (case-sensitive) against what the device reports.

#include <span>
#include <string>

class DeviceProfiles {
 public:
  struct Device {
    std::string Name;
    float DPI = 0.0f;
    bool IsDeviceHighEnd = false;
    bool ThrottleLowFrameRate = false;
  };

  static std::span<const Device> Profiles();

  // The profile's density, or the screen's own when the model is not listed.
  static float GetDeviceDPI();
  static bool IsCurrentDeviceHighEnd();
  static bool IsCurrentDeviceRequiringFPSThrottle();

 private:
  static const Device* Current();
};
