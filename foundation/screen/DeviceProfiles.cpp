/*
 * Answers density and performance questions by looking up the reported model in a fixed table on
 * each call. An unlisted model falls back to the screen's own density and reads false for both
 * flags.
 */
#include "foundation/screen/DeviceProfiles.h"

#include <array>

#include "platform/device/Device.h"

std::span<const DeviceProfiles::Device> DeviceProfiles::Profiles() {
  // Static storage keeps the returned span, and the row pointer Current takes from it, valid after
  // the call.
  static const std::array<Device, 7> kProfiles = {{
      {"Macmini5,1", 0.0f, true, false},
      {"asus Nexus 7", 75.0f, true, false},
      {"Sony Ericsson ST25i", 282.622f, false, false},
      {"samsung GT-I9000", 235.3703f, false, false},
      {"motorola MotoA953", 144.0f, false, true},
      {"samsung GT-I9300", 200.0f, true, false},
      {"samsung GT-I9100", 300.0f, true, false},
  }};
  return kProfiles;
}

const DeviceProfiles::Device* DeviceProfiles::Current() {
  const std::string model = engine::Device::Model();
  for (const Device& d : Profiles())
    if (d.Name == model)
      return &d;
  return nullptr;
}

float DeviceProfiles::GetDeviceDPI() {
  const Device* d = Current();
  return d ? d->DPI : engine::Device::Dpi();
}

bool DeviceProfiles::IsCurrentDeviceHighEnd() {
  const Device* d = Current();
  return d && d->IsDeviceHighEnd;
}

bool DeviceProfiles::IsCurrentDeviceRequiringFPSThrottle() {
  const Device* d = Current();
  return d && d->ThrottleLowFrameRate;
}
