/*
 * Reads the play script's text into settings and timed events, checking every value on the way.
 * ParsePlayScript cuts the text into lines and hands each to one Parser, which splits it into
 * words and treats it as a setting or an event. The Parser carries the line number and the last
 * accepted time from line to line, and collects errors instead of stopping, so one pass reports
 * every bad line. A single error withholds the whole script. ReadSetting stands apart from the
 * Parser because command-line flags go through it too, which keeps both under the same limits.
 */
#include "scenes/headless/PlayScript.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/core/Time.h"

namespace headless {

namespace {

// The words are views into the line, so they live only as long as the script's text. Carriage
// return counts as a blank, which lets files with Windows line ends parse like any other.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(" \t\r", at);
    if (start == std::string_view::npos) {
      break;
    }
    const std::size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
    words.push_back(line.substr(start, end - start));
    at = end;
  }
  return words;
}

// Whole-word numbers only ("1.5x" is not 1.5), finite.
std::optional<double> Number(std::string_view word) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // from_chars also accepts "inf" and "nan", so the finite check is needed on top of the
  // whole-word one.
  if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// Reading into an unsigned type makes from_chars refuse a minus sign, and a number beyond 64 bits
// comes back as an error rather than wrapped.
std::optional<std::uint64_t> Whole(std::string_view word) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) {
    return std::nullopt;
  }
  return value;
}

std::optional<ScriptAction> SwipeDirection(std::string_view word) {
  if (word == "left") {
    return ScriptAction::SwipeLeft;
  }
  if (word == "right") {
    return ScriptAction::SwipeRight;
  }
  if (word == "up") {
    return ScriptAction::SwipeUp;
  }
  if (word == "down") {
    return ScriptAction::SwipeDown;
  }
  return std::nullopt;
}

// Line is called once per line, in order; the caller looks at failed before it takes script, which
// may be partly filled after an error.
class Parser {
 public:
  explicit Parser(std::vector<std::string>& errors) : errors_(errors) {}

  void Line(int number, std::string_view line) {
    line_ = number;
    // Everything from '#' on is dropped. Without one, find gives npos and substr keeps the whole
    // line.
    const std::vector<std::string_view> w = Words(line.substr(0, line.find('#')));
    if (w.empty()) {
      return;
    }
    if (w[0] == "seed" || w[0] == "fps" || w[0] == "clock" || w[0] == "limit") {
      Setting(w);
    } else {
      Event(w);
    }
  }

  PlayScript script;
  bool failed = false;

 private:
  void Fail(const std::string& what) {
    errors_.push_back("line " + std::to_string(line_) + ": " + what);
    failed = true;
  }

  // The expected count includes the keyword itself, so 2 reads as "takes 1 value" in the message.
  bool Count(const std::vector<std::string_view>& w, std::size_t expected) {
    if (w.size() != expected) {
      Fail("'" + std::string(w[0]) + "' takes " + std::to_string(expected - 1) + " value" +
           (expected == 2 ? "" : "s"));
      return false;
    }
    return true;
  }

  void Setting(const std::vector<std::string_view>& w) {
    if (!Count(w, 2)) {
      return;
    }
    if (const auto why = ReadSetting(w[0], w[1], script)) {
      Fail(*why);
    }
  }

  // Each check returns at its first failure, so a line adds at most one error, and an event is
  // stored only once it is complete.
  void Event(const std::vector<std::string_view>& w) {
    const auto seconds = Number(w[0]);
    if (!seconds || *seconds < 0.0 || *seconds > PlayScript::kMaxLimitSeconds) {
      Fail("expected a setting or a time in seconds from 0; got '" + std::string(w[0]) + "'");
      return;
    }
    // Equal times pass, so several events can share one moment and keep the order they were
    // written in.
    if (*seconds < lastSeconds_) {
      Fail("events must come in time order (" + std::string(w[0]) + " s is before the line above)");
      return;
    }
    if (w.size() < 2) {
      Fail("a time needs an event: swipe, tap, doubletap or tilt");
      return;
    }
    ScriptEvent event;
    event.seconds = *seconds;
    event.line = line_;
    if (w[1] == "swipe") {
      const auto direction = w.size() == 3 ? SwipeDirection(w[2]) : std::nullopt;
      if (!direction) {
        Fail("a swipe goes left, right, up or down");
        return;
      }
      event.action = *direction;
    } else if (w[1] == "tap" || w[1] == "doubletap") {
      if (w.size() != 2) {
        Fail("'" + std::string(w[1]) + "' takes no value");
        return;
      }
      event.action = w[1] == "tap" ? ScriptAction::Tap : ScriptAction::DoubleTap;
    } else if (w[1] == "tilt") {
      const auto tilt = w.size() == 3 ? Number(w[2]) : std::nullopt;
      if (!tilt || *tilt < -1.0 || *tilt > 1.0) {
        Fail("a tilt is a number of g from -1 to 1");
        return;
      }
      event.action = ScriptAction::Tilt;
      event.tilt = static_cast<float>(*tilt);
    } else {
      Fail("unknown event '" + std::string(w[1]) + "' (swipe, tap, doubletap or tilt)");
      return;
    }
    // Moved on only by an accepted event: after a rejected line at 9 s, one at 5 s is still
    // compared with the last good time.
    lastSeconds_ = *seconds;
    script.events.push_back(event);
  }

