#include "run/track/leveldata/LevelJson.h"

#include <nlohmann/json.hpp>

#include "run/track/leveldata/LevelDataError.h"

LevelValue LevelValue::MakeText(std::string text) {
  LevelValue value(Kind::Text);
  value.text_ = std::move(text);
  return value;
}

const LevelValue* LevelValue::Find(std::string_view key) const {
  for (const auto& [name, value] : members_) {
    if (name == key) {
      return &value;
    }
  }
  return nullptr;
}

void LevelValue::Append(LevelValue item) {
  items_.push_back(std::move(item));
}

void LevelValue::Set(std::string key, LevelValue value) {
  for (auto& [name, existing] : members_) {
    if (name == key) {
      existing = std::move(value);
      return;
    }
  }
  members_.emplace_back(std::move(key), std::move(value));
}

namespace {

// Builds the tree from the parser's events, keeping each number's own characters. The
// parser itself is iterative; the limits stop a hostile document before the tree (whose
// destruction recurses) grows deep or wide.
class TreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  bool null() override { return Scalar("null"); }
  bool boolean(bool value) override { return Scalar(value ? "true" : "false"); }
  bool number_integer(number_integer_t value) override { return Scalar(std::to_string(value)); }
  bool number_unsigned(number_unsigned_t value) override { return Scalar(std::to_string(value)); }
  bool number_float(number_float_t, const string_t& text) override { return Scalar(text); }
  bool string(string_t& value) override { return Scalar(std::move(value)); }
  bool binary(binary_t&) override { return Fail("binary values are not JSON text"); }

  bool start_object(std::size_t) override { return Open(LevelValue::MakeObject()); }
  bool key(string_t& value) override {
    if (stack_.back().value.Members().size() >= LevelValue::kMaxObjectMembers) {
      return Fail("an object holds more than " + std::to_string(LevelValue::kMaxObjectMembers) +
                  " keys");
    }
    stack_.back().key = std::move(value);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(LevelValue::MakeArray()); }
  bool end_array() override { return Close(); }

  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& ex) override {
    return Fail("not well-formed JSON at byte " + std::to_string(position) + " (" + ex.what() +
                ")");
  }

  LevelValue TakeRoot() { return std::move(root_); }
  const std::string& Error() const { return error_; }
  bool HasRoot() const { return hasRoot_; }

 private:
  struct Frame {
    LevelValue value;
    std::string key;
  };

  bool Fail(std::string message) {
    if (error_.empty()) {
      error_ = std::move(message);
    }
    return false;
  }

  bool Scalar(std::string text) { return Add(LevelValue::MakeText(std::move(text))); }

  bool Open(LevelValue container) {
    if (stack_.size() >= LevelValue::kMaxDepth) {
      return Fail("nesting deeper than " + std::to_string(LevelValue::kMaxDepth) + " levels");
    }
    stack_.push_back({std::move(container), {}});
    return true;
  }

  bool Close() {
    LevelValue done = std::move(stack_.back().value);
    stack_.pop_back();
    return Add(std::move(done));
  }

  bool Add(LevelValue value) {
    if (stack_.empty()) {
      root_ = std::move(value);
      hasRoot_ = true;
      return true;
    }
    auto& top = stack_.back();
    if (top.value.IsArray()) {
      if (top.value.Items().size() >= LevelValue::kMaxArrayLength) {
        return Fail("an array holds more than " + std::to_string(LevelValue::kMaxArrayLength) +
                    " elements");
      }
      top.value.Append(std::move(value));
    } else {
      top.value.Set(std::move(top.key), std::move(value));
      top.key.clear();
    }
    return true;
  }

  std::vector<Frame> stack_;
  LevelValue root_ = LevelValue::MakeText({});
  bool hasRoot_ = false;
  std::string error_;
};

}  // namespace

LevelValue ParseLevelDocument(std::string_view text) {
  TreeBuilder builder;
  const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
  if (!ok || !builder.HasRoot()) {
    throw LevelDataError(builder.Error().empty() ? "the document is not JSON" : builder.Error());
  }
  LevelValue root = builder.TakeRoot();
  if (!root.IsObject()) {
    throw LevelDataError("the document is not a JSON object");
  }
  return root;
}
