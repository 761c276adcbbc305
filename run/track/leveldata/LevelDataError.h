#pragma once
// What a level document that cannot be read raises. It reaches the loaders' caller, which
// decides what the game does next; the loaders keep what survives and log nothing.

#include <stdexcept>
#include <string>

class LevelDataError : public std::runtime_error {
 public:
  explicit LevelDataError(const std::string& message) : std::runtime_error(message) {}
};
