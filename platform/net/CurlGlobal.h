#pragma once
// libcurl wants its global set-up done once, before any other call.

namespace engine {

void EnsureCurlGlobalInit();

}  // namespace engine
