#include "editor/REMain.h"

#include "platform/core/StaticState.h"

namespace DazIvoz {

bool REMain::IsInTestingMode = false;
bool REMain::IsIncrementingSpeed = false;
float REMain::TestingSpeed = 0.4f;

void REMain::ResetTestFlags() {
  IsInTestingMode = false;
  IsIncrementingSpeed = false;
  TestingSpeed = 0.4f;
}

namespace {
const bool kRegistered = engine::StaticState::Register(&REMain::ResetTestFlags);
}  // namespace

}  // namespace DazIvoz
