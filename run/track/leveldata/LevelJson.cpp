#include "run/track/leveldata/LevelJson.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "run/track/leveldata/LevelDataError.h"

namespace {

// The first and the last `Word` of each side, which overlap for lengths under two words.
template <typename Word>
bool SameEnds(const char* a, const char* b, std::size_t length) {
  Word a1, a2, b1, b2;
  std::memcpy(&a1, a, sizeof(Word));
  std::memcpy(&b1, b, sizeof(Word));
  std::memcpy(&a2, a + length - sizeof(Word), sizeof(Word));
  std::memcpy(&b2, b + length - sizeof(Word), sizeof(Word));
  return ((a1 ^ b1) | (a2 ^ b2)) == 0;
}

// Keys are short: compared in fixed-size pieces that overlap rather than through a call.
bool SameChars(const char* a, const char* b, std::size_t length) {
  if (length > 16) {
    return std::memcmp(a, b, length) == 0;
  }
  if (length >= 8) {
    return SameEnds<std::uint64_t>(a, b, length);
  }
  if (length >= 4) {
    return SameEnds<std::uint32_t>(a, b, length);
  }
  for (std::size_t i = 0; i < length; ++i) {
    if (a[i] != b[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace

const LevelValue* LevelValue::Find(std::string_view key) const {
  if (!IsObject()) {
    return nullptr;
  }
  for (std::size_t pair = size_ / 2; pair > 0; --pair) {
    const Node& name = children_[2 * pair - 2];
    if (name.size_ == key.size() && SameChars(name.chars_, key.data(), key.size())) {
      return &children_[2 * pair - 1];
    }
  }
  return nullptr;
}

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Where the run of characters from `at` that stand for themselves inside a string
// (printable ASCII but the quote and the backslash) ends. The document's copy ends in a NUL,
// which is no plain character, and enough padding after it for a whole scan step, so
// the scan needs no bound of its own.
const char* PlainRunEnd(const char* at) {
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  // Compared as signed bytes, everything from 0x80 up is below a space too.
  const __m128i space = _mm_set1_epi8(' ');
  for (;;) {
    const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i stops = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(sixteen, quote), _mm_cmpeq_epi8(sixteen, backslash)),
        _mm_cmplt_epi8(sixteen, space));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(stops));
    if (mask != 0) {
      return at + std::countr_zero(mask);
    }
    at += 16;
  }
#else
  static constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) {
      plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    }
    return plain;
  }();
  // Eight at a time while none of the eight is a quote, a backslash, a control character
  // or beyond ASCII, then one by one.
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighs = 0x8080808080808080ull;
  const auto anyZeroByte = [](std::uint64_t x) { return (x - kOnes) & ~x & kHighs; };
  for (;;) {
    std::uint64_t eight;
    std::memcpy(&eight, at, 8);
    const std::uint64_t stops = (eight & kHighs) | ((eight - kOnes * 0x20) & ~eight & kHighs) |
                                anyZeroByte(eight ^ (kOnes * '"')) |
                                anyZeroByte(eight ^ (kOnes * '\\'));
    if (stops != 0) {
      break;
    }
    at += 8;
  }
  while (kPlain[static_cast<unsigned char>(*at)]) {
    ++at;
  }
  return at;
#endif
}

}  // namespace

// Reads the document and builds the tree in one pass over a copy of its text that the
// document keeps: texts without escapes are left where they stand in the copy, and
// escaped ones are decoded over their own characters (a decoded text is never longer).
// Open containers are a fixed stack (the depth limit bounds it); the children of each
// wait on a scratch stack and move, side by side, into the document's blocks when it
// closes.
class LevelTreeBuilder {
 public:
  explicit LevelTreeBuilder(std::string_view text) : text_(text) {}

