#pragma once
// A level document as the loaders see it: objects, arrays and scalars, where every
// scalar is kept as its text. The editor quotes some numbers and not others, so a bare
// 2.5 and a quoted "2.5" must read alike; keeping the characters makes them the same
// value (a bare -0 stays "-0", and a bare 1e400 is text like any other until a key that
// is read needs it as a number). A key repeated in one object keeps its last value.
//
// The tree is small: every value is one 16-byte node, the nodes of a container lie side
// by side and are carved out of a few large blocks, never one allocation per value. The
// texts are views into the document's own copy of the text it was read from. Values live
// as long as the LevelDocument they came from (the text read may go at once).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

class LevelValue {
 public:
  enum class Kind : std::uint8_t { Text, Array, Object };

  // Limits on what a document may hold. The level reaches the game from the level
  // server through the editor, so a document is not trusted to be small or shallow.
  // A shipped tiles document is about 90 KiB.
  static constexpr std::size_t kMaxDocumentBytes = 4u << 20;
  static constexpr std::size_t kMaxDepth = 32;
  static constexpr std::size_t kMaxArrayLength = 4096;
  static constexpr std::size_t kMaxObjectMembers = 256;

  struct Node;

  Kind GetKind() const { return kind_; }
  bool IsText() const { return kind_ == Kind::Text; }
  bool IsArray() const { return kind_ == Kind::Array; }
  bool IsObject() const { return kind_ == Kind::Object; }
  // An empty text stands for an absent value everywhere in the format.
  bool IsEmptyText() const { return kind_ == Kind::Text && size_ == 0; }

  // A scalar's characters; empty for a container.
  std::string_view Text() const { return IsText() ? std::string_view(chars_, size_) : ""; }
  // An array's elements in order; empty for anything else.
  std::span<const Node> Items() const;
  // The member's value (the last one when the key is repeated), or null when the object
  // has no such key (or this is no object).
  const LevelValue* Find(std::string_view key) const;

 protected:
  LevelValue() = default;
  LevelValue(const LevelValue&) = default;
  LevelValue& operator=(const LevelValue&) = default;
  ~LevelValue() = default;

 private:
  friend class LevelTreeBuilder;

  // A text's characters, or a container's first child (an object's children alternate
  // key, value).
  union {
    const char* chars_ = nullptr;
    const Node* children_;
  };
  std::uint32_t size_ = 0;  // text length, or the number of children
  Kind kind_ = Kind::Text;
};

// The stored form of a value. Only a document hands values out, by reference, so that
// no value is copied away from the document that holds its text.
struct LevelValue::Node : LevelValue {};
static_assert(sizeof(LevelValue::Node) == 16);

inline std::span<const LevelValue::Node> LevelValue::Items() const {
  if (!IsArray()) {
    return {};
  }
  return {children_, size_};
}

// A parsed document: its top-level object, and the storage every value in it lives in.
class LevelDocument : public LevelValue {
 public:
  LevelDocument(LevelDocument&&) noexcept = default;
  LevelDocument(const LevelDocument&) = delete;
  LevelDocument& operator=(const LevelDocument&) = delete;
  ~LevelDocument() = default;

 private:
  friend class LevelTreeBuilder;
  LevelDocument() = default;

  // The blocks every node and text below the top level lives in (the text's copy among
  // them); they never move.
  std::vector<std::unique_ptr<std::byte[]>> blocks_;
};

// Parses one document whose top level must be an object. Raises LevelDataError for a
// document longer than kMaxDocumentBytes (before reading any of it), text that is not
// well-formed JSON (RFC 8259, UTF-8; a leading byte-order mark is skipped), a top level
// that is not an object, or a document beyond the other limits above.
LevelDocument ParseLevelDocument(std::string_view text);
