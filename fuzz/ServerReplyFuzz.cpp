// The level server's reply envelope: any bytes give one of the response types, BadParse
// unless the reply is an object whose "fR" object names a known response in "m".
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/web/TWPHPRequest.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Console::SetEcho(false);
  static TWPHPRequest request("https://levels.invalid/api", "fuzz");
  request.ReadReply(std::string_view(reinterpret_cast<const char*>(data), size));
  const auto type = request.ResponseType;
  if (type != TWPHPRequest::PHPResponseType::BadParse) {
    const nlohmann::json* name = nullptr;
    if (request.JSONData && request.JSONData->is_object()) {
      const auto result = request.JSONData->find("fR");
      if (result != request.JSONData->end() && result->is_object() && result->contains("m")) {
        name = &result->at("m");
      }
    }
    if (name == nullptr || !name->is_string() ||
        TWPHPRequest::ResponseTypeFromName(name->get<std::string>()) != type) {
      fuzz::Broken("a reply read as a response type it does not name");
    }
  }
  return 0;
}
