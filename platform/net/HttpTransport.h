#pragma once
// Whatever carries requests to servers: libcurl in the game, a scripted fake
// in unit tests.

#include <memory>

#include "platform/net/HttpOperation.h"

namespace engine {

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  // Begins the transfer and returns at once. The transport must call
  // operation->Resolve exactly once, from any thread, even when it fails or is
  // shut down first.
  virtual void Start(std::shared_ptr<HttpOperation> operation) = 0;
};

}  // namespace engine
