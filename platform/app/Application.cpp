/*
 * Holds a few process-wide settings in function-local statics, each built on first access and
 * handed out by reference, so getters and setters work on the same object. Nothing here acts on
 * the values. Reset is registered with StaticState and puts the defaults back.
 */
#include "platform/app/Application.h"

#include "platform/core/StaticState.h"

namespace engine {

namespace {

ThreadPriority& LoadingPriority() {
  static ThreadPriority priority = ThreadPriority::Normal;
  return priority;
}

struct Product {
  std::string name = "Winged Runner";
  std::string company = "Winged Runner";
  std::string version = "1.0";
};

Product& ProductFacts() {
  static Product product;
  return product;
}

bool& DebugBuild() {
  static bool debug = false;
  return debug;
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

std::string Application::productName() {
  return ProductFacts().name;
}
std::string Application::companyName() {
  return ProductFacts().company;
}
std::string Application::version() {
  return ProductFacts().version;
}
void Application::SetProduct(std::string product, std::string company, std::string version) {
  ProductFacts() = {std::move(product), std::move(company), std::move(version)};
}

bool Application::isDebugBuild() {
  return DebugBuild();
}
void Application::SetDebugBuild(bool debug) {
  (void)kRegistered;
  DebugBuild() = debug;
}

void Application::Reset() {
  LoadingPriority() = ThreadPriority::Normal;
  // A fresh Product takes the member initializers above, so a default changed there is also what
  // Reset restores.
  ProductFacts() = Product{};
  DebugBuild() = false;
}

}  // namespace engine
