/*
 * Keeps one quality level for the whole process; a negative level is refused and leaves the old
 * one standing, and StaticState is given the reset that brings the default back.
 */
#include "platform/render/QualitySettings.h"

#include <string>

#include "platform/core/Console.h"
#include "platform/core/StaticState.h"

namespace engine {

namespace {
int gLevel = QualitySettings::kDefaultLevel;
const bool kRegistered = StaticState::Register(&QualitySettings::Reset);
}  // namespace

int QualitySettings::GetQualityLevel() {
  (void)kRegistered;
  return gLevel;
}

void QualitySettings::SetQualityLevel(int level) {
  if (level < 0) {
    Console::Error("QualitySettings: no quality level " + std::to_string(level));
    return;
  }
  gLevel = level;
}

void QualitySettings::Reset() {
  gLevel = kDefaultLevel;
}

}  // namespace engine
