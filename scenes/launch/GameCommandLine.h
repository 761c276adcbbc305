#pragma once
// The game executable's command line, read before anything starts:
//
//   runner [--headless] [--frames N] [--web | --editor]
//   runner --play SCRIPT [--fps N] [--seed N] [--clock T] [--limit S] [--json]
//          [--hashes FILE] [--profile FILE]
//   runner --help
//
// A flag it does not know, a stray argument or a bad value is refused with one line on
// the error stream and exit status 2, before any window, engine or profile is opened.

#include <span>
#include <string>
#include <string_view>

namespace launch {

struct GameCommandLine {
  enum class Action { Game, Play, Help, Refuse };
  Action action = Action::Game;
  bool headless = false;
  bool editor = false;
  bool web = false;
  // Frames to step; -1 when not given (a window runs until closed, headless 120).
  long frames = -1;
  // For Refuse: the one line that says why.
  std::string refusal;
};

constexpr long kMaxFrames = 10'000'000;
// The status of a command line that is refused.
constexpr int kRefusedStatus = 2;

GameCommandLine ReadGameCommandLine(std::span<const std::string_view> args);

// Every flag and the play script's format, in brief.
std::string HelpText();

}  // namespace launch
