#pragma once
// A bounded wait on the uploads of one save. The editor leaves (quits, or hands the
// level to a test run) only through it, so nothing a designer saved is left on its way
// when the editor goes: it goes once every upload is confirmed, and otherwise stays and
// says what did not reach the level server.

#include <chrono>
#include <memory>
#include <string>

#include "editor/server/REServerCopy.h"

namespace DazIvoz {

class REUploadWait {
 public:
  enum class State { Idle, Waiting, Through, Failed };

  // Waits on the batch for at most `limit`, from now.
  void Start(std::shared_ptr<REUploadBatch> batch, std::chrono::milliseconds limit);
  void Cancel() { batch_.reset(); }
  bool Waiting() const { return batch_ != nullptr; }

  // Where the wait stands. Through (every upload confirmed) and Failed (an upload
  // refused, or the limit passed with answers missing) end it; Failed leaves the reason
  // in Problem().
  State Check();

  // "Saving: 1 of 2 uploads answered." while waiting.
  std::string Progress() const;
  // Why the last wait failed: what did not reach the server, and that it stays unsaved.
  const std::string& Problem() const { return problem_; }

 private:
  std::shared_ptr<REUploadBatch> batch_;
  std::chrono::steady_clock::time_point deadline_;
  std::chrono::milliseconds limit_{0};
  std::string problem_;
};

}  // namespace DazIvoz
