#pragma once
// One number for the state of a run after a frame: the car's position and state, the
// run's totals and the cell chain (each cell's tile, type and place). Two runs from the
// same seed, script and frame rate must give the same number at every frame; the golden
// test pins it, and the first frame where it differs is where determinism broke.

#include <cstdint>
#include <string>

namespace headless {

std::uint64_t RunStateHash();
// Sixteen lower-case hexadecimal digits, as the hash files and summaries write it.
std::string HashHex(std::uint64_t hash);

}  // namespace headless
