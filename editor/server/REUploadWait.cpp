/*
 * Follows one shared batch of uploads by polling: Start sets the batch and its deadline, and Check
 * compares the counts that others update in it. An ending drops the batch, so Through or Failed is
 * returned once and later calls give Idle.
 */
#include "editor/server/REUploadWait.h"

#include <utility>

namespace DazIvoz {

void REUploadWait::Start(std::shared_ptr<REUploadBatch> batch, std::chrono::milliseconds limit) {
  batch_ = std::move(batch);
  limit_ = limit;
  deadline_ = std::chrono::steady_clock::now() + limit;
  problem_.clear();
}

REUploadWait::State REUploadWait::Check() {
  if (batch_ == nullptr)
    return State::Idle;
  const REUploadBatch& batch = *batch_;
  // Asked before the deadline, so a batch answered in full counts even when the limit has passed
  // since the last check. An empty batch, 0 of 0, is through at once.
  if (batch.Done()) {
    if (batch.failures.empty()) {
      batch_.reset();
      return State::Through;
    }
    std::string names;
    for (const std::string& failure : batch.failures)
      names += (names.empty() ? "" : ", ") + failure;
    problem_ = std::to_string(batch.failures.size()) + " of " + std::to_string(batch.sent) +
               " uploads did not reach the level server (" + names +
               "; the log window says why). They stay unsaved.";
    batch_.reset();
    return State::Failed;
  }
  if (std::chrono::steady_clock::now() < deadline_)
    return State::Waiting;
  problem_ = "the level server has not answered " + std::to_string(batch.sent - batch.answered) +
             " of " + std::to_string(batch.sent) + " uploads in " +
             std::to_string(limit_.count() / 1000) +
             " seconds. What it has not taken stays unsaved.";
  // Dropped last: batch refers to the object this may free.
  batch_.reset();
  return State::Failed;
}

std::string REUploadWait::Progress() const {
  if (batch_ == nullptr)
    return {};
  return "Saving: " + std::to_string(batch_->answered) + " of " + std::to_string(batch_->sent) +
         " uploads answered.";
}

}  // namespace DazIvoz
