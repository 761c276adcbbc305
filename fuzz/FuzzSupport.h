#pragma once
// What the fuzz targets share: a quiet engine with an empty scene (the loaders are
// components), and a reader that splits one input into the pieces a target needs.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/net/HttpOperation.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/HttpTransport.h"

namespace fuzz {

// Creates the engine once for the process and loads an empty scene into it. The log is
// silenced: every rejected input logs, and the fuzzer's own output is what matters.
inline engine::Engine& QuietEngine() {
  static engine::Engine& engine = []() -> engine::Engine& {
    engine::Console::SetEcho(false);
    engine::Engine& created = engine::Engine::Create();
    created.RegisterScene("fuzz", [](engine::Scene&) {});
    created.LoadScene("fuzz");
    return created;
  }();
  return engine;
}

// Answers every request at once with the same body (status 200), as a server the fuzzer
// speaks for; nothing leaves the process.
class AnsweringTransport final : public engine::HttpTransport {
 public:
  void Start(std::shared_ptr<engine::HttpOperation> operation) override {
    engine::HttpResponse response;
    response.status = 200;
    response.contentType = "application/json";
    response.body.assign(body.begin(), body.end());
    operation->Resolve(std::move(response));
  }
  std::string body;
};

// Hands out an input piece by piece: a byte, a small number, or a text cut at the next
// NUL (the rest of the input when there is none), so that the fuzzer can grow each piece
// on its own.
class InputReader {
 public:
  InputReader(const std::uint8_t* data, std::size_t size)
      : rest_(reinterpret_cast<const char*>(data), size) {}

  bool Empty() const { return rest_.empty(); }

  std::uint8_t Byte() {
    if (rest_.empty()) {
      return 0;
    }
    const auto b = static_cast<std::uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return b;
  }

  std::int32_t Int() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      value = (value << 8) | Byte();
    }
    return static_cast<std::int32_t>(value);
  }

  std::string Text() {
    const std::size_t end = rest_.find('\0');
    const std::string_view piece = rest_.substr(0, end);
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    return std::string(piece);
  }

  std::string_view Rest() const { return rest_; }

 private:
  std::string_view rest_;
};

// A fault the target itself found (a property that must hold did not): abort, so that the
// fuzzer keeps the input.
[[noreturn]] inline void Broken(const char* what) {
  engine::Console::SetEcho(true);
  engine::Console::Error(std::string("fuzz: ") + what);
  __builtin_trap();
}

}  // namespace fuzz
