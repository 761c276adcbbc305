#pragma once
// A level document as the loaders see it: objects, arrays and scalars, where every
// scalar is kept as its text. The editor quotes some numbers and not others, so a bare
// 2.5 and a quoted "2.5" must read alike; keeping the characters makes them the same
// value. A key repeated in one object keeps its last value.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class LevelValue {
 public:
  enum class Kind { Text, Array, Object };

  // Limits on what a document may hold. The level reaches the game from the level
  // server through the editor, so a document is not trusted to be small or shallow.
  static constexpr std::size_t kMaxDepth = 32;
  static constexpr std::size_t kMaxArrayLength = 4096;
  static constexpr std::size_t kMaxObjectMembers = 256;

  static LevelValue MakeText(std::string text);
  static LevelValue MakeArray() { return LevelValue(Kind::Array); }
  static LevelValue MakeObject() { return LevelValue(Kind::Object); }

  Kind GetKind() const { return kind_; }
  bool IsText() const { return kind_ == Kind::Text; }
  bool IsArray() const { return kind_ == Kind::Array; }
  bool IsObject() const { return kind_ == Kind::Object; }
  // An empty text stands for an absent value everywhere in the format.
  bool IsEmptyText() const { return kind_ == Kind::Text && text_.empty(); }

  const std::string& Text() const { return text_; }
  const std::vector<LevelValue>& Items() const { return items_; }
  const std::vector<std::pair<std::string, LevelValue>>& Members() const { return members_; }

  // The member's value, or null when the object has no such key (or this is no object).
  const LevelValue* Find(std::string_view key) const;

  void Append(LevelValue item);
  // Replaces the value of a key already present, so the last occurrence counts.
  void Set(std::string key, LevelValue value);

 private:
  explicit LevelValue(Kind kind) : kind_(kind) {}

  Kind kind_ = Kind::Text;
  std::string text_;
  std::vector<LevelValue> items_;
  std::vector<std::pair<std::string, LevelValue>> members_;
};

// Parses one document whose top level must be an object. Raises LevelDataError for text
// that is not well-formed JSON, a top level that is not an object, or a document beyond
// the limits above.
LevelValue ParseLevelDocument(std::string_view text);
