#include "platform/device/UrlOpener.h"

#include "platform/core/Console.h"
#include "platform/core/StaticState.h"

namespace engine {

namespace {

std::vector<std::string>& Recorded() {
  static std::vector<std::string> opened;
  return opened;
}

const bool kRegistered = StaticState::Register([] { Recorded().clear(); });

}  // namespace

void UrlOpener::Open(const std::string& url) {
  Console::Log("UrlOpener: open " + url);
  Recorded().push_back(url);
}

const std::vector<std::string>& UrlOpener::Opened() {
  return Recorded();
}

}  // namespace engine
