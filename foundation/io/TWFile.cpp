/*
 * Keeps text by path in one map shared by all the methods; paths are compared as exact strings.
 */
#include "foundation/io/TWFile.h"

#include <map>

#include "platform/core/StaticState.h"

namespace Tarnwick::IO {

namespace {
std::map<std::string, std::string>& FakeFileIO() {
  static std::map<std::string, std::string> m_FakeFileIO;
  return m_FakeFileIO;
}
// Registers Reset with the engine's static state during static initialisation.
const bool kRegistered = engine::StaticState::Register(&TWFile::Reset);
}  // namespace

void TWFile::WriteAllText(const std::string& path, const std::string& text) {
  FakeFileIO()[path] = text;
}

bool TWFile::Exists(const std::string& path) {
  return FakeFileIO().contains(path);
}

std::string TWFile::ReadAllText(const std::string& path) {
  const auto& files = FakeFileIO();
  // Looks up with find because operator[] would add an empty entry, and Exists would then report
  // it.
  auto it = files.find(path);
  if (it == files.end())
    throw FileNotFoundError("TWFile: no file at " + path);
  return it->second;
}

void TWFile::Reset() {
  FakeFileIO().clear();
}

}  // namespace Tarnwick::IO
