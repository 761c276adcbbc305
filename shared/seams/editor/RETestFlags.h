#pragma once
// The level editor's test-run flags, which the run reads: whether the game scene runs a
// test of the editor's level and how fast it goes. They sit below the run (the editor
// sits above it) and the editor's controller inherits them, so they read as
// REMain::IsInTestingMode in the editor and as RETestFlags::IsInTestingMode in the run.

namespace DazIvoz {

class RETestFlags {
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
