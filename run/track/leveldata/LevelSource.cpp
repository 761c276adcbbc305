#include "run/track/leveldata/LevelSource.h"

#include "foundation/io/TWFile.h"
#include "platform/assets/Resources.h"
#include "run/track/leveldata/LevelDataError.h"
#include "run/track/leveldata/LevelJson.h"
#include "shared/seams/editor/RETestFlags.h"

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
  // Capped at the read: a document the reader would refuse is never held in memory.
  std::string why;
  if (auto text = engine::Resources::LoadText(path, LevelValue::kMaxDocumentBytes, &why)) {
    return std::move(*text);
  }
  throw LevelDataError(why == engine::Resources::kNoSuchResource
                           ? "no level resource " + path
                           : "the level resource " + path + " is " + why);
}

}  // namespace LevelSource
