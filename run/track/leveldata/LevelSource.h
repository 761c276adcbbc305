#pragma once
// Where the level documents come from: the shipped text resources, or, in a test run
// started from the editor, the editor's working files in the in-memory file store.

#include <string>
#include <string_view>

namespace LevelSource {

inline constexpr std::string_view kResourceFolder = "JSON/LevelData/";
inline constexpr std::string_view kTestRunTilesFile = "tempeditorfile_tiles.json";
inline constexpr std::string_view kTestRunSegmentsFile = "tempeditorfile_segments.json";

// In testing mode the working file, whatever the resource name; otherwise the text
// resource kResourceFolder + resourceName. Raises LevelDataError when there is none.
std::string ReadDocument(const std::string& resourceName, std::string_view testRunFile);

}  // namespace LevelSource
