/*
 * Sends one call to a script-backed web API and turns its JSON reply into an outcome code.
 * StartRequest builds a form POST or a GET with the fields in its query and hands it to the base
 * class. Once the transfer is done, CompleteRequest lets the base class settle errors and passes a
 * good reply to ReadReply, which fills JSONData and ResponseType.
 */
#include "foundation/web/TWPHPRequest.h"

#include <array>
#include <utility>

#include "foundation/logging/EditorDebug.h"
#include "platform/net/HttpRequest.h"

namespace Tarnwick::Network {

namespace {

using Type = TWPHPRequest::PHPResponseType;

// Serves the lookup in both directions. An outcome without an entry here is not recognised in a
// reply, and its own name comes out as "BadParse".
constexpr std::array<std::pair<Type, std::string_view>, 7> kNames{{
    {Type::BadParse, "BadParse"},
    {Type::dns, "dns"},
    {Type::bad_input, "bad_input"},
    {Type::name_in_use, "name_in_use"},
    {Type::not_found, "not_found"},
    {Type::failed, "failed"},
    {Type::success, "success"},
}};

void LogParseFailure(const std::string& message) {
  TWUtils::EditorDebug::LogError("TWPHPRequest.PerformRequest: could not read the reply: " +
                                 message);
}

}  // namespace

// The match is exact, including case; nullopt lets ReadReply tell an unknown name from a listed
// one.
std::optional<Type> TWPHPRequest::ResponseTypeFromName(std::string_view name) {
  for (const auto& [type, text] : kNames) {
    if (text == name)
      return type;
  }
  return std::nullopt;
}

std::string_view TWPHPRequest::ResponseTypeName(Type type) {
  for (const auto& [candidate, text] : kNames) {
    if (candidate == type)
      return text;
  }
  return "BadParse";
}

std::string TWPHPRequest::ConstructGetData() const {
  return EscapedPairs();
}

std::string TWPHPRequest::ConstructGetURL() const {
  return WithQuery(m_BaseURL, ConstructGetData());
}

bool TWPHPRequest::StartRequest(bool post) {
  if (IsDownloading())
    return false;
  return StartTransfer(post ? engine::HttpRequest::PostForm(m_BaseURL, ConstructPostData())
                            : engine::HttpRequest::Get(ConstructGetURL()));
}

void TWPHPRequest::CompleteRequest() {
  // After a failed transfer JSONData and ResponseType keep their earlier values, so check
  // DidErrorOccur before reading them. A true result also means that DownloadData is not null.
  if (!EndTransfer())
    return;
  ReadReply(DownloadData->Response().Text());
}

void TWPHPRequest::ReadReply(std::string_view reply) {
  JSONData.reset();
  // With exceptions turned off, the parser reports malformed text as a discarded value.
  nlohmann::json document = nlohmann::json::parse(reply, nullptr, false);
  if (document.is_discarded()) {
    ResponseType = Type::BadParse;
    LogParseFailure("the reply is not JSON");
    return;
  }
  // Stored before the envelope is checked, so a reply that is valid JSON stays readable even when
  // the outcome is BadParse. {"fR":{"m":"success"}} passes every check below.
  JSONData = std::move(document);
  const nlohmann::json& root = *JSONData;
  // The checks come before each lookup because operator[] on a const JSON value needs the key to
  // exist.
  if (!root.is_object() || !root.contains("fR") || !root["fR"].is_object()) {
    ResponseType = Type::BadParse;
    LogParseFailure("the reply has no \"fR\" object");
    return;
  }
  const nlohmann::json& result = root["fR"];
  if (!result.contains("m") || !result["m"].is_string()) {
    ResponseType = Type::BadParse;
    LogParseFailure("\"fR\" has no response name \"m\"");
    return;
  }
  const auto name = result["m"].get<std::string>();
  const auto type = ResponseTypeFromName(name);
  if (!type) {
    ResponseType = Type::BadParse;
    LogParseFailure("unknown response name \"" + name + "\"");
    return;
  }
  ResponseType = *type;
}

}  // namespace Tarnwick::Network
