/*
 * Exchanges tiles and segments with the level server through asynchronous requests. Add, Load,
 * Rename and Delete build a request with MakeRequest, fill in its values and give a coroutine to
 * the AsyncRunner through Start. The coroutine waits for the reply, then raises one of the store's
 * events or, for Add, calls the caller's done. A download also records the revision of each item,
 * which a caller can read with DownloadedRevision and hand back to Add, so that the answer can say
 * the copy was stale. Scoped guards keep the static request count and download flag, and
 * ResetStatics clears them along with the revisions and subscribers.
 */
#include "editor/server/REDataStore.h"

#include <map>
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

// True for the whole life of a LoadRoutine; Load returns at once while it is set.
bool REDataStore::IsDownloadingNewData = false;
int REDataStore::RequestsInProgress = 0;
// Worded as the tail of a sentence, without capital or full stop, because Problem and LoadRoutine
// both append it to their own text.
const char* const REDataStore::kTokenAdvice =
    "start the editor with RUNNER_LEVEL_SERVER_TOKEN set to the level server's own token "
    "(the editor section of the README shows how)";

namespace {

using Type = TWPHPRequest::PHPResponseType;

// One for the process, never destroyed, so a subscription can always leave it.
REDataStore& Held() {
  static REDataStore store;
  return store;
}

// Initialising this constant is what registers ResetStatics; no decision reads its value.
const bool kRegistered = engine::StaticState::Register(&REDataStore::ResetStatics);

// The revisions the last download listed, by kind (tile: true) and name.
std::map<std::pair<bool, std::string>, std::int64_t>& DownloadedRevisions() {
  // The kind is part of the key, so a tile and a segment may share a name: {true, "A"} and {false,
  // "A"} are separate entries.
  static std::map<std::pair<bool, std::string>, std::int64_t> revisions;
  return revisions;
}

// A request that keeps the reply's text, so a download can be read in the order the
// server lists its items.
class LevelRequest : public TWPHPRequest {
 public:
  using TWPHPRequest::TWPHPRequest;
  void CompleteRequest() override {
    // The base class finishes first. If no finished download is there afterwards, ReplyText stays
    // empty and TokenRefused false, and the routines read them that way.
    TWPHPRequest::CompleteRequest();
    if (DownloadData && DownloadData->IsDone()) {
      ReplyText = DownloadData->Response().Text();
      TokenRefused = DownloadData->Response().status == 403;
    }
  }
  std::string ReplyText;
  // The server answers a token it does not take with 403 Forbidden, and only then.
  bool TokenRefused = false;
};

// Counts a request in flight for as long as its routine lives, however it ends.
struct InFlight {
  InFlight() { ++REDataStore::RequestsInProgress; }
  ~InFlight() { --REDataStore::RequestsInProgress; }
  // A copy would lower the count when it died without ever having raised it.
  InFlight(const InFlight&) = delete;
  InFlight& operator=(const InFlight&) = delete;
};

// Covers the delivery to subscribers as well as the wait, so a Load called from a subscriber does
// nothing. The early returns of LoadRoutine clear the flag too.
struct DownloadFlag {
  DownloadFlag() { REDataStore::IsDownloadingNewData = true; }
  ~DownloadFlag() { REDataStore::IsDownloadingNewData = false; }
  DownloadFlag(const DownloadFlag&) = delete;
  DownloadFlag& operator=(const DownloadFlag&) = delete;
};

// The kind travels as text in the "t" value: "1" for a tile, "0" for a segment.
const char* TileFlag(bool isTile) {
  return isTile ? "1" : "0";
}

// Both are needed: the exchange itself went through, and the server's answer was success.
bool Succeeded(LevelRequest& request) {
  return !request.DidErrorOccur() && request.ResponseType == Type::success;
}

// Gives null when no server address is configured, so each caller tests the result before adding
// values.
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

// What the add's answer says beyond "m": the item's revision and whether the upload was
// made from a stale copy.
void ReadAddAnswer(const LevelRequest& request, REDataStore::AddAnswer& answer) {
  // With exceptions turned off, empty or broken text gives a discarded value and the answer keeps
  // its defaults. A reply of {"fR":{"r":7,"stale":true}} sets revision 7 and stale. Each key is
  // tested before it is read, because operator[] on a const object requires the key to exist.
  const auto reply = nlohmann::json::parse(request.ReplyText, nullptr, false);
  if (reply.is_discarded() || !reply.is_object() || !reply.contains("fR") ||
      !reply["fR"].is_object()) {
    return;
  }
  const auto& result = reply["fR"];
  if (result.contains("r") && result["r"].is_number_integer()) {
    answer.revision = result["r"].get<std::int64_t>();
  }
  // Only a JSON true counts; 1 or "true" compares unequal and leaves stale false.
  answer.stale = result.contains("stale") && result["stale"] == true;
}

// Goes from the most specific cause to the most general, so a refused token or a stale copy is
// named as such and not covered by the broader wording further down.
std::string Problem(LevelRequest& request, const REDataStore::AddAnswer& answer) {
  if (answer.tokenRefused) {
    return std::string("the level server refused this editor's token; ") +
           REDataStore::kTokenAdvice;
  }
  if (answer.stale) {
    return "another editor saved it since this copy was downloaded";
  }
  if (request.DidErrorOccur()) {
    return "the level server could not be reached (" + request.Error() + ")";
  }
  if (request.ResponseType == Type::bad_input) {
    return "the level server refused it as bad input";
  }
  return std::string("the level server answered ") +
         std::string(TWPHPRequest::ResponseTypeName(request.ResponseType));
}

// The parameters are taken by value because the coroutine goes on after Add has returned, when
// references to the caller's strings could dangle.
engine::Routine AddRoutine(std::shared_ptr<LevelRequest> request, std::string name, bool isTile,
                           std::function<void(const REDataStore::AddAnswer&)> done) {
  engine::Console::Log("ADD TIME");
  {
    // The inner block ends the count as soon as the reply is in, so done no longer sees this
    // request in RequestsInProgress.
    InFlight counted;
    co_await request->PerformRequest(true);
  }
  if (!request->ReplyText.empty()) {
    engine::Console::Log("DATA THINGY " + request->ReplyText);
  }
  REDataStore::AddAnswer answer;
  answer.confirmed = request->ResponseType == Type::success;
  answer.tokenRefused = request->TokenRefused;
  // Must come before Problem, which looks at the stale flag set here.
  ReadAddAnswer(*request, answer);
  if (answer.confirmed) {
    engine::Console::Log(std::string("Successfully updated ") + (isTile ? "tile: " : "segment: ") +
                         name);
  } else {
    answer.problem = Problem(*request, answer);
  }
  if (done) {
    done(answer);
  }
}

// The "fR"."r" object of a download: each kind's revisions by name.
void RememberRevisions(const nlohmann::ordered_json& result) {
  // Cleared before anything is read, so an item missing from this download keeps no revision from
  // an earlier one. A reply without "r" leaves the map empty.
  DownloadedRevisions().clear();
  if (!result.contains("r") || !result["r"].is_object()) {
    return;
  }
  // For example, "r" holding {"t":{"A":3},"s":{"A":5}} stores 3 for tile A and 5 for segment A.
  for (const auto& [kind, isTile] : {std::pair{"t", true}, std::pair{"s", false}}) {
    if (!result["r"].contains(kind) || !result["r"][kind].is_object()) {
      continue;
    }
    for (const auto& [name, revision] : result["r"][kind].items()) {
      if (revision.is_number_integer()) {
        DownloadedRevisions()[{isTile, name}] = revision.get<std::int64_t>();
      }
    }
  }
}

// Delivers the members of one answer object, in the order the server listed them.
void Deliver(const nlohmann::ordered_json& items, const char* kind,
             engine::Event<std::string, std::string>& callback) {
  if (!items.is_object()) {
    return;
  }
  for (const auto& [name, value] : items.items()) {
    // An item has to arrive as a string holding JSON text; a nested object is skipped, and the
    // rest still go through.
    if (!value.is_string()) {
      TWUtils::EditorDebug::LogWarning(std::string("REDataStore: a downloaded ") + kind +
                                       " is not JSON text; skipped");
      continue;
    }
    const std::string& text = value.get_ref<const std::string&>();
    // Checked before the size, so the size warning below can print the name, while this warning
    // leaves it out.
    if (!REUtility::IsValidItemName(name)) {
      TWUtils::EditorDebug::LogWarning(std::string("REDataStore: a downloaded ") + kind +
                                       " has an empty name or one with a quote, backslash or "
                                       "control character; skipped");
      continue;
    }
    // Counts bytes, not characters; an item of exactly kMaxItemBytes passes, here and in Add.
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
  // Tested before the general failure check, which would return without telling the user about the
  // token.
  if (request->TokenRefused) {
    TWUtils::EditorDebug::LogError(
        std::string("The level was not downloaded: the level server refused this editor's "
                    "token. To edit, ") +
        REDataStore::kTokenAdvice + ".");
    co_return;
  }
  if (!Succeeded(*request) || !request->JSONData) {
    co_return;
  }
  // The text is parsed again as ordered_json because that type keeps the server's order, where
  // plain json sorts its keys.
  const auto reply = nlohmann::ordered_json::parse(request->ReplyText, nullptr, false);
  if (reply.is_discarded() || !reply.is_object() || !reply.contains("fR")) {
    co_return;
  }
  const auto& result = reply["fR"];
  REDataStore& store = REDataStore::Instance();
  // Done before the deliveries, so a subscriber can already ask DownloadedRevision about the item
  // it receives. All tiles are then delivered ahead of the first segment.
  RememberRevisions(result);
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
  // A failed rename raises nothing, so subscribers act on the new name only once the server has
  // taken it.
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
  // OnDeleteResponse is raised for a success only; a refused or failed delete gives subscribers no
  // notice.
  if (request->ResponseType == Type::success) {
    REDataStore::Instance().OnDeleteResponse.Raise(name, isTile);
  }
}

// False means the routine was dropped without running. Add turns that into a failure for its
// caller; the other requests rely on the warning.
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
  // The test serves the logging only: both paths return Instance(), and the messages frame the
  // call that makes the runner.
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
  // Keeps the runner's object across scene loads, so requests under way do not lose the object
  // that runs them.
  engine::Object::DontDestroyOnLoad(&gameObject());
}

REDataStore& REDataStore::Instance() {
  (void)kRegistered;
  return Held();
}

// The store object itself stays, so references to it remain valid; it only loses its subscribers,
// who must subscribe again.
void REDataStore::ResetStatics() {
  IsDownloadingNewData = false;
  RequestsInProgress = 0;
  DownloadedRevisions().clear();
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
  // Sends no revision and reduces the answer to its confirmed flag. The lambda copies done because
  // the reply comes after this call has returned.
  Add(name, jsonText, isTile, std::nullopt, [done](const AddAnswer& answer) {
    if (done) {
      done(answer.confirmed);
    }
  });
}

void REDataStore::Add(const std::string& name, const std::string& jsonText, bool isTile,
                      std::optional<std::int64_t> revision,
                      std::function<void(const AddAnswer&)> done) {
  // The text is level data, the name an item's; neither is secret.
  engine::Console::Log("REDataStore.Add " + name + " " + jsonText + " " + TileFlag(isTile));
  // Calls done directly, so on the early failures it runs before Add returns. Holding done by
  // reference works because fail is used only within this call.
  const auto fail = [&done](std::string problem) {
    if (done) {
      AddAnswer answer;
      answer.problem = std::move(problem);
      done(answer);
    }
  };
  // The server would refuse it: said here, with the reason, rather than as bad input.
  if (jsonText.size() > kMaxItemBytes) {
    fail("it is " + std::to_string(jsonText.size()) + " bytes, more than the " +
         std::to_string(kMaxItemBytes) + " the level server takes");
    return;
  }
  auto request = MakeRequest("level/add");
  if (request == nullptr) {
    fail("no level server is configured");
    return;
  }
  request->AddKeyValue("n", name);
  request->AddKeyValue("d", jsonText);
  request->AddKeyValue("t", TileFlag(isTile));
  // Without a revision the "r" key is left out altogether; revision 7 is sent as the text "7".
  if (revision) {
    request->AddKeyValue("r", std::to_string(*revision));
  }
  // The routine gets a copy of done, which leaves the original for fail if the start does not
  // succeed.
  if (!Start(AddRoutine(request, name, isTile, done))) {
    fail("the request could not be started");
  }
}

void REDataStore::Load() {
  TWDebug::Log("Load");
  if (IsDownloadingNewData) {
    return;
  }
  // With no server configured nothing is started, and no event follows.
  if (auto request = MakeRequest("level/loadAll")) {
    Start(LoadRoutine(request));
  }
}

std::optional<std::int64_t> REDataStore::DownloadedRevision(bool isTile,
                                                            const std::string& name) const {
  const auto found = DownloadedRevisions().find({isTile, name});
  // No entry means the last download listed no revision for this kind and name; that is kept apart
  // from a revision of 0.
  if (found == DownloadedRevisions().end()) {
    return std::nullopt;
  }
  return found->second;
}

void REDataStore::Rename(const std::string& oldName, const std::string& newName, bool isTile) {
  // The same rule Deliver applies, so a renamed item is not skipped for its name at the next
  // download.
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

// Nothing changes locally at this point; subscribers hear of the delete once DeleteRoutine has the
// server's success.
void REDataStore::Delete(const std::string& name, bool isTile) {
  if (auto request = MakeRequest("level/delete")) {
    request->AddKeyValue("n", name);
    request->AddKeyValue("t", TileFlag(isTile));
    Start(DeleteRoutine(request, name, isTile));
  }
}

}  // namespace DazIvoz
