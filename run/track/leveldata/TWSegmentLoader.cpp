/*
 * Turns a segments document into the segment manager's nine location lists. Load, or a direct call
 * on the loader, reads the text; ReadSegments then builds shared segment records in local lists,
 * and Publish moves those over the manager's static lists only once the whole document has been
 * read. Tile names are resolved through TWTileLoader::tileList(), so the tiles must be loaded
 * first. An error in a segment that is not skipped ends the load with the manager unchanged.
 */
#include "run/track/leveldata/TWSegmentLoader.h"

#include <memory>

#include "foundation/logging/EditorDebug.h"
#include "platform/core/StaticState.h"
#include "run/track/leveldata/LevelDataError.h"
#include "run/track/leveldata/LevelFields.h"
#include "run/track/leveldata/LevelLogText.h"
#include "run/track/leveldata/LevelSource.h"
#include "run/track/leveldata/TWTileLoader.h"
#include "shared/seams/editor/RETestFlags.h"

TWSegmentLoader* TWSegmentLoader::m_Instance = nullptr;

namespace {

// Evaluated for the effect of the call, which hands ResetStatics to StaticState during static
// initialisation.
const bool kRegistered = engine::StaticState::Register(&TWSegmentLoader::ResetStatics);

constexpr std::string_view kLogPrefix = "TWSegmentLoader:/ ";

using List = TWSegmentLoader::ListIndex;
using Segment = KDSegmentManager::KDSegment;

// The lists a location files its segments into; a value no location has files none.
struct Targets {
  // Slots past count are value-initialised to City, whose enumerator is 0, so a reader must stop
  // at count, as end() does. Park gives Park, City with a count of 1 and is filed once.
  std::array<List, 2> lists{};
  std::size_t count = 0;

  const List* begin() const { return lists.data(); }
  const List* end() const { return lists.data() + count; }
};

Targets ListsOf(SegmentSpawnLoc location) {
  switch (location) {
    case SegmentSpawnLoc::Anywhere:
      return {{List::City, List::Park}, 2};
    case SegmentSpawnLoc::City:
      return {{List::City}, 1};
    case SegmentSpawnLoc::Park:
      return {{List::Park}, 1};
    case SegmentSpawnLoc::Glider:
      return {{List::Glider}, 1};
    case SegmentSpawnLoc::Glider2:
      return {{List::Glider2}, 1};
    case SegmentSpawnLoc::Boost:
      return {{List::Boost}, 1};
    case SegmentSpawnLoc::GliderOrBoost:
      return {{List::Glider, List::Boost}, 2};
    case SegmentSpawnLoc::TransitionFromCity:
      return {{List::FromCityTransition}, 1};
    case SegmentSpawnLoc::TransitionFromPark:
      return {{List::FromParkTransition}, 1};
    case SegmentSpawnLoc::TransitionGeneric:
      return {{List::FromCityTransition, List::FromParkTransition}, 2};
    case SegmentSpawnLoc::GliderStart:
      return {{List::MegaRamp}, 1};
    case SegmentSpawnLoc::Tutorial:
      return {{List::Tutorial}, 1};
  }
  // Reached by a decimal location that no enumerator has, since GetSpawnLocFromName casts it as it
  // stands. The count of 0 makes the filing loop in ReadSegments run no times.
  return {};
}

KDSegmentManager::SegmentList& At(TWSegmentLoader::SegmentLists& lists, List list) {
  return lists[static_cast<std::size_t>(list)];
}

bool EditorDevFlag(const LevelValue& element) {
  try {
    return LevelFields::LenientFlag(LevelFields::Scalar(element, "EditorDev"));
  } catch (const LevelDataError&) {
    return false;  // an unreadable flag keeps the segment
  }
}

std::vector<std::shared_ptr<TWTile>> ResolveTiles(const LevelValue& element) {
  const auto names = LevelFields::Elements(element, "Tiles");
  // Checked before the reserve, so an oversized list reserves nothing: 256 names pass, 257 raise.
  if (names.size() > TWSegmentLoader::kMaxTilesPerSegment) {
    throw LevelDataError("\"Tiles\" names " + std::to_string(names.size()) +
                         " tiles; a segment holds at most " +
                         std::to_string(TWSegmentLoader::kMaxTilesPerSegment));
  }
  // Null when no tile loader is registered. Any name then fails as unknown, while a segment that
  // names no tiles still resolves.
  const TWTileLoader::TileDictionary* tiles = TWTileLoader::tileList();
  std::vector<std::shared_ptr<TWTile>> definitions;
  definitions.reserve(names.size());
  for (const LevelValue* name : names) {
    if (!name->IsText()) {
      throw LevelDataError("\"Tiles\" must hold tile names");
    }
    const std::shared_ptr<TWTile>* found = nullptr;
    if (tiles != nullptr) {
      if (const auto it = tiles->find(name->Text()); it != tiles->end()) {
        found = &it->second;
      }
    }
    if (found == nullptr) {
      throw LevelDataError("no tile is named " + QuotedForLog(name->Text()));
    }
    // Copies the shared pointer, so the segment keeps its tile alive independently of the
    // dictionary. Document order is kept, and a name listed twice yields the same record twice.
    definitions.push_back(*found);
  }
  return definitions;
}

}  // namespace

void TWSegmentLoader::Awake() {
  claim_.Claim();
}

void TWSegmentLoader::OnDestroy() {
  claim_.Release();
}

// Clears only the pointer; lists already published stay in the segment manager. Load returns false
// until a loader is registered again.
void TWSegmentLoader::ResetStatics() {
  m_Instance = nullptr;
}

