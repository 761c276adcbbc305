/*
 * Keeps one process-wide record of what the device looks like to the rest of the program: screen,
 * network, system, graphics and memory. Getters return copies from the record and setters
 * overwrite it, so a set value is what later reads see. The system is asked only for its name, the
 * host name and the memory size, when the record is first built and again on Reset. Every access
 * goes through Locked, which holds the record's mutex.
 */
#include "platform/device/Device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <mutex>

#include "platform/core/StaticState.h"

namespace engine {

namespace {

std::string SystemName() {
  utsname name{};
  if (uname(&name) != 0)
    return "Linux";
  // Reads as the kernel's name and release with a space between; "Linux" stands in when uname
  // fails.
  return std::string(name.sysname) + " " + name.release;
}

std::string HostName() {
  char name[256] = {};
  // One byte is held back from the zeroed buffer, so the name stays terminated even if it was cut
  // short. An empty host name counts as a failure.
  if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
    return "Desktop";
  return name;
}

int MemoryMegabytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long size = sysconf(_SC_PAGE_SIZE);
  // sysconf reports -1 for a value it cannot give, so 0 here means the memory size is unknown.
  if (pages <= 0 || size <= 0)
    return 0;
  // The product is widened first, as it can exceed 32 bits: 4,194,304 pages of 4096 bytes make
  // 16384 megabytes.
  return static_cast<int>(static_cast<long long>(pages) * size / (1024 * 1024));
}

// The mutex guards all the other fields. Their initialisers are the values a reader gets before
// any setter has run.
struct DeviceState {
  std::mutex mutex;
  NetworkReachability reachability = NetworkReachability::ViaLocalNetwork;
  int width = 640;
  int height = 960;
  float dpi = 96.0f;
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  AllowedRotations rotations;
  std::string model = "Desktop";
  std::string os = SystemName();
  std::string gpuVendor = "None";
  std::string gpuName = "Headless";
  std::string name = HostName();
  int memory = MemoryMegabytes();
  DeviceType type = DeviceType::Desktop;
  int androidApiLevel = 0;
};

DeviceState& State() {
  // Built on first use, so it is ready for calls made during static initialisation; the language
  // makes that first construction thread-safe.
  static DeviceState state;
  return state;
}

// Exists for the call in its initialiser, which hands Reset over during static initialisation.
const bool kRegistered = StaticState::Register(&Device::Reset);

// Runs f on the record with the mutex held. The mutex is not recursive, so f must not call another
// Device function that locks, or it would deadlock.
template <typename F>
auto Locked(F f) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // The result is deduced as a value, so a string is copied out before the lock is released and
  // the caller never holds a reference into the record.
  return f(s);
}

}  // namespace

NetworkReachability Device::Reachability() {
  return Locked([](DeviceState& s) { return s.reachability; });
}
void Device::SetReachability(NetworkReachability reachability) {
  // The assigned value is returned only as a by-product of the short lambda; the setters discard
  // it.
  Locked([&](DeviceState& s) { return s.reachability = reachability; });
}
int Device::ScreenWidth() {
  return Locked([](DeviceState& s) { return s.width; });
}
int Device::ScreenHeight() {
  return Locked([](DeviceState& s) { return s.height; });
}
// Both sides change under one lock, so two concurrent calls cannot leave the width of one with the
// height of the other.
void Device::SetScreenSize(int width, int height) {
  Locked([&](DeviceState& s) {
    s.width = width;
    return s.height = height;
  });
}
float Device::Dpi() {
  return Locked([](DeviceState& s) { return s.dpi; });
}
void Device::SetDpi(float dpi) {
  Locked([&](DeviceState& s) { return s.dpi = dpi; });
}
ScreenOrientation Device::Orientation() {
  return Locked([](DeviceState& s) { return s.orientation; });
}
void Device::SetOrientation(ScreenOrientation orientation) {
  Locked([&](DeviceState& s) { return s.orientation = orientation; });
}
AllowedRotations Device::Rotations() {
  return Locked([](DeviceState& s) { return s.rotations; });
}
void Device::SetRotations(AllowedRotations rotations) {
  Locked([&](DeviceState& s) { return s.rotations = rotations; });
}
std::string Device::Model() {
  return Locked([](DeviceState& s) { return s.model; });
}
void Device::SetModel(const std::string& model) {
  Locked([&](DeviceState& s) { return s.model = model; });
}
std::string Device::OperatingSystem() {
  return Locked([](DeviceState& s) { return s.os; });
}
void Device::SetOperatingSystem(const std::string& name) {
  Locked([&](DeviceState& s) { return s.os = name; });
}

