#pragma once
// The game executable's headless play:
//
//   runner --play SCRIPT [--fps N] [--seed N] [--clock 2026-01-05T12:00:00] [--limit SECONDS]
//          [--json] [--hashes FILE] [--profile FILE]
//
// Plays the script (see PlayScript.h) into a fresh run and prints the summary: "key: value"
// lines, or one JSON object with --json. --hashes writes the state hash after every run
// frame, one hexadecimal number a line. The run starts from a fresh profile held in
// memory (its tutorial done), so a run never depends on, or touches, the player's own;
// --profile saves it to
// that file instead (it must not exist yet).

#include <ostream>
#include <span>
#include <string_view>

namespace headless {

// True when the arguments ask for headless play.
bool WantsPlay(std::span<const std::string_view> args);
// Runs it; the process's exit status: 0 played, 2 bad arguments or script, 1 no run.
int RunPlayCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace headless
