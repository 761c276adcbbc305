#pragma once
// Reads the segments document, resolves each segment's tile names against the tiles
// already loaded, files the segments into the segment manager's location lists and
// publishes them. In a test run from the editor, segments marked for testing also fill
// a second set of lists, published instead when they hold any playable segment.

#include <array>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/InstanceClaim.h"
#include "run/track/KDSegmentManager.h"
#include "run/track/leveldata/LevelJson.h"
#include "shared/enums/SegmentSpawnLoc.h"

class TWSegmentLoader : public engine::Component {
 public:
  // No segment may name more tiles than this: a segment is queued whole.
  static constexpr std::size_t kMaxTilesPerSegment = 256;

  // The nine lists a load fills, in the order they are published.
  enum class ListIndex {
    City,
    Park,
    Glider,
    Glider2,
    Boost,
    FromCityTransition,
    FromParkTransition,
    MegaRamp,
    Tutorial,
    Count,
  };
  using SegmentLists =
      std::array<KDSegmentManager::SegmentList, static_cast<std::size_t>(ListIndex::Count)>;

  TWSegmentLoader() = default;

  static TWSegmentLoader* m_Instance;

  // LoadNonStatic on the registered loader and true; false, changing nothing, when there
  // is none.
  static bool Load(const std::string& filename);
  // Reads one segments document and publishes its lists. On a bad or missing document
  // nothing is published (the segment manager keeps what it had) and LevelDataError
  // reaches the caller; the loader logs nothing of its own.
  void LoadNonStatic(const std::string& filename);
  // The same over a document's text; source names it in the error.
  void LoadFromText(std::string_view text, std::string_view source);

  // Empty text gives Anywhere; a decimal value is taken as it stands (a value outside the
  // locations files the segment nowhere). Raises LevelDataError for an unknown name.
  static SegmentSpawnLoc GetSpawnLocFromName(std::string_view text);

  static void ResetStatics();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::InstanceClaim<TWSegmentLoader> claim_{m_Instance, this};
  static SegmentLists ReadSegments(const LevelValue& document, bool testing);
  static void Publish(SegmentLists lists);
};
