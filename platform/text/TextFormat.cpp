/*
 * Builds a message in one left-to-right pass: literal text is copied, doubled braces become single
 * ones, and a placeholder is parsed, looked up by index, turned into text by its argument and then
 * padded. Numbers, dates and spans hand the placeholder's format to their own formatters, while
 * bool and string values ignore it. Inserted text goes straight to the output and is not scanned
 * again, so braces inside an argument stay as they are.
 */
#include "platform/text/TextFormat.h"

#include "platform/core/Console.h"
#include "platform/core/WallClock.h"
#include "platform/text/DateText.h"
#include "platform/text/NumberText.h"

namespace engine::text {

namespace {

// Merges the lambdas' call operators into one overload set, so std::visit picks a handler by the
// stored type.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// A positive alignment pads on the left, a negative one on the right: "5" becomes "  5" with 3 and
// "5  " with -3. Longer text is never cut, and the width counts bytes, not characters.
std::string Align(std::string text, int alignment) {
  const auto width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
  if (text.size() >= width)
    return text;
  const std::string pad(width - text.size(), ' ');
  return alignment < 0 ? text + pad : pad + text;
}

struct Placeholder {
  std::size_t index = 0;
  int alignment = 0;
  std::string_view format;
  std::size_t end = 0;  // one past the closing brace
};

// Reads "{index[,alignment][:format]}" starting at the opening brace.
bool ReadPlaceholder(std::string_view text, std::size_t open, Placeholder& out) {
  std::size_t i = open + 1;
  std::size_t digits = 0;
  std::size_t index = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    index = index * 10 + static_cast<std::size_t>(text[i] - '0');
    ++i;
    // A seventh digit is refused, so the index cannot overflow however long the run of digits.
    if (++digits > 6)
      return false;
  }
  if (digits == 0)
    return false;
  while (i < text.size() && text[i] == ' ')
    ++i;
  int alignment = 0;
  if (i < text.size() && text[i] == ',') {
    ++i;
    while (i < text.size() && text[i] == ' ')
      ++i;
    bool negative = false;
    if (i < text.size() && text[i] == '-') {
      negative = true;
      ++i;
    }
    std::size_t alignDigits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      alignment = alignment * 10 + (text[i] - '0');
      ++i;
      if (++alignDigits > 4)
        return false;
    }
    if (alignDigits == 0)
      return false;
    if (negative)
      alignment = -alignment;
    while (i < text.size() && text[i] == ' ')
      ++i;
  }
  std::string_view format;
  if (i < text.size() && text[i] == ':') {
    const std::size_t start = ++i;
    // Stops at either brace; a '{' then fails the closing test below, so "{0:a{" is no
    // placeholder.
    while (i < text.size() && text[i] != '}' && text[i] != '{')
      ++i;
    format = text.substr(start, i - start);
  }
  if (i >= text.size() || text[i] != '}')
    return false;
  // Written only on success, so a false return leaves out untouched.
  out = {index, alignment, format, i + 1};
  return true;
}

TimeSpan LocalOffset() {
  const std::int64_t ticks = (WallClock::Now() - WallClock::UtcNow()).Ticks();
  // Integer division truncates towards zero, so half a minute is added with the sign of the
  // difference: -299.99 minutes becomes -300.49 and then -300.
  const std::int64_t minute = TimeSpan::kTicksPerMinute;
  // The two clock reads are a moment apart: round to whole minutes.
  return TimeSpan((ticks + (ticks >= 0 ? minute / 2 : -minute / 2)) / minute * minute);
}

}  // namespace

std::string Arg::ToText(std::string_view format) const {
  return std::visit(Overloaded{
                        [](std::monostate) { return std::string(); },
                        [](bool v) { return std::string(v ? "True" : "False"); },
                        [format](std::int64_t v) { return FormatInt(v, format); },
                        [format](std::uint64_t v) { return FormatUInt(v, format); },
                        [format](float v) { return FormatFloat(v, format); },
                        [format](double v) { return FormatDouble(v, format); },
                        [](const std::string& v) { return v; },
                        [format](DateTime v) {
                          // The clocks are read for an offset only when the format contains a 'z'.
                          const bool wantsOffset = format.find('z') != std::string_view::npos;
                          return FormatDateTime(v, format,
                                                wantsOffset ? LocalOffset() : TimeSpan());
                        },
                        [format](TimeSpan v) { return FormatTimeSpan(v, format); },
                    },
                    value_);
}

std::string FormatArgs(std::string_view format, std::span<const Arg> args) {
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  bool reported = false;
  auto report = [&](std::string_view why) {
    if (reported)
      return;
    reported = true;
    Console::Error("Format: " + std::string(why) + " in \"" + std::string(format) + "\"");
  };
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '{') {
      if (i + 1 < format.size() && format[i + 1] == '{') {
        out.push_back('{');
        ++i;
        continue;
      }
      Placeholder p;
      if (!ReadPlaceholder(format, i, p)) {
        report("a brace opens no placeholder");
        // Only the brace is copied and the scan goes on after it, so "{x}" comes out unchanged and
        // its '}' adds no second report.
        out.push_back(c);
        continue;
      }
      if (p.index >= args.size()) {
        report("placeholder {" + std::to_string(p.index) + "} has no argument");
        out.append(format.substr(i, p.end - i));
      } else {
        out += Align(args[p.index].ToText(p.format), p.alignment);
      }
      // The loop's own ++i then lands on the character after the closing brace.
      i = p.end - 1;
    } else if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}')
        ++i;
      else
        report("a lone closing brace");
      out.push_back('}');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace engine::text
