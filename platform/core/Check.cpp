/*
 * Passes a failed check to one process-wide handler, which logs and aborts unless SetHandler has
 * put another in its place. CheckCapture installs a handler that records failures and puts the
 * former one back when it ends.
 */
#include "platform/core/Check.h"

#include <cstdlib>
#include <utility>

#include "platform/core/Console.h"

namespace engine {

namespace {
void AbortOnFailure(const CheckFailure& failure) {
  Console::Error(failure.file + ":" + std::to_string(failure.line) + ": " + failure.message);
  std::abort();
}

Checks::Handler& Current() {
  static Checks::Handler handler = &AbortOnFailure;
  return handler;
}
}  // namespace

void Checks::Fail(const char* file, int line, std::string_view message) {
  const CheckFailure failure{file, line, std::string(message)};
  Handler handler = Current();  // a copy: the handler may replace itself
  handler(failure);
}

Checks::Handler Checks::SetHandler(Handler handler) {
  // Moving leaves the stored handler in an unspecified state, so the next line must assign it.
  Handler previous = std::move(Current());
  Current() = handler ? std::move(handler) : Handler(&AbortOnFailure);
  return previous;
}

CheckCapture::CheckCapture()
    : previous_(Checks::SetHandler([this](const CheckFailure& f) { failures_.push_back(f); })) {}

CheckCapture::~CheckCapture() {
  // Nested captures must end in reverse order, or a handler pointing at a dead capture comes back.
  Checks::SetHandler(std::move(previous_));
}

bool CheckCapture::Contains(std::string_view text) const {
  for (const auto& f : failures_)
    if (f.message.find(text) != std::string::npos)
      return true;
  return false;
}

}  // namespace engine
