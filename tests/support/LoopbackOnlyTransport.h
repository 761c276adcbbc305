#pragma once
// The transport every test starts with: requests to this machine's loopback go out for
// real (the loopback test servers), anything else fails at once. A test never waits on
// a name lookup or a server it does not run, however loaded the machine is.

#include <memory>
#include <string_view>

#include "platform/net/HttpTransport.h"

namespace testsupport {

class LoopbackOnlyTransport final : public engine::HttpTransport {
 public:
  void Start(std::shared_ptr<engine::HttpOperation> operation) override;

  // True for 127.0.0.0/8, localhost and [::1].
  static bool IsLoopbackAddress(std::string_view url);

 private:
  std::shared_ptr<engine::HttpTransport> real_;  // made on the first loopback request
};

}  // namespace testsupport
