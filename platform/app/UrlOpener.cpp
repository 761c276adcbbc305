/*
 * Logs each opened link and appends it to one process-wide list, which Opened exposes by reference
 * and Reset empties; repeated links are kept as separate entries.
 */
#include "platform/app/UrlOpener.h"

#include "platform/core/Console.h"
#include "platform/core/StaticState.h"

namespace engine {

namespace {

std::vector<std::string>& Record() {
  static std::vector<std::string> opened;
  return opened;
}

const bool kRegistered = StaticState::Register(&UrlOpener::Reset);

}  // namespace

void UrlOpener::Open(const std::string& url) {
  Console::Log("Opening " + url);
  Record().push_back(url);
}

const std::vector<std::string>& UrlOpener::Opened() {
  return Record();
}

void UrlOpener::Reset() {
  Record().clear();
}

}  // namespace engine
