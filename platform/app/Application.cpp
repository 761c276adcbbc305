#include "platform/app/Application.h"

#include "platform/core/StaticState.h"

namespace engine {

namespace {

ThreadPriority& LoadingPriority() {
  static ThreadPriority priority = ThreadPriority::Normal;
  return priority;
}

const bool kRegistered = StaticState::Register(&Application::Reset);

}  // namespace

ThreadPriority Application::backgroundLoadingPriority() {
  return LoadingPriority();
}

void Application::SetBackgroundLoadingPriority(ThreadPriority priority) {
  (void)kRegistered;
  LoadingPriority() = priority;
}

void Application::Reset() {
  LoadingPriority() = ThreadPriority::Normal;
}

}  // namespace engine