// False means only that no loader was registered; a bad document shows itself as a LevelDataError
// passing through from LoadNonStatic.
bool TWSegmentLoader::Load(const std::string& filename) {
  if (m_Instance == nullptr) {
    TWUtils::EditorDebug::LogWarning(std::string(kLogPrefix) + "no segment loader to load " +
                                     filename);
    return false;
  }
  m_Instance->LoadNonStatic(filename);
  return true;
}

void TWSegmentLoader::LoadNonStatic(const std::string& filename) {
  // ReadDocument runs before LoadFromText is entered, so its errors go up without the "segments
  // of" prefix. In testing mode filename still labels later errors, although the working file was
  // read.
  LoadFromText(LevelSource::ReadDocument(filename, LevelSource::kTestRunSegmentsFile), filename);
}

void TWSegmentLoader::LoadFromText(std::string_view text, std::string_view source) {
  SegmentLists lists;
  try {
    lists = ReadSegments(ParseLevelDocument(text), DazIvoz::RETestFlags::IsInTestingMode);
  } catch (const LevelDataError& error) {
    // Each level adds its own prefix: an unknown tile in the third segment gives "segments of",
    // the source, "not loaded: segment 3: no tile is named" and the quoted name.
    throw LevelDataError("segments of " + std::string(source) + " not loaded: " + error.what());
  }
  Publish(std::move(lists));
}

SegmentSpawnLoc TWSegmentLoader::GetSpawnLocFromName(std::string_view text) {
  if (text.empty()) {
    return SegmentSpawnLoc::Anywhere;
  }
  SegmentSpawnLoc location{};
  // Names are tried before decimal text; only text that is neither raises.
  if (TryParseName(text, location)) {
    return location;
  }
  std::int32_t raw = 0;
  if (TryParseRawValue<SegmentSpawnLoc>(text, raw)) {
    return static_cast<SegmentSpawnLoc>(raw);
  }
  throw LevelDataError("\"location\": " + QuotedForLog(text) + " is not a known name");
}

TWSegmentLoader::SegmentLists TWSegmentLoader::ReadSegments(const LevelValue& document,
                                                            bool testing) {
  using LevelFields::RequiredScalar;
  using LevelFields::StrictNumber;
  SegmentLists normal;
  SegmentLists test;
  std::size_t index = 0;
  for (const LevelValue* element : LevelFields::Elements(document, "Segments")) {
    // Counted before anything can skip or raise, so the number in an error is the segment's place
    // in the document, from 1, with skipped EditorDev segments included.
    ++index;
    try {
      const LevelValue& object = LevelFields::AsObject(*element, "Segments");
      // Tested first so that the rest of an EditorDev segment is not examined: an unknown tile or
      // a missing distance in it cannot fail the load.
      if (EditorDevFlag(object)) {
        continue;
      }
      auto segment = std::make_shared<Segment>();
      segment->CanUseSegment = true;
      segment->Definitions = ResolveTiles(object);
      segment->Name = std::string(LevelFields::Scalar(object, "Name").value_or(""));
      // Unlike with EditorDev, a LevelDataError raised while reading this flag is not swallowed;
      // it fails the whole document.
      const bool shouldTest = LevelFields::LenientFlag(LevelFields::Scalar(object, "ShouldTest"));
      segment->MinSpawnDistance =
          StrictNumber(RequiredScalar(object, "MinSpawnDistance"), "MinSpawnDistance");
      segment->MaxSpawnDistance =
          StrictNumber(RequiredScalar(object, "MaxSpawnDistance"), "MaxSpawnDistance");
      segment->TimeUntilNextAllowed =
          StrictNumber(RequiredScalar(object, "TimeUntilNextAllowed"), "TimeUntilNextAllowed");
      const SegmentSpawnLoc location =
          GetSpawnLocFromName(LevelFields::Scalar(object, "location").value_or(""));
      for (const List list : ListsOf(location)) {
        // The lists share one object: an Anywhere segment sits in City and Park at once, and a
        // change to its CanUseSegment through one list shows in the other.
        At(normal, list).push_back(segment);
        if (testing && shouldTest) {
          At(test, list).push_back(segment);
        }
      }
    } catch (const LevelDataError& error) {
      throw LevelDataError("segment " + std::to_string(index) + ": " + error.what());
    }
  }

  // Transition and glide-start segments alone cannot carry a run, so a test made only of
  // those plays on the normal lists, which hold them too.
  for (const List playable :
       {List::City, List::Park, List::Glider, List::Boost, List::Glider2, List::Tutorial}) {
    // A marked GliderStart segment alone fills only MegaRamp, so normal is returned. A marked
    // Anywhere segment fills City, so test is returned, and its lists without marked segments are
    // published empty. Outside testing mode test holds nothing and the loop falls through.
    if (!At(test, playable).empty()) {
      return test;
    }
  }
  return normal;
}

// Replaces all nine lists, even with empty ones, so no segment of an earlier load remains in them.
void TWSegmentLoader::Publish(SegmentLists lists) {
  KDSegmentManager::CitySegments = std::move(At(lists, List::City));
  KDSegmentManager::ParkSegments = std::move(At(lists, List::Park));
  KDSegmentManager::GliderSegments = std::move(At(lists, List::Glider));
  KDSegmentManager::GliderSegments2 = std::move(At(lists, List::Glider2));
  KDSegmentManager::BoostSegments = std::move(At(lists, List::Boost));
  KDSegmentManager::FromCityTransitionSegments = std::move(At(lists, List::FromCityTransition));
  KDSegmentManager::FromParkTransitionSegments = std::move(At(lists, List::FromParkTransition));
  KDSegmentManager::MegaRampSegments = std::move(At(lists, List::MegaRamp));
  KDSegmentManager::TutorialSegments = std::move(At(lists, List::Tutorial));
  // The new lists are in document order, so any sorting done on the old ones no longer holds.
  KDSegmentManager::HasSortedLists = false;
}
