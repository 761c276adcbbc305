/*
 * Forwards what a component is asked to the parts that carry it out: its name and tag to the
 * owning object, enabling to Lifecycle, coroutines to the current RoutineScheduler. The
 * constructor picks up the owner, and the destructor takes the component off the frame's lists.
 */
#include "platform/core/Component.h"

#include <typeinfo>
#include <utility>

#include "platform/core/Check.h"
#include "platform/core/Console.h"
#include "platform/core/FrameLists.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/TypeName.h"

namespace engine {

// Taking the pointer also clears it, so a component constructed outside AddComponent finds null
// and fails the check instead of joining the previous object.
Component::Component() : owner_(std::exchange(adding_, nullptr)) {
  ENGINE_CHECK(owner_ != nullptr, "a component must be made by GameObject::AddComponent");
}

Component::~Component() {
  FrameLists::Forget(*this);
}

Transform& Component::transform() const {
  return owner_->transform();
}

const std::string& Component::name() const {
  static const std::string kNone;
  return owner_ != nullptr ? owner_->name() : kNone;
}

bool Component::CompareTag(std::string_view tag) const {
  return owner_ != nullptr && owner_->CompareTag(tag);
}

void Component::SetEnabled(bool enabled) {
  Lifecycle::SetEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const {
  // enableCalled_ keeps this false until the enable step has happened, even if the flag and the
  // object already allow it.
  return enabled_ && owner_ != nullptr && owner_->activeInHierarchy() && enableCalled_;
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  RoutineScheduler* routines = RoutineScheduler::Current();
  if (routines == nullptr) {
    Console::Error("StartCoroutine needs a running engine");
    return {};
  }
  return routines->Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
  if (RoutineScheduler* routines = RoutineScheduler::Current())
    routines->Stop(handle);
}

void Component::StopAllCoroutines() {
  if (RoutineScheduler* routines = RoutineScheduler::Current())
    routines->StopAll(*this);
}

std::string Component::TypeName() const {
  return engine::TypeName(typeid(*this));
}

}  // namespace engine