int Device::AndroidApiLevel() {
  return Locked([](DeviceState& s) { return s.androidApiLevel; });
}
void Device::SetAndroidApiLevel(int level) {
  Locked([&](DeviceState& s) { return s.androidApiLevel = level; });
}

std::string Device::GraphicsDeviceVendor() {
  return Locked([](DeviceState& s) { return s.gpuVendor; });
}
std::string Device::GraphicsDeviceName() {
  return Locked([](DeviceState& s) { return s.gpuName; });
}
// Vendor and name are replaced together under one lock, so they stay a matching pair.
void Device::SetGraphicsDevice(const std::string& vendor, const std::string& name) {
  Locked([&](DeviceState& s) {
    s.gpuVendor = vendor;
    s.gpuName = name;
    return 0;
  });
}

std::string Device::Name() {
  return Locked([](DeviceState& s) { return s.name; });
}
void Device::SetName(const std::string& name) {
  Locked([&](DeviceState& s) { return s.name = name; });
}
int Device::SystemMemorySize() {
  return Locked([](DeviceState& s) { return s.memory; });
}
void Device::SetSystemMemorySize(int megabytes) {
  Locked([&](DeviceState& s) { return s.memory = megabytes; });
}
DeviceType Device::Type() {
  return Locked([](DeviceState& s) { return s.type; });
}
void Device::SetType(DeviceType type) {
  Locked([&](DeviceState& s) { return s.type = type; });
}

// Each assignment repeats an initialiser of DeviceState, so a default changed in one place has to
// be changed in the other as well.
void Device::Reset() {
  Locked([](DeviceState& s) {
    s.reachability = NetworkReachability::ViaLocalNetwork;
    s.width = 640;
    s.height = 960;
    s.dpi = 96.0f;
    s.orientation = ScreenOrientation::Portrait;
    s.rotations = AllowedRotations{};
    s.model = "Desktop";
    // Asked of the system again, with the mutex held, as are the host name and memory size below.
    s.os = SystemName();
    s.gpuVendor = "None";
    s.gpuName = "Headless";
    s.name = HostName();
    s.memory = MemoryMegabytes();
    s.type = DeviceType::Desktop;
    return 0;
  });
}

std::string ToString(NetworkReachability reachability) {
  switch (reachability) {
    case NetworkReachability::NotReachable:
      return "NotReachable";
    case NetworkReachability::ViaCarrierData:
      return "ViaCarrierData";
    case NetworkReachability::ViaLocalNetwork:
      return "ViaLocalNetwork";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer. With no
  // default label, a compiler can warn when a new enumerator lacks a case.
  return "NotReachable";
}

std::string ToString(ScreenOrientation orientation) {
  switch (orientation) {
    case ScreenOrientation::Portrait:
      return "Portrait";
    case ScreenOrientation::PortraitUpsideDown:
      return "PortraitUpsideDown";
    case ScreenOrientation::LandscapeLeft:
      return "LandscapeLeft";
    case ScreenOrientation::LandscapeRight:
      return "LandscapeRight";
  }
  // A value outside the enumerators reads as the same orientation the record starts with.
  return "Portrait";
}

std::string ToString(DeviceType type) {
  switch (type) {
    case DeviceType::Unknown:
      return "Unknown";
    case DeviceType::Handheld:
      return "Handheld";
    case DeviceType::Console:
      return "Console";
    case DeviceType::Desktop:
      return "Desktop";
  }
  return "Unknown";
}

}  // namespace engine
