#pragma once
// Lets scene events play the sound controller's sounds by name. At creation it uses
// the live sound controller, or makes one from its template when there is none.

#include <functional>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "run/audio/SoundType.h"

namespace engine {
class GameObject;
}
class SoundController;

class SoundControlHelper : public engine::Component {
 public:
  // Makes an object holding a sound controller (the scene sets it).
  std::function<engine::GameObject*()> soundControllerTemplate;
  engine::Handle<SoundController> controller;

  // The name is a SoundType's exact name; any other is logged and plays nothing.
  void PlaySound(std::string_view name);
  void PlaySoundOneShot(std::string_view name);
  void PlaySound(SoundType type);
  void PlaySoundOneShot(SoundType type);
  void StopSound(SoundType type);

 protected:
  void Awake() override;

 private:
  static bool Parse(std::string_view name, SoundType& type);
};
