#include "editor/server/REDataStore.h"

#include <memory>
#include <optional>
#include <utility>

#include "editor/kit/REUtility.h"
#include "editor/server/RELevelServerAddress.h"
#include "foundation/logging/EditorDebug.h"
#include "foundation/logging/TWDebug.h"
#include "foundation/web/TWPHPRequest.h"
#include "platform/core/Console.h"
#include "platform/core/Object.h"
#include "platform/core/StaticState.h"

namespace DazIvoz {

bool REDataStore::IsDownloadingNewData = false;
int REDataStore::RequestsInProgress = 0;

namespace {

using Type = TWPHPRequest::PHPResponseType;

// One for the process, never destroyed, so a subscription can always leave it.
REDataStore& Held() {
  static REDataStore store;
  return store;
}

const bool kRegistered = engine::StaticState::Register(&REDataStore::ResetStatics);

// A request that keeps the reply's text, so a download can be read in the order the
// server lists its items.
class LevelRequest : public TWPHPRequest {
 public:
  using TWPHPRequest::TWPHPRequest;
  void CompleteRequest() override {
    TWPHPRequest::CompleteRequest();
    if (DownloadData && DownloadData->IsDone()) {
      ReplyText = DownloadData->Response().Text();
    }
  }
  std::string ReplyText;
};

// Counts a request in flight for as long as its routine lives, however it ends.
struct InFlight {
  InFlight() { ++REDataStore::RequestsInProgress; }
  ~InFlight() { --REDataStore::RequestsInProgress; }
  InFlight(const InFlight&) = delete;
  InFlight& operator=(const InFlight&) = delete;
};

struct DownloadFlag {
  DownloadFlag() { REDataStore::IsDownloadingNewData = true; }
  ~DownloadFlag() { REDataStore::IsDownloadingNewData = false; }
  DownloadFlag(const DownloadFlag&) = delete;
  DownloadFlag& operator=(const DownloadFlag&) = delete;
};

const char* TileFlag(bool isTile) {
  return isTile ? "1" : "0";
}

bool Succeeded(LevelRequest& request) {
  return !request.DidErrorOccur() && request.ResponseType == Type::success;
}

std::shared_ptr<LevelRequest> MakeRequest(const char* function) {
  const std::optional<std::string> url = RELevelServerAddress::APIURL();
  if (!url) {
    return nullptr;
  }
  auto request = std::make_shared<LevelRequest>(*url, function);
  // A redirect may lead only where the configured address could.
  request->RedirectRule = [](std::string_view hop) {
    return RELevelServerAddress::IsAcceptableBase(hop);
  };
  return request;
}

engine::Routine AddRoutine(std::shared_ptr<LevelRequest> request, std::string name, bool isTile,
                           std::function<void(bool)> done) {
  engine::Console::Log("ADD TIME");
  bool confirmed = false;
  {
    InFlight counted;
    co_await request->PerformRequest(true);
  }
  if (!request->ReplyText.empty()) {
    engine::Console::Log("DATA THINGY " + request->ReplyText);
  }
  confirmed = request->ResponseType == Type::success;
  if (confirmed) {
    engine::Console::Log(std::string("Successfully updated ") + (isTile ? "tile: " : "segment: ") +
                         name);
  }
  if (done) {
    done(confirmed);
  }
}

// Delivers the members of one answer object, in the order the server listed them.
void Deliver(const nlohmann::ordered_json& items, const char* kind,
             engine::Event<std::string, std::string>& callback) {
  if (!items.is_object()) {
    return;
  }
  for (const auto& [name, value] : items.items()) {
    if (!value.is_string()) {
      TWUtils::EditorDebug::LogWarning(std::string("REDataStore: a downloaded ") + kind +
                                       " is not JSON text; skipped");
      continue;
    }
    const std::string& text = value.get_ref<const std::string&>();
    if (!REUtility::IsValidItemName(name)) {
      TWUtils::EditorDebug::LogWarning(std::string("REDataStore: a downloaded ") + kind +
                                       " has an empty name or one with a quote, backslash or "
                                       "control character; skipped");
      continue;
    }
    if (text.size() > REDataStore::kMaxItemBytes) {
      TWUtils::EditorDebug::LogWarning(
          std::string("REDataStore: the downloaded ") + kind + " " + name + " is larger than " +
          std::to_string(REDataStore::kMaxItemBytes) + " bytes; skipped");
      continue;
    }
    // Each subscriber runs guarded (Event::Raise), so one bad item stops nothing.
    callback.Raise(name, text);
  }
}

engine::Routine LoadRoutine(std::shared_ptr<LevelRequest> request) {
  DownloadFlag downloading;
  TWDebug::Log("_Async_Load");
  {
    InFlight counted;
    co_await request->PerformRequest(true);
  }
  if (!Succeeded(*request) || !request->JSONData) {
    co_return;
  }
  const auto reply = nlohmann::ordered_json::parse(request->ReplyText, nullptr, false);
  if (reply.is_discarded() || !reply.is_object() || !reply.contains("fR")) {
    co_return;
  }
  const auto& result = reply["fR"];
  REDataStore& store = REDataStore::Instance();
  if (result.contains("t")) {
    Deliver(result["t"], "tile", store.OnTileLoad);
  }
  if (result.contains("s")) {
    Deliver(result["s"], "segment", store.OnSegmentLoad);
  }
}

engine::Routine RenameRoutine(std::shared_ptr<LevelRequest> request, std::string oldName,
                              std::string newName, bool isTile) {
  {
    InFlight counted;
    co_await request->PerformRequest(true);
  }
  if (Succeeded(*request)) {
    REDataStore::Instance().OnRenameSuccess.Raise(oldName, newName, isTile);
  }
}

engine::Routine DeleteRoutine(std::shared_ptr<LevelRequest> request, std::string name,
                              bool isTile) {
  {
    InFlight counted;
    co_await request->PerformRequest(true);
  }
  if (request->ResponseType == Type::success) {
    REDataStore::Instance().OnDeleteResponse.Raise(name, isTile);
  }
}

bool Start(engine::Routine routine) {
  REDataStore::AsyncRunner* runner = REDataStore::AsyncRunner::GetRunner();
  if (runner == nullptr) {
    TWUtils::EditorDebug::LogWarning("REDataStore: no runner for the request; it is dropped");
    return false;
  }
  runner->StartCoroutine(std::move(routine));
  return true;
}

}  // namespace

REDataStore::AsyncRunner* REDataStore::AsyncRunner::GetRunner() {
  if (InstanceExists()) {
    return Instance();
  }
  engine::Console::Log("MAKE RUNNER");
  AsyncRunner* runner = Instance();
  engine::Console::Log("RUNNER MADE");
  return runner;
}

void REDataStore::AsyncRunner::Constructor() {
  gameObject().SetName("AsyncRunner");
  engine::Object::DontDestroyOnLoad(&gameObject());
}

REDataStore& REDataStore::Instance() {
  (void)kRegistered;
  return Held();
}

void REDataStore::ResetStatics() {
  IsDownloadingNewData = false;
  RequestsInProgress = 0;
  Held().ClearCallbacks();
}

void REDataStore::ClearCallbacks() {
  OnTileLoad.UnsubscribeAll();
  OnSegmentLoad.UnsubscribeAll();
  OnDeleteResponse.UnsubscribeAll();
  OnRenameSuccess.UnsubscribeAll();
}

void REDataStore::Add(const std::string& name, const std::string& jsonText, bool isTile,
                      std::function<void(bool)> done) {
  // The text is level data, the name an item's; neither is secret.
  engine::Console::Log("REDataStore.Add " + name + " " + jsonText + " " + TileFlag(isTile));
  auto request = MakeRequest("level/add");
  if (request == nullptr) {
    if (done) {
      done(false);
    }
    return;
  }
  request->AddKeyValue("n", name);
  request->AddKeyValue("d", jsonText);
  request->AddKeyValue("t", TileFlag(isTile));
  if (!Start(AddRoutine(request, name, isTile, done)) && done) {
    done(false);
  }
}

void REDataStore::Load() {
  TWDebug::Log("Load");
  if (IsDownloadingNewData) {
    return;
  }
  if (auto request = MakeRequest("level/loadAll")) {
    Start(LoadRoutine(request));
  }
}

void REDataStore::Rename(const std::string& oldName, const std::string& newName, bool isTile) {
  if (!REUtility::IsValidItemName(newName)) {
    TWUtils::EditorDebug::LogError(
        "REDataStore: a name may not be empty or hold a quote, backslash or control character");
    return;
  }
  if (auto request = MakeRequest("level/rename")) {
    request->AddKeyValue("o", oldName);
    request->AddKeyValue("n", newName);
    request->AddKeyValue("t", TileFlag(isTile));
    Start(RenameRoutine(request, oldName, newName, isTile));
  }
}

void REDataStore::Delete(const std::string& name, bool isTile) {
  if (auto request = MakeRequest("level/delete")) {
    request->AddKeyValue("n", name);
    request->AddKeyValue("t", TileFlag(isTile));
    Start(DeleteRoutine(request, name, isTile));
  }
}

}  // namespace DazIvoz
