#pragma once
// One call to the maker's script-backed web API: a function name and text
// fields, sent as a form POST (or a GET query), answered with JSON whose
// member "fR" names the outcome in "m".
//
//   TWPHPRequest request(url, "level/add");
//   request.AddKeyValue("n", name);
//   co_await request.PerformRequest(true);  // inside a routine on the caller's host
//   if (!request.DidErrorOccur() && request.ResponseType == PHPResponseType::success) ...

#include <optional>
#include <string>
#include <string_view>

#include "foundation/extensions/JsonTypes.h"

#include "foundation/web/TWPHPRequestBase.h"

namespace Tarnwick::Network {

class TWPHPRequest : public TWPHPRequestBase {
 public:
  enum class PHPResponseType {
    BadParse = 0,
    dns = 1,
    bad_input = 2,
    name_in_use = 3,
    not_found = 4,
    failed = 5,
    success = 6,
  };

  using TWPHPRequestBase::TWPHPRequestBase;

  // The fields as a query: each key and value escaped on its own.
  std::string ConstructGetData() const;
  // Where a GET goes: the base address with the query joined by "?" or,
  // when the base already holds a query, by "&".
  std::string ConstructGetURL() const;

  bool StartRequest(bool post) override;
  // Takes the error text, and reads the reply when the transfer succeeded.
  void CompleteRequest() override;

  // Reads a reply envelope into JSONData and ResponseType.
  void ReadReply(std::string_view reply);

  static std::optional<PHPResponseType> ResponseTypeFromName(std::string_view name);
  static std::string_view ResponseTypeName(PHPResponseType type);

  std::optional<nlohmann::json> JSONData;
  PHPResponseType ResponseType = PHPResponseType::BadParse;
};

}  // namespace Tarnwick::Network

using TWPHPRequest = Tarnwick::Network::TWPHPRequest;
