#pragma once
// The level editor's controller. The game scene reads only its test flags, which say
// whether the run is a test of the editor's level and how fast it goes.

namespace DazIvoz {

class REMain {
 public:
  // True while the game scene runs a test of the editor's data: the level loaders then
  // read the editor's working files instead of the shipped level.
  static bool IsInTestingMode;
  // In a test run, whether the speed rises as in a normal run or stays at TestingSpeed.
  static bool IsIncrementingSpeed;
  // The fixed run speed of a test run, kept between 0.4 and 0.8 by the run controller.
  static float TestingSpeed;

  static void ResetTestFlags();
};

}  // namespace DazIvoz
