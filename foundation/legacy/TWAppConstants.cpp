/*
 * Holds one set of identifiers for the process; Settings hands out a reference, so changes last
 * until the registered reset empties them.
 */
#include "foundation/legacy/TWAppConstants.h"

#include "platform/core/StaticState.h"

namespace {

TWAppConstants::Identifiers& Stored() {
  static TWAppConstants::Identifiers identifiers;
  return identifiers;
}

const bool kRegistered = engine::StaticState::Register([] { Stored() = {}; });

}  // namespace

TWAppConstants::Identifiers& TWAppConstants::Settings() {
  (void)kRegistered;
  return Stored();
}
