#pragma once
// An in-memory text file store keyed by path. The level editor hands its working
// level files to a test run through it without touching the disk; its contents
// last as long as the process.

#include <stdexcept>
#include <string>

namespace Tarnwick::IO {

// A read of a path the store never held.
class FileNotFoundError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TWFile {
 public:
  // Stores the text under the path, replacing any earlier text.
  static void WriteAllText(const std::string& path, const std::string& text);
  static bool Exists(const std::string& path);
  // The text stored under the path. A path never written is the caller's mistake
  // (callers test Exists first, or read only what they wrote): it raises
  // FileNotFoundError rather than pass an empty text off as a file.
  static std::string ReadAllText(const std::string& path);
  // Empties the store (a fresh process).
  static void Reset();
};

}  // namespace Tarnwick::IO

using Tarnwick::IO::TWFile;
