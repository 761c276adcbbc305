#pragma once
// Freezes the whole game while a full-screen advert covers it. Each advert that
// opens asks for one pause and releases it when it closes; the engine's global
// time scale is 0 while any pause is outstanding, else `timeScale`. Pauses nest:
// two adverts open at once need two releases before time runs again.
//
// This is not the run's own pause (the pause menu's game state), which leaves the
// time scale alone. Only main-thread code calls it. It depends on nothing but the
// engine and the console, so any layer may reach it.

class PauseController {
 public:
  // True while a pause is outstanding.
  static bool paused() { return pauses > 0; }
  // The time scale used while nothing is paused.
  static float timeScale() { return unpausedTime; }
  static void SetTimeScale(float value);

  // Applies the count to the engine's time scale.
  static void SetTime();
  // One more pause.
  static void Pause() { Pause(true); }
  // True adds a pause, false releases one. Logs "pauses = N" with the count before
  // it is kept from going below 0, so a release with none outstanding logs -1.
  static void Pause(bool pause);
  // Releases one pause; with force every outstanding pause goes first.
  static void Unpause(bool force);

  static void Reset();

  static float unpausedTime;
  static int pauses;
};
