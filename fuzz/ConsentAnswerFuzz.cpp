// The consent server's answer over any bytes, as the game receives it (the request queue
// over a transport that answers with the input): only an object whose
// "is_request_in_eea_or_unknown" is a boolean settles the European status, the way it
// says; anything else is a failed check that settles nothing.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/services/InternetConnectionHandler.h"
#include "fuzz/FuzzSupport.h"
#include "menuservices/consent/AdMobConsent.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/net/Http.h"
#include "platform/prefs/PreferenceStore.h"
#include "services/keystore/PluginInterface.h"

namespace {

std::shared_ptr<fuzz::AnsweringTransport> Setup() {
  fuzz::QuietEngine();
  const auto root = std::filesystem::temp_directory_path() / "fuzz-consent-keys";
  std::filesystem::create_directories(root);
  std::ofstream(root / "Keys.json") << R"({"AdMob":{"ConsentServer":"https://consent.invalid"}})";
  engine::Resources::SetRoot(root.string());
  auto transport = std::make_shared<fuzz::AnsweringTransport>();
  engine::Http::SetTransport(transport);
  return transport;
}

// A failed check waits to try again on a host object of its own; that wait must not
// reach into the next input.
void EndRetries(engine::Engine& engine) {
  if (engine::GameObject* host = engine::GameObject::Find("ConsentCheckRetry")) {
    engine::Object::Destroy(host);
    engine.Step(1.0f / 60.0f);
  }
}

// True when the answer settled what it says, and only that.
bool Check(const std::string& body) {
  static const std::shared_ptr<fuzz::AnsweringTransport> transport = Setup();
  engine::Engine& engine = fuzz::QuietEngine();
  transport->body = body;
  engine::PlayerPrefs::Reset();
  AdMobConsent::Reset();
  PluginInterface::Reset();
  AdMobConsent::CheckIsInEu(Reachability::ViaLocalNetwork);
  // The queue's announcing HEAD, the request, and the answer's delivery.
  for (int frame = 0; frame < 8; ++frame) {
    engine.Step(1.0f / 60.0f);
  }
  const auto reply = nlohmann::json::parse(transport->body, nullptr, false);
  const char* key = "is_request_in_eea_or_unknown";
  const bool settles = reply.is_object() && reply.contains(key) && reply[key].is_boolean();
  if (!settles) {
    return AdMobConsent::FailedChecks() == 1 && !AdMobConsent::DoesHaveInEu() &&
           !AdMobConsent::KnownOutsideEu();
  }
  const bool inEu = reply[key].get<bool>();
  return AdMobConsent::FailedChecks() == 0 &&
         (inEu ? AdMobConsent::inEU() : AdMobConsent::KnownOutsideEu());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const bool held = Check(std::string(reinterpret_cast<const char*>(data), size));
  EndRetries(fuzz::QuietEngine());
  if (!held) {
    fuzz::Broken("the European status does not follow the answer");
  }
  return 0;
}
