#pragma once
// Frames until every queued web request has been answered and handed back, for the tests that
// talk to a LoopbackServer: its answers come on libcurl's thread, so a fixed number of frames
// would race it. Gives up after ten seconds so a lost answer fails the test instead of hanging.

#include <chrono>
#include <thread>

#include "foundation/web/WebRequest.h"

namespace testsupport {

// `step` runs one frame; `settleFrames` more run after the queue is empty so the answers'
// callbacks have had their frame.
template <class Step>
void StepUntilWebIdle(Step step, int settleFrames) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  do {
    step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } while ((!TWUtils::WebRequest::Instance()->IsIdle() || TWUtils::WebRequest::Waiting() > 0) &&
           std::chrono::steady_clock::now() < deadline);
  for (int i = 0; i < settleFrames; ++i)
    step();
}

}  // namespace testsupport
