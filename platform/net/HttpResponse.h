#pragma once
// What came back from one transfer.

#include <string>

#include "platform/net/HttpRequest.h"

namespace engine {

struct HttpResponse {
  long status = 0;            // 0 when no answer arrived
  HttpBytes body;             // raw bytes; images are decoded by whoever asked for one
  std::string contentType;    // as the server sent it
  std::string error;          // empty on success
  bool networkError = false;  // no connection, name, TLS, time-out, size limit, cancelled
  bool httpError = false;     // the server answered with status 400 or above

  bool Failed() const { return networkError || httpError; }
  std::string Text() const { return std::string(body.begin(), body.end()); }

  static HttpResponse NetworkFailure(std::string error);
};

}  // namespace engine
