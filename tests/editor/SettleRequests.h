#pragma once
// Steps frames until the level-server client has had every answer; the transfers run in
// real time, so the wait is bounded.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "editor/server/REDataStore.h"

namespace DazIvoz::testing {

inline void SettleRequests(const std::function<void()>& stepFrame) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (REDataStore::RequestsInProgress > 0 && std::chrono::steady_clock::now() < deadline) {
    stepFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(REDataStore::RequestsInProgress, 0);
}

}  // namespace DazIvoz::testing