  LevelDocument Build() {
    if (text_.size() > LevelValue::kMaxDocumentBytes) {
      throw LevelDataError("the document is " + std::to_string(text_.size()) +
                           " bytes long; a level document holds at most " +
                           std::to_string(LevelValue::kMaxDocumentBytes));
    }
    begin_ = reinterpret_cast<char*>(NewBlock(text_.size() + kPadding));
    std::memcpy(begin_, text_.data(), text_.size());
    end_ = begin_ + text_.size();
    std::memset(end_, 0, kPadding);

    const char* at = begin_;
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") {
      at += 3;
    }
    at = SkipBlanks(at);
    if (at == end_) {
      Fail(at, "the document is empty");
    }
    if (*at != '{') {
      throw LevelDataError("the document is not a JSON object");
    }
    at = SkipBlanks(ParseTree(at));
    if (at != end_) {
      Fail(at, "text after the end of the document");
    }
    static_cast<LevelValue&>(document_) = scratch_[0];  // the top level's node
    return std::move(document_);
  }

 private:
  // Zeros after the copy's end: its NUL, then room for a string scan's last step and a
  // literal's compare.
  static constexpr std::size_t kPadding = 16;
  static constexpr std::size_t kBlockBytes = 64 * 1024;

  struct Open {
    std::size_t start;  // its first child on the scratch stack
    std::size_t count;  // elements, or members, begun so far
    bool isObject;
  };

  [[noreturn]] void Fail(const char* at, const char* what) const {
    throw LevelDataError("not well-formed JSON at byte " + std::to_string(at - begin_) + " (" +
                         what + ")");
  }

  // Room in the document's blocks. Small requests share a block; a large one (a long
  // array, the text's copy) gets a block of its own, leaving the shared one as it was.
  std::byte* Take(std::size_t bytes, std::size_t align) {
    if (bytes > kBlockBytes / 4) {
      return NewBlock(bytes);
    }
    std::size_t pad = (align - reinterpret_cast<std::uintptr_t>(next_) % align) % align;
    if (next_ == nullptr || pad + bytes > left_) {
      next_ = NewBlock(kBlockBytes);
      left_ = kBlockBytes;
      pad = 0;
    }
    std::byte* taken = next_ + pad;
    next_ = taken + bytes;
    left_ -= pad + bytes;
    return taken;
  }

  std::byte* NewBlock(std::size_t bytes) {
    // Left uninitialised: every byte handed out is written before it is read.
    document_.blocks_.emplace_back(new std::byte[bytes]);
    return document_.blocks_.back().get();
  }

  // The next free place on the scratch stack, which grows by doubling.
  LevelValue::Node& Push() {
    if (top_ == limit_) [[unlikely]] {
      Grow();
    }
    return *top_++;
  }

  void Grow() {
    const std::size_t used = Used();
    const std::size_t capacity = used == 0 ? 256 : 2 * used;
    auto grown = std::make_unique<LevelValue::Node[]>(capacity);
    std::copy(scratch_.get(), top_, grown.get());
    scratch_ = std::move(grown);
    top_ = scratch_.get() + used;
    limit_ = scratch_.get() + capacity;
  }

  std::size_t Used() const { return static_cast<std::size_t>(top_ - scratch_.get()); }

  void PushText(const char* chars, std::size_t length) {
    LevelValue::Node& node = Push();
    node.chars_ = chars;
    node.size_ = static_cast<std::uint32_t>(length);
    node.kind_ = LevelValue::Kind::Text;
  }

  // The open container's children leave the scratch stack for the document's blocks, and
  // the container takes their place.
  void Close(const Open& open) {
    LevelValue::Node* const first = scratch_.get() + open.start;
    const auto count = static_cast<std::size_t>(top_ - first);
    const LevelValue::Node* children = nullptr;
    if (count > 0) {
      auto* block = reinterpret_cast<LevelValue::Node*>(
          Take(count * sizeof(LevelValue::Node), alignof(LevelValue::Node)));
      std::copy(first, top_, block);
      children = block;
    }
    top_ = first;
    LevelValue::Node& node = Push();
    node.children_ = children;
    node.size_ = static_cast<std::uint32_t>(count);
    node.kind_ = open.isObject ? LevelValue::Kind::Object : LevelValue::Kind::Array;
  }

  static const char* SkipBlanks(const char* at) {
    // Level documents are mostly written without blanks: one compare turns most
    // characters away.
    while (*at <= ' ' && IsBlank(*at)) {
      ++at;
    }
    return at;
  }

  // Reads the container at `at` with everything in it, leaving its one node on the
  // scratch stack; returns where it ends.
  const char* ParseTree(const char* at) {
    std::array<Open, LevelValue::kMaxDepth> open;
    std::size_t depth = 0;
    for (;;) {
      // A value starts at `at`.
      const char c = *at;
      if (c == '{' || c == '[') {
        if (depth == LevelValue::kMaxDepth) {
          throw LevelDataError("nesting deeper than " + std::to_string(LevelValue::kMaxDepth) +
                               " levels");
        }
        const bool isObject = c == '{';
        open[depth++] = Open{Used(), 0, isObject};
        at = SkipBlanks(at + 1);
        if (*at == (isObject ? '}' : ']')) {
          Close(open[--depth]);
          ++at;
        } else {
          at = BeginElement(open[depth - 1], at);
          continue;
        }
      } else if (c == '"') {
        at = ParseString(at);
      } else if (c == 't') {
        at = ParseLiteral(at, "true");
      } else if (c == 'f') {
        at = ParseLiteral(at, "false");
      } else if (c == 'n') {
        at = ParseLiteral(at, "null");
      } else {
        at = ParseNumber(at);
      }
      // A value has ended: what follows is its container's business.
      for (;;) {
        if (depth == 0) {
          return at;
        }
        Open& container = open[depth - 1];
        at = SkipBlanks(at);
        if (*at == ',') {
          at = BeginElement(container, SkipBlanks(at + 1));
          break;
        }
        if (*at != (container.isObject ? '}' : ']')) {
          Fail(at, container.isObject ? "',' or '}' expected" : "',' or ']' expected");
        }
        Close(container);
        --depth;
        ++at;
      }
    }
  }

  // Counts the element beginning at `at` against its container's limit and, in an object,
  // reads its key and colon; returns where its value starts.
  [[gnu::always_inline]] const char* BeginElement(Open& container, const char* at) {
    ++container.count;
    if (!container.isObject) {
      if (container.count > LevelValue::kMaxArrayLength) {
        throw LevelDataError("an array holds more than " +
                             std::to_string(LevelValue::kMaxArrayLength) + " elements");
      }
      return at;
    }
    if (container.count > LevelValue::kMaxObjectMembers) {
      throw LevelDataError("an object holds more than " +
                           std::to_string(LevelValue::kMaxObjectMembers) + " keys");
    }
    if (*at != '"') {
      Fail(at, "a key must be a string");
    }
    at = SkipBlanks(ParseString(at));
    if (*at != ':') {
      Fail(at, "':' expected after a key");
    }
    return SkipBlanks(at + 1);
  }

  const char* ParseLiteral(const char* at, std::string_view word) {
    // The padding after the copy's end holds no letter, so the compare may run into it.
    if (std::memcmp(at, word.data(), word.size()) != 0) {
      Fail(at, "not a JSON value");
    }
    PushText(at, word.size());
    return at + word.size();
  }

  // The number's own characters are its text; no value is worked out here. Its faults
  // are placed at its first character.
  const char* ParseNumber(const char* at) {
    const char* end = at;
    const auto digits = [&end] {
      const char* first = end;
      while (IsDigit(*end)) {
        ++end;
      }
      return end != first;
    };
    if (*end == '-') {
      ++end;
    }
    if (*end == '0') {
      ++end;
    } else if (!digits()) {
      Fail(at, "not a JSON value");
    }
    if (*end == '.') {
      ++end;
      if (!digits()) {
        Fail(at, "digits expected after '.'");
      }
    }
    if (*end == 'e' || *end == 'E') {
      ++end;
      if (*end == '+' || *end == '-') {
        ++end;
      }
      if (!digits()) {
        Fail(at, "digits expected in the exponent");
      }
    }
    PushText(at, static_cast<std::size_t>(end - at));
    return end;
  }

  // Four hex digits from `at`; a bad digit is placed just after itself.
  unsigned Hex4(const char*& at) const {
    if (end_ - at < 4) {
      Fail(at, "four hex digits expected after \\u");
    }
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = *at++;
      value <<= 4;
      if (IsDigit(c)) {
        value |= static_cast<unsigned>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        value |= static_cast<unsigned>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        value |= static_cast<unsigned>(c - 'A' + 10);
      } else {
        Fail(at, "four hex digits expected after \\u");
      }
    }
    return value;
  }

  static char* StoreCodePoint(unsigned cp, char* to) {
    if (cp < 0x80) {
      *to++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
      *to++ = static_cast<char>(0xC0 | (cp >> 6));
      *to++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      *to++ = static_cast<char>(0xE0 | (cp >> 12));
      *to++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *to++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      *to++ = static_cast<char>(0xF0 | (cp >> 18));
      *to++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      *to++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *to++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return to;
  }

  // The escape after a backslash, read from `at` and decoded at `to` (which never runs
  // ahead of `at`); returns where the escape ends.
  const char* ParseEscape(const char* at, char*& to) const {
    const char c = *at;
    switch (c) {
      case '"':
      case '\\':
      case '/':
        *to++ = c;
        return at + 1;
      case 'b':
        *to++ = '\b';
        return at + 1;
      case 'f':
        *to++ = '\f';
        return at + 1;
      case 'n':
        *to++ = '\n';
        return at + 1;
      case 'r':
        *to++ = '\r';
        return at + 1;
      case 't':
        *to++ = '\t';
        return at + 1;
      case 'u':
        break;
      default:
        Fail(at, "an unknown escape");
    }
    ++at;
    unsigned cp = Hex4(at);
    if (cp >= 0xDC00 && cp <= 0xDFFF) {
      Fail(at, "a lone low surrogate");
    }
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      if (at[0] != '\\' || at[1] != 'u') {
        Fail(at, "a high surrogate without its low half");
      }
      at += 2;
      const unsigned low = Hex4(at);
      if (low < 0xDC00 || low > 0xDFFF) {
        Fail(at, "a high surrogate without its low half");
      }
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    to = StoreCodePoint(cp, to);
    return at;
  }

  // One UTF-8 character of two to four bytes at `at`, well formed (no overlong forms, no
  // surrogates, nothing above U+10FFFF), copied to `to` as it stands; returns where it
  // ends.
  const char* CopyMultibyte(const char* at, char*& to) const {
    const auto byte = [at](std::size_t i) { return static_cast<unsigned char>(at[i]); };
    const unsigned lead = byte(0);
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      low = lead == 0xE0 ? 0xA0 : 0x80;
      high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      low = lead == 0xF0 ? 0x90 : 0x80;
      high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
      Fail(at, "text that is not UTF-8");
    }
    // A byte past the end reads as the padding's zero, which no continuation is.
    for (std::size_t i = 1; i < length; ++i) {
      const unsigned b = byte(i);
      if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) {
        Fail(at, "text that is not UTF-8");
      }
    }
    std::memmove(to, at, length);
    to += length;
    return at + length;
  }

  // The string whose opening quote is at `at`; returns where it ends.
  [[gnu::always_inline]] const char* ParseString(const char* at) {
    char* const start = begin_ + (at + 1 - begin_);
    const char* read = PlainRunEnd(start);
    // Most strings are plain characters up to their closing quote, left where they are.
    if (*read == '"') [[likely]] {
      PushText(start, static_cast<std::size_t>(read - start));
      return read + 1;
    }
    return ParseEscapedString(start, begin_ + (read - begin_));
  }

  // The rest of a string from its first character that does not stand for itself, decoded
  // over its own characters. Kept apart so that the plain strings' path stays short.
  [[gnu::noinline]] const char* ParseEscapedString(char* start, char* write) {
    const char* read = write;
    for (;;) {
      const auto c = static_cast<unsigned char>(*read);
      if (c == '"') {
        PushText(start, static_cast<std::size_t>(write - start));
        return read + 1;
      }
      if (c == '\\') {
        read = ParseEscape(read + 1, write);
      } else if (c < 0x20) {
        Fail(read, read == end_ ? "a string without its closing quote"
                                : "a control character inside a string");
      } else {
        read = CopyMultibyte(read, write);
      }
      const char* plainEnd = PlainRunEnd(read);
      std::memmove(write, read, static_cast<std::size_t>(plainEnd - read));
      write += plainEnd - read;
      read = plainEnd;
    }
  }

  std::string_view text_;
  char* begin_ = nullptr;  // the document's copy of the text
  char* end_ = nullptr;
  LevelDocument document_;
  std::byte* next_ = nullptr;  // the free part of the shared block
  std::size_t left_ = 0;
  std::unique_ptr<LevelValue::Node[]> scratch_;
  LevelValue::Node* top_ = nullptr;  // the scratch stack's first free place
  LevelValue::Node* limit_ = nullptr;
};

LevelDocument ParseLevelDocument(std::string_view text) {
  return LevelTreeBuilder(text).Build();
}
