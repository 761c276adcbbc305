#pragma once
// The one place the level loaders reach the editor's in-memory file store, where a test
// run finds the editor's working pair of level files.

#include <optional>
#include <string>

namespace LevelEditorFiles {

// The text last stored under the path, or nullopt when nothing was.
std::optional<std::string> Read(const std::string& path);
// Stores a text under the path (what the editor's save does).
void Write(const std::string& path, const std::string& text);

}  // namespace LevelEditorFiles
