#include "shared/seams/menus/IMenuManager.h"

#include "platform/core/StaticState.h"

IMenuManager* IMenuManager::Manager = nullptr;

namespace {

const bool kRegistered = engine::StaticState::Register(&IMenuManager::Reset);

}  // namespace

void IMenuManager::Reset() {
  // The instance belongs to its scene; a reset only forgets it.
  Manager = nullptr;
}

void IMenuManager::Awake() {
  managerClaim_.Claim();
}

void IMenuManager::OnDestroy() {
  managerClaim_.Release();
}

void IMenuManager::NotImplemented(const char* operation) {
  throw MenuNotImplemented(std::string("IMenuManager: ") + operation + " Not Implemented");
}
