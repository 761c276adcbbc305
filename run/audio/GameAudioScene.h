#pragma once
// The game scene's audio, as its builder puts it together: the main camera's music
// source (looping, into the mixer's music group) and the audio object holding the
// main and the coin-chime source (into the effects group), the game audio controller
// with the shipped clips, and the audio manager, which adds its pool when it starts.

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine
class GameAudioController;
class AudioManager;

class GameAudioScene {
 public:
  struct Parts {
    engine::AudioSource* music = nullptr;
    GameAudioController* controller = nullptr;
    AudioManager* manager = nullptr;
  };

  // `camera` is the main camera's object; it gets a music source when it has none.
  // The audio object is made as a root of the active scene.
  static Parts Build(engine::GameObject& camera);
};
