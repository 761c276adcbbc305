#pragma once
// The level documents the run controller could not load at its start, with the reason:
// the game goes on with what was read, but whoever drives it without a screen (headless
// play) must be able to tell such a run from a sound one.

#include <string>
#include <vector>

namespace LevelLoadFailures {

// "<document>: <reason>", one per document that failed, in load order.
void Record(const std::string& document, const std::string& why);
const std::vector<std::string>& All();
void Clear();

}  // namespace LevelLoadFailures
