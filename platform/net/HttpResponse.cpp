/*
 * Builds a failed response: networkError set, status 0 and the body empty.
 */
#include "platform/net/HttpResponse.h"

namespace engine {

HttpResponse HttpResponse::NetworkFailure(std::string error) {
  HttpResponse response;
  response.networkError = true;
  response.error = std::move(error);
  return response;
}

}  // namespace engine
