#pragma once
// What a level document that cannot be read raises inside the loaders. It never leaves
// them: each loader catches it per document, logs it and keeps what survives.

#include <stdexcept>
#include <string>

class LevelDataError : public std::runtime_error {
 public:
  explicit LevelDataError(const std::string& message) : std::runtime_error(message) {}
};
