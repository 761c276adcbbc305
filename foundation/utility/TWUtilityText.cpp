/*
 * Shortens names and wraps text for display, and passes hashing and URI escaping on to the
 * platform. Name lengths are counted in UTF-8 characters, while wrapping counts bytes. WordWrap
 * takes one newline-delimited line at a time and asks BreakLine for a cut whenever the rest is
 * longer than the width.
 */
#include <vector>

#include "foundation/logging/EditorDebug.h"
#include "foundation/utility/TWUtility.h"
#include "platform/crypto/Md5.h"
#include "platform/text/UriEscape.h"

namespace {

// Byte offsets of each UTF-8 character, so lengths count what a player sees.
std::vector<std::size_t> CharacterStarts(std::string_view text) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
      starts.push_back(i);
  return starts;
}

std::string FirstCharacters(std::string_view text, int count) {
  const auto starts = CharacterStarts(text);
  // Tested before the cast below, which would turn a negative count into a huge one and return the
  // whole text.
  if (count <= 0)
    return {};
  if (static_cast<std::size_t>(count) >= starts.size())
    return std::string(text);
  // starts[count] is where the first dropped character begins, so the cut falls between
  // characters.
  return std::string(text.substr(0, starts[static_cast<std::size_t>(count)]));
}

int CharacterCount(std::string_view text) {
  return static_cast<int>(CharacterStarts(text).size());
}

bool IsWhite(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\n';
}

}  // namespace

// Keeps the first word and the initial of the second: "Green Valley" at length 8 becomes "Green
// V.", exactly 8 characters. At 7 that is too long, so the plain cut "Green V" is returned.
std::string TWUtility::ShortenName(std::string_view name, int length) {
  if (CharacterCount(name) <= length)
    return std::string(name);
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < name.size()) {
    const std::size_t end = std::min(name.find(' ', at), name.size());
    // Repeated spaces give empty words, which are dropped.
    if (end > at)
      words.push_back(name.substr(at, end - at));
    at = end + 1;
  }
  if (words.size() < 2) {
    TWUtils::EditorDebug::LogWarning("TWUtility.ShortenName: \"{0}\" has one word only", name);
    return FirstCharacters(name, length);
  }
  const std::string shortened = std::string(words[0]) + " " + FirstCharacters(words[1], 1) + ".";
  if (CharacterCount(shortened) > length)
    return FirstCharacters(name, length);
  return shortened;
}

// Returns how many bytes from start go on the line, without the white space at the cut. The search
// begins at start + maximum, one past the width, so a word that just fills the line still fits:
// "hello world" with maximum 5 finds the space at 5 and returns 5. With no white space in reach,
// the word is cut at maximum.
int TWUtility::BreakLine(std::string_view text, int start, int maximum) {
  const int last = std::min(start + maximum, static_cast<int>(text.size()) - 1);
  int i = last;
  while (i >= start && !IsWhite(text[static_cast<std::size_t>(i)]))
    --i;
  if (i < start)
    return maximum;
  while (i >= start && IsWhite(text[static_cast<std::size_t>(i)]))
    --i;
  return i + 1 - start;
}

std::string TWUtility::WordWrap(std::string_view text, int width) {
  if (width <= 0)
    return std::string(text);
  std::string out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t lineEnd = text.find('\n', pos);
    if (lineEnd == std::string_view::npos)
      lineEnd = text.size();
    if (lineEnd == pos) {
      out += "\n";
    } else {
      std::size_t at = pos;
      while (at < lineEnd) {
        const std::size_t rest = lineEnd - at;
        // BreakLine runs only when the rest exceeds the width, so the first byte it looks at still
        // lies before lineEnd.
        std::size_t piece =
            rest <= static_cast<std::size_t>(width)
                ? rest
                : static_cast<std::size_t>(BreakLine(text, static_cast<int>(at), width));
        out.append(text.substr(at, piece));
        out += "\n";
        at += piece;
        const std::size_t before = at;
        while (at < lineEnd && IsWhite(text[at]))
          ++at;
        if (piece == 0 && at == before)
          ++at;  // never stall on a piece that cannot be cut
      }
    }
    pos = lineEnd + 1;
  }
  return out;
}

std::string TWUtility::Md5Sum(std::string_view text) {
  return engine::crypto::Md5Hex(text);
}

std::string TWUtility::URLEscape(std::string_view text) {
  return engine::text::EscapeUriString(text);
}
