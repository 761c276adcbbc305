#include "run/track/leveldata/LevelSource.h"

#include "editor/seams/RETestFlags.h"
#include "foundation/io/TWFile.h"
#include "platform/assets/Resources.h"
#include "run/track/leveldata/LevelDataError.h"

namespace LevelSource {

std::string ReadDocument(const std::string& resourceName, std::string_view testRunFile) {
  if (DazIvoz::RETestFlags::IsInTestingMode) {
    const std::string path(testRunFile);
    if (TWFile::Exists(path)) {
      return TWFile::ReadAllText(path);
    }
    throw LevelDataError("the editor's working file " + path + " was never written");
  }
  const std::string path = std::string(kResourceFolder) + resourceName;
  if (auto text = engine::Resources::LoadText(path)) {
    return std::move(*text);
  }
  throw LevelDataError("no level resource " + path);
}

}  // namespace LevelSource
