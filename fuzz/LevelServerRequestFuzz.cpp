// The level server's handling of one call after another, over any tokens and forms: a
// call without the right token is refused with 403 and changes nothing; every answer is
// the reply envelope, a JSON object whose "fR" names its outcome in "m".
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "editor/levelserver/LevelServer.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr const char* kToken = "fuzz-token-0123456789abcdefghijk";

bool IsEnvelope(const std::string& answer) {
  const auto reply = nlohmann::json::parse(answer, nullptr, false);
  return reply.is_object() && reply.contains("fR") && reply["fR"].is_object() &&
         reply["fR"].contains("m") && reply["fR"]["m"].is_string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Console::SetEcho(false);
  fuzz::InputReader input(data, size);
  // A fresh store each time, so one input cannot grow what the next one meets.
  levelserver::LevelServer server(kToken, ":memory:");
  int status = 0;
  std::string stored = server.Answer(kToken, "_f=level/loadAll", status);
  for (int call = 0; call < 4 && !input.Empty(); ++call) {
    const bool rightToken = (input.Byte() & 1) != 0;
    const std::string token = rightToken ? kToken : input.Text();
    const std::string form = input.Text();
    const std::string answer = server.Answer(token, form, status);
    if (!IsEnvelope(answer)) {
      fuzz::Broken("an answer that is not the reply envelope");
    }
    const int answered = status;
    const std::string now = server.Answer(kToken, "_f=level/loadAll", status);
    if (token != kToken) {
      if (answered != 403 || now != stored) {
        fuzz::Broken("a call without the token was not refused, or changed the store");
      }
    } else if (answered != 200) {
      fuzz::Broken("a call with the token answered another status than 200");
    }
    stored = now;
  }
  return 0;
}
