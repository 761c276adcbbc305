#pragma once
// Work that finishes later (a scene load, a web request). Routines can wait on
// anything that implements IAsyncOperation: `co_await operation;` with a
// std::shared_ptr to it.

#include <memory>

#include "platform/core/Event.h"

namespace engine {

class IAsyncOperation {
 public:
  virtual ~IAsyncOperation() = default;
  virtual bool isDone() const = 0;
  virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
};

// A scene load in progress. progress runs from 0 to 0.9 while the scene loads;
// with allowSceneActivation false it waits there; activation takes it to 1 and done.
class AsyncOperation : public IAsyncOperation {
 public:
  bool isDone() const override { return done_; }
  float progress() const override { return progress_; }

  bool allowSceneActivation = true;
  // Raised once, when the operation is done.
  Event<> completed;

  // For the code that carries the operation out.
  void SetProgress(float p) { progress_ = p; }
  void Complete();

 private:
  float progress_ = 0.0f;
  bool done_ = false;
};

inline void AsyncOperation::Complete() {
  if (done_)
    return;
  progress_ = 1.0f;
  done_ = true;
  completed.Raise();
}

}  // namespace engine
