/*
 * Defines the test-run flags and registers a reset to their starting values; each default stands
 * in two places, so change both together.
 */
#include "shared/seams/editor/RETestFlags.h"

#include "platform/core/StaticState.h"

namespace DazIvoz {

bool RETestFlags::IsInTestingMode = false;
bool RETestFlags::IsIncrementingSpeed = false;
float RETestFlags::TestingSpeed = 0.4f;

void RETestFlags::ResetTestFlags() {
  IsInTestingMode = false;
  IsIncrementingSpeed = false;
  TestingSpeed = 0.4f;
}

namespace {
const bool kRegistered = engine::StaticState::Register(&RETestFlags::ResetTestFlags);
}  // namespace

}  // namespace DazIvoz
