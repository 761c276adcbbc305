#pragma once
// The fields of a form post, kept in the order they were added: the servers the
// game talks to read the first field as the function to run.

#include <string>
#include <utility>
#include <vector>

namespace engine {

class HttpForm {
 public:
  using Field = std::pair<std::string, std::string>;

  void Add(std::string key, std::string value);
  const std::vector<Field>& Fields() const { return fields_; }
  bool Empty() const { return fields_.empty(); }

  // application/x-www-form-urlencoded body: "k=v&k2=v2", each part escaped.
  std::string Encode() const;

  static constexpr const char* kContentType = "application/x-www-form-urlencoded";

 private:
  std::vector<Field> fields_;
};

}  // namespace engine