  std::vector<std::string>& errors_;
  int line_ = 0;
  double lastSeconds_ = 0.0;
};

}  // namespace

std::optional<PlayScript> ParsePlayScript(std::string_view text, std::vector<std::string>& errors) {
  // Editors that save UTF-8 with a byte-order mark put it before the first line.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) {
    text.remove_prefix(kByteOrderMark.size());
  }
  Parser parser(errors);
  int number = 0;
  std::size_t at = 0;
  // The <= lets the text after the last newline through as a line, even when empty: "a\n" gives
  // "a" and an empty line, which Line skips. An empty text is thus a valid script without events.
  while (at <= text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    parser.Line(++number, text.substr(at, end - at));
    at = end + 1;
  }
  if (parser.failed) {
    return std::nullopt;
  }
  return std::move(parser.script);
}

static_assert(1.0f / headless::PlayScript::kMinFramesPerSecond <= engine::Time::kMaximumDeltaTime,
              "the slowest frame rate a script takes must fit under the engine's frame cap");

// Returns the reason for a refusal, or nothing on success. The target is written only after the
// value passed, so a refused one leaves it unchanged; a repeated setting replaces the earlier one.
std::optional<std::string> ReadSetting(std::string_view name, std::string_view value,
                                       PlayScript& into) {
  const std::string got = "; got '" + std::string(value) + "'";
  if (name == "seed") {
    const auto seed = Whole(value);
    if (!seed) {
      return "the seed is a whole number from 0" + got;
    }
    into.seed = *seed;
  } else if (name == "fps") {
    const auto fps = Whole(value);
    // The range is checked on the 64-bit value, before the cast to int could cut a huge number
    // down to one that looks valid.
    if (!fps || *fps < PlayScript::kMinFramesPerSecond || *fps > PlayScript::kMaxFramesPerSecond) {
      return "fps is a whole number from " + std::to_string(PlayScript::kMinFramesPerSecond) +
             " to " + std::to_string(PlayScript::kMaxFramesPerSecond) + got;
    }
    into.framesPerSecond = static_cast<int>(*fps);
  } else if (name == "clock") {
    const auto clock = engine::DateTime::Parse(std::string(value));
    if (!clock) {
      return "the clock is a date and time such as 2026-01-05T12:00:00" + got;
    }
    into.clock = *clock;
  } else if (name == "limit") {
    const auto limit = Number(value);
    if (!limit || *limit <= 0.0 || *limit > PlayScript::kMaxLimitSeconds) {
      return "the limit is seconds above 0, at most " +
             std::to_string(static_cast<int>(PlayScript::kMaxLimitSeconds)) + got;
    }
    into.limitSeconds = *limit;
  } else {
    return "unknown setting '" + std::string(name) + "'";
  }
  return std::nullopt;
}

// Gives the words a script uses for the action; a tilt's amount is not part of it. The "?" is
// reached only by a value outside the listed actions.
std::string_view ScriptActionName(ScriptAction action) {
  switch (action) {
    case ScriptAction::SwipeLeft:
      return "swipe left";
    case ScriptAction::SwipeRight:
      return "swipe right";
    case ScriptAction::SwipeUp:
      return "swipe up";
    case ScriptAction::SwipeDown:
      return "swipe down";
    case ScriptAction::Tap:
      return "tap";
    case ScriptAction::DoubleTap:
      return "doubletap";
    case ScriptAction::Tilt:
      return "tilt";
  }
  return "?";
}

}  // namespace headless
