/*
 * Lets a request through to the real transport only when its host is a loopback one, and resolves
 * any other with a network failure naming the host. The real transport is created on the first
 * loopback request and then reused.
 */
#include "tests/support/LoopbackOnlyTransport.h"

#include <string>

#include "platform/net/CurlTransport.h"
#include "platform/net/HttpOperation.h"
#include "platform/net/HttpResponse.h"

namespace testsupport {

namespace {

std::string_view HostOf(std::string_view url) {
  const auto scheme = url.find("://");
  if (scheme == std::string_view::npos) {
    return {};
  }
  url.remove_prefix(scheme + 3);
  // An @ counts only when it comes before any slash, question mark or hash: user:pw@localhost:80/a
  // yields localhost, while an @ inside a path is left alone.
  if (const auto at = url.find_first_of("@/?#"); at != std::string_view::npos && url[at] == '@') {
    url.remove_prefix(at + 1);
  }
  // A bracketed IPv6 host contains colons, so it is cut at its closing bracket and not at the
  // first colon.
  if (!url.empty() && url.front() == '[') {
    const auto close = url.find(']');
    return close == std::string_view::npos ? std::string_view{} : url.substr(0, close + 1);
  }
  return url.substr(0, url.find_first_of(":/?#"));
}

}  // namespace

bool LoopbackOnlyTransport::IsLoopbackAddress(std::string_view url) {
  const std::string_view host = HostOf(url);
  return host == "localhost" || host == "[::1]" || host.starts_with("127.");
}

void LoopbackOnlyTransport::Start(std::shared_ptr<engine::HttpOperation> operation) {
  if (IsLoopbackAddress(operation->Request().url)) {
    if (!real_) {
      real_ = std::make_shared<engine::CurlTransport>();
    }
    real_->Start(std::move(operation));
    return;
  }
  operation->Resolve(engine::HttpResponse::NetworkFailure(
      "tests reach only loopback: " + std::string(HostOf(operation->Request().url))));
}

}  // namespace testsupport
