#pragma once
// The rules of the run's pace, apart from the player that applies them: how fast the
// track runs for a given running time, how likely a mystery box is, and how the
// tutorial's cells slow the car to a standstill where they teach a move.

#include <string_view>

namespace RunSpeed {

inline constexpr float kStartSpeed = 0.4f;  // cells per second at the start
inline constexpr float kTopSpeed = 0.8f;    // reached after kRampSeconds of running
inline constexpr float kRampSeconds = 120.0f;
inline constexpr float kCellLength = 39.99f;  // world units
inline constexpr int kCellDistance = 25;      // distance units a cell counts

// The base speed for a running time: 0.4 rising linearly to 0.8 over 120 s.
float BaseSpeed(float timeRunning);

// Percent chance of a mystery box: 0 up to 25 s, then rising to 30 at 625 s.
float MysteryBoxChance(float timeRunning);

// The tutorial's slow-down factor on a cell with this tile name at cell clock t. Tutorial
// cells ("Tutorial Slow ...") bring the car to rest just before the move they teach; any
// other cell lifts a factor below 1 back to 1.
float TutorialFactor(std::string_view tileName, float t, float current);

}  // namespace RunSpeed
