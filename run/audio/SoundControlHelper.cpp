/*
 * Turns sound names from scene events into calls on the sound controller. Awake settles which
 * controller to use and keeps a handle to it. The overloads taking a name parse it and pass the
 * type to those taking a SoundType, which look the handle up on each call and do nothing when it
 * yields no controller.
 */
#include "run/audio/SoundControlHelper.h"

#include <string>

#include "foundation/logging/FileLogger.h"
#include "platform/core/GameObject.h"
#include "run/audio/SoundController.h"

void SoundControlHelper::Awake() {
  // Existence is checked first because Instance() makes a controller when there is none, which
  // would leave the template unused.
  if (SoundController::InstanceExists()) {
    controller = SoundController::Instance();
    return;
  }
  if (soundControllerTemplate) {
    if (engine::GameObject* made = soundControllerTemplate())
      controller = made->GetComponentInChildren<SoundController>(true);
  }
  // Without a template (or one that holds none), the service makes its own.
  if (!controller)
    controller = SoundController::Instance();
}

bool SoundControlHelper::Parse(std::string_view name, SoundType& type) {
  if (TryParseName(name, type))
    return true;
  TWUtils::FileLogger::LogErrorToFile("Failed to parse soundtype : no SoundType is named \"" +
                                      std::string(name) + "\"");
  return false;
}

void SoundControlHelper::PlaySound(std::string_view name) {
  SoundType type{};
  if (Parse(name, type))
    PlaySound(type);
}

void SoundControlHelper::PlaySoundOneShot(std::string_view name) {
  SoundType type{};
  if (Parse(name, type))
    PlaySoundOneShot(type);
}

void SoundControlHelper::PlaySound(SoundType type) {
  if (SoundController* c = controller.Get())
    c->PlaySound(type);
}

void SoundControlHelper::PlaySoundOneShot(SoundType type) {
  if (SoundController* c = controller.Get())
    c->PlaySoundOneShot(type);
}

void SoundControlHelper::StopSound(SoundType type) {
  if (SoundController* c = controller.Get())
    c->StopSound(type);
}
