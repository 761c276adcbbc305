#include "run/track/leveldata/LevelJson.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "run/track/leveldata/LevelDataError.h"

const LevelValue* LevelValue::Find(std::string_view key) const {
  if (!IsObject()) {
    return nullptr;
  }
  for (std::size_t pair = size_ / 2; pair > 0; --pair) {
    const Node& name = children_[2 * pair - 2];
    // The length and the first character turn most keys away before a compare.
    if (name.size_ == key.size() && (key.empty() || name.chars_[0] == key[0]) &&
        name.Text() == key) {
      return &children_[2 * pair - 1];
    }
  }
  return nullptr;
}

// Reads the document by recursive descent (the depth limit bounds the recursion) and
// builds the tree: the children of an open container wait in a scratch stack and move,
// side by side, into the document's blocks when the container closes.
class LevelTreeBuilder {
 public:
  explicit LevelTreeBuilder(std::string_view text) : text_(text) {}

  LevelDocument Build() {
    if (text_.size() > LevelValue::kMaxDocumentBytes) {
      throw LevelDataError("the document is " + std::to_string(text_.size()) +
                           " bytes long; a level document holds at most " +
                           std::to_string(LevelValue::kMaxDocumentBytes));
    }
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") {
      at_ = 3;
    }
    SkipBlanks();
    if (at_ >= text_.size()) {
      Fail("the document is empty");
    }
    if (text_[at_] != '{') {
      throw LevelDataError("the document is not a JSON object");
    }
    ParseValue(0);
    const LevelValue::Node root = scratch_.back();
    scratch_.pop_back();
    SkipBlanks();
    if (at_ != text_.size()) {
      Fail("text after the end of the document");
    }
    static_cast<LevelValue&>(document_) = root;
    return std::move(document_);
  }

 private:
  [[noreturn]] void Fail(const char* what) const {
    throw LevelDataError("not well-formed JSON at byte " + std::to_string(at_) + " (" + what + ")");
  }

  // Room in the document's blocks. Small requests share a block; a large one (a long
  // text, a long array) gets a block of its own, leaving the shared one as it was.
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

  // Most texts are a few bytes long: copied in fixed-size pieces that overlap rather
  // than through a call.
  static void CopyText(char* to, const char* from, std::size_t length) {
    if (length >= 8 && length <= 16) {
      std::memcpy(to, from, 8);
      std::memcpy(to + length - 8, from + length - 8, 8);
    } else if (length >= 4 && length < 8) {
      std::memcpy(to, from, 4);
      std::memcpy(to + length - 4, from + length - 4, 4);
    } else if (length < 4) {
      for (std::size_t i = 0; i < length; ++i) {
        to[i] = from[i];
      }
    } else {
      std::memcpy(to, from, length);
    }
  }

  // Every value read goes straight onto the scratch stack, written where it stays: a
  // node handed back by value would be written in pieces and read back whole at once,
  // which stalls the processor on every value.
  void PushText(const char* chars, std::size_t length) {
    LevelValue::Node& node = scratch_.emplace_back();
    if (length > 0) {
      auto* stored = reinterpret_cast<char*>(Take(length, 1));
      CopyText(stored, chars, length);
      node.chars_ = stored;
    }
    node.size_ = static_cast<std::uint32_t>(length);
  }

  void SkipBlanks() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
      ++at_;
    }
  }

  char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

  void Expect(char c, const char* what) {
    if (Peek() != c) {
      Fail(what);
    }
    ++at_;
  }

  // Each of these pushes the one node it read.
  void ParseValue(std::size_t depth) {
    switch (Peek()) {
      case '{':
      case '[':
        return ParseContainer(depth + 1);
      case '"':
        return ParseString();
      case 't':
        return ParseLiteral("true");
      case 'f':
        return ParseLiteral("false");
      case 'n':
        return ParseLiteral("null");
      default:
        return ParseNumber();
    }
  }

  void ParseContainer(std::size_t depth) {
    if (depth > LevelValue::kMaxDepth) {
      throw LevelDataError("nesting deeper than " + std::to_string(LevelValue::kMaxDepth) +
                           " levels");
    }
    const bool isObject = text_[at_] == '{';
    const char close = isObject ? '}' : ']';
    ++at_;
    const std::size_t start = scratch_.size();
    std::size_t count = 0;
    SkipBlanks();
    if (Peek() == close) {
      ++at_;
    } else {
      for (;;) {
        ++count;
        if (isObject) {
          if (count > LevelValue::kMaxObjectMembers) {
            throw LevelDataError("an object holds more than " +
                                 std::to_string(LevelValue::kMaxObjectMembers) + " keys");
          }
          if (Peek() != '"') {
            Fail("a key must be a string");
          }
          ParseString();
          SkipBlanks();
          Expect(':', "':' expected after a key");
          SkipBlanks();
        } else if (count > LevelValue::kMaxArrayLength) {
          throw LevelDataError("an array holds more than " +
                               std::to_string(LevelValue::kMaxArrayLength) + " elements");
        }
        ParseValue(depth);
        SkipBlanks();
        if (Peek() == ',') {
          ++at_;
          SkipBlanks();
          continue;
        }
        Expect(close, isObject ? "',' or '}' expected" : "',' or ']' expected");
        break;
      }
    }
    LevelValue::Node node;
    node.kind_ = isObject ? LevelValue::Kind::Object : LevelValue::Kind::Array;
    node.size_ = static_cast<std::uint32_t>(scratch_.size() - start);
    if (node.size_ > 0) {
      auto* block = reinterpret_cast<LevelValue::Node*>(
          Take(node.size_ * sizeof(LevelValue::Node), alignof(LevelValue::Node)));
      std::uninitialized_copy(scratch_.begin() + static_cast<std::ptrdiff_t>(start), scratch_.end(),
                              block);
      node.children_ = block;
    }
    scratch_.resize(start);
    scratch_.push_back(node);
  }

  void Store(char c) { decoded_ += c; }

  void ParseLiteral(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) {
      Fail("not a JSON value");
    }
    return StoreToken(word.size());
  }

  void StoreToken(std::size_t length) {
    PushText(text_.data() + at_, length);
    at_ += length;
  }

  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  // The number's own characters are its text; no value is worked out here.
  void ParseNumber() {
    std::size_t end = at_;
    const auto digits = [&] {
      const std::size_t first = end;
      while (end < text_.size() && IsDigit(text_[end])) {
        ++end;
      }
      return end - first;
    };
    if (end < text_.size() && text_[end] == '-') {
      ++end;
    }
    if (end < text_.size() && text_[end] == '0') {
      ++end;
    } else if (digits() == 0) {
      Fail("not a JSON value");
    }
    if (end < text_.size() && text_[end] == '.') {
      ++end;
      if (digits() == 0) {
        Fail("digits expected after '.'");
      }
    }
    if (end < text_.size() && (text_[end] == 'e' || text_[end] == 'E')) {
      ++end;
      if (end < text_.size() && (text_[end] == '+' || text_[end] == '-')) {
        ++end;
      }
      if (digits() == 0) {
        Fail("digits expected in the exponent");
      }
    }
    return StoreToken(end - at_);
  }

  unsigned Hex4() {
    if (text_.size() - at_ < 4) {
      Fail("four hex digits expected after \\u");
    }
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[at_++];
      value <<= 4;
      if (IsDigit(c)) {
        value |= static_cast<unsigned>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        value |= static_cast<unsigned>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        value |= static_cast<unsigned>(c - 'A' + 10);
      } else {
        Fail("four hex digits expected after \\u");
      }
    }
    return value;
  }

  void StoreCodePoint(unsigned cp) {
    if (cp < 0x80) {
      Store(static_cast<char>(cp));
    } else if (cp < 0x800) {
      Store(static_cast<char>(0xC0 | (cp >> 6)));
      Store(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      Store(static_cast<char>(0xE0 | (cp >> 12)));
      Store(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      Store(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      Store(static_cast<char>(0xF0 | (cp >> 18)));
      Store(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      Store(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      Store(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }

  void ParseEscape() {
    const char c = Peek();
    ++at_;
    switch (c) {
      case '"':
      case '\\':
      case '/':
        Store(c);
        return;
      case 'b':
        Store('\b');
        return;
      case 'f':
        Store('\f');
        return;
      case 'n':
        Store('\n');
        return;
      case 'r':
        Store('\r');
        return;
      case 't':
        Store('\t');
        return;
      case 'u':
        break;
      default:
        --at_;
        Fail("an unknown escape");
    }
    unsigned cp = Hex4();
    if (cp >= 0xDC00 && cp <= 0xDFFF) {
      Fail("a lone low surrogate");
    }
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      if (text_.substr(at_, 2) != "\\u") {
        Fail("a high surrogate without its low half");
      }
      at_ += 2;
      const unsigned low = Hex4();
      if (low < 0xDC00 || low > 0xDFFF) {
        Fail("a high surrogate without its low half");
      }
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    StoreCodePoint(cp);
  }

  // One UTF-8 character of two to four bytes, well formed (no overlong forms, no
  // surrogates, nothing above U+10FFFF), copied as it stands.
  void CopyMultibyte() {
    const auto byte = [&](std::size_t i) {
      return at_ + i < text_.size() ? static_cast<unsigned char>(text_[at_ + i]) : 0u;
    };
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
      Fail("text that is not UTF-8");
    }
    for (std::size_t i = 1; i < length; ++i) {
      const unsigned b = byte(i);
      if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) {
        Fail("text that is not UTF-8");
      }
    }
    decoded_.append(text_.data() + at_, length);
    at_ += length;
  }

  // The characters that stand for themselves inside a string: printable ASCII but the
  // quote and the backslash.
  static constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) {
      plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    }
    return plain;
  }();

  // Where the run of such characters from at_ ends: eight at a time while none of the
  // eight is a quote, a backslash, a control character or beyond ASCII, then one by one.
  std::size_t PlainRunEnd() const {
    const char* data = text_.data();
    std::size_t end = at_;
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighs = 0x8080808080808080ull;
    const auto anyZeroByte = [](std::uint64_t x) { return (x - kOnes) & ~x & kHighs; };
    while (end + 8 <= text_.size()) {
      std::uint64_t eight;
      std::memcpy(&eight, data + end, 8);
      const std::uint64_t stops = (eight & kHighs) | ((eight - kOnes * 0x20) & ~eight & kHighs) |
                                  anyZeroByte(eight ^ (kOnes * '"')) |
                                  anyZeroByte(eight ^ (kOnes * '\\'));
      if (stops != 0) {
        break;
      }
      end += 8;
    }
    while (end < text_.size() && kPlain[static_cast<unsigned char>(data[end])]) {
      ++end;
    }
    return end;
  }

  void ParseString() {
    ++at_;  // the opening quote
    // Most strings are plain characters up to their closing quote: stored in one copy
    // straight from the text.
    std::size_t end = PlainRunEnd();
    if (end < text_.size() && text_[end] == '"') {
      const std::size_t start = at_;
      at_ = end + 1;
      return PushText(text_.data() + start, end - start);
    }
    decoded_.clear();
    for (;;) {
      decoded_.append(text_.data() + at_, end - at_);
      at_ = end;
      if (at_ >= text_.size()) {
        Fail("a string without its closing quote");
      }
      const auto c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') {
        ++at_;
        return PushText(decoded_.data(), decoded_.size());
      }
      if (c == '\\') {
        ++at_;
        ParseEscape();
      } else if (c < 0x20) {
        Fail("a control character inside a string");
      } else {
        CopyMultibyte();
      }
      end = PlainRunEnd();
    }
  }

  static constexpr std::size_t kBlockBytes = 64 * 1024;

  std::string_view text_;
  std::size_t at_ = 0;
  LevelDocument document_;
  std::byte* next_ = nullptr;  // the free part of the shared block
  std::size_t left_ = 0;
  std::vector<LevelValue::Node> scratch_;
  std::string decoded_;  // the string being read, before it is stored
};

LevelDocument ParseLevelDocument(std::string_view text) {
  return LevelTreeBuilder(text).Build();
}
