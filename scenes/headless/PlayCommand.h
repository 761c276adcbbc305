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
//
// The script must be a regular file of at most kMaxScriptBytes; any other flag, a stray
// argument or a bad value is refused. A run that cannot load its level, a hashes file
// that could not be written whole, or a --profile that could not be saved fails with a
// line on the error stream.

#include <cstddef>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace headless {

constexpr std::size_t kMaxScriptBytes = 1u << 20;

// True when the arguments ask for headless play.
bool WantsPlay(std::span<const std::string_view> args);
// Runs it; the process's exit status: 0 played, 2 bad arguments or script, 1 no run (or
// a run on a level that did not load, or output or a profile that could not be written).
int RunPlayCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

// A command-line argument quoted for a message: at most 80 characters, anything that is
// not printable ASCII shown as '?', so an argument cannot forge or flood the line.
std::string QuotedArgument(std::string_view arg);

}  // namespace headless
