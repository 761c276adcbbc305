/*
 * Sorts the arguments into one of four actions and fills in the settings for an ordinary game
 * start. It looks for help first, then for a play request, and only then reads the remaining flags
 * one by one, stopping at the first it cannot accept. Nothing is printed or started here: the
 * caller acts on the returned action, and a refusal carries its message with it.
 */
#include "scenes/launch/GameCommandLine.h"

#include <charconv>
#include <system_error>

#include "scenes/headless/PlayCommand.h"

namespace launch {

namespace {

GameCommandLine Refused(std::string why) {
  GameCommandLine line;
  line.action = GameCommandLine::Action::Refuse;
  line.refusal = "runner: " + why + " (runner --help lists the flags)";
  return line;
}

// Known separately so that such a flag given without a script is told what it belongs with,
// instead of being called unknown.
bool IsPlayFlag(std::string_view arg) {
  return arg == "--fps" || arg == "--seed" || arg == "--clock" || arg == "--limit" ||
         arg == "--json" || arg == "--hashes" || arg == "--profile";
}

}  // namespace

GameCommandLine ReadGameCommandLine(std::span<const std::string_view> args) {
  // Help wins wherever it stands, even after a bad flag or in the place of a value: "--bogus
  // --help" and "--frames --help" both give Help.
  for (const std::string_view arg : args) {
    if (arg == "--help" || arg == "-h") {
      GameCommandLine line;
      line.action = GameCommandLine::Action::Help;
      return line;
    }
  }
  // Must come before the loop below, which would refuse --fps, --seed and the other play flags.
  if (headless::WantsPlay(args)) {
    // The play command reads (and refuses) its own flags.
    GameCommandLine line;
    line.action = GameCommandLine::Action::Play;
    return line;
  }
  GameCommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--headless") {
      line.headless = true;
    } else if (arg == "--editor") {
      line.editor = true;
    } else if (arg == "--web") {
      line.web = true;
    } else if (arg == "--frames") {
      if (i + 1 >= args.size()) {
        return Refused("--frames needs a number");
      }
      // Moves past the value so the loop does not take it for a stray argument. Whatever follows
      // is used as the value, so "--frames --web" is refused as a bad number.
      const std::string_view value = args[++i];
      long n = -1;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
      // All four tests are needed: "abc" and a number too large for a long set the error, "12x"
      // parses but stops before the end, "-5" parses whole but is negative, and 10000001 is over
      // the limit. When the flag is repeated, the last value stands.
      if (error != std::errc() || end != value.data() + value.size() || n < 0 || n > kMaxFrames) {
        return Refused("--frames wants a whole number from 0 to " + std::to_string(kMaxFrames) +
                       "; got " + headless::QuotedArgument(value));
      }
      line.frames = n;
    } else if (IsPlayFlag(arg)) {
      return Refused(std::string(arg) + " goes with --play SCRIPT");
    } else if (arg.starts_with("-")) {
      return Refused("unknown flag " + headless::QuotedArgument(arg));
    } else {
      return Refused("stray argument " + headless::QuotedArgument(arg));
    }
  }
  // Checked after the loop, so the order of the two flags makes no difference.
  if (line.web && line.editor) {
    return Refused("--web and --editor start different scenes; give one");
  }
  return line;
}

// The limits and defaults are typed into the text, not built from constants: a change to
// kMaxFrames or to PlayScript's limits must be made here too.
std::string HelpText() {
  return R"(runner: the winged-car runner.

  runner [--headless] [--frames N] [--web | --editor]
    --headless     no window: step frames at a fixed 1/60 s (also without a display)
    --frames N     stop after N frames, 0 to 10000000 (headless: 120 unless given)
    --web          start the web build's loading scene, which loads "Demo"
    --editor       open the level editor, which talks to the level server
  runner --play SCRIPT [--fps N] [--seed N] [--clock T] [--limit S] [--json]
                 [--hashes FILE] [--profile FILE]
    --play SCRIPT  play the script into one headless run and print its summary
    --fps N        frames per second, 3 to 1000 (default 60)
    --seed N       the random seed, a whole number (default 1)
    --clock T      the wall clock the run starts at, such as 2026-01-05T12:00:00
    --limit S      stop after S seconds of run (default 600, at most 28800)
    --json         print the summary as one JSON object
    --hashes FILE  write the state hash after every run frame, one a line
    --profile FILE save the run's fresh profile to FILE (which must not exist)
  runner --help    this text

A play script (a regular file of at most 1 MiB, UTF-8) has one command a line; '#'
starts a comment. Settings: "seed N", "fps N", "clock T", "limit S" (the command line
wins over them). Events, in time order, at seconds of game time since the run started:
"1.5 swipe left|right|up|down", "2 tap", "2.5 doubletap", "3 tilt G" (G in -1..1).

Exit status: 0 done, 1 no run or the profile could not be saved, 2 a refused command
line or script.
)";
}

}  // namespace launch
