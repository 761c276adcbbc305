/*
 * Splits the level's segment lists into speed buckets and draws from them at random to keep
 * GameData::TileSpawnList supplied with tiles. AddSegments sorts if needed, maps the spawn speed
 * to a bucket, and for each segment wanted has TakeSegment ask ChooseList for a list and draw a
 * usable entry, which is queued and, if it asks for it, locked. Update only advances the glide and
 * transition clocks; ChooseList reads them and winds them back, so choosing a list is not a pure
 * query. Buckets share the segment objects, so a lock shows in all of them.
 */
#include "run/track/KDSegmentManager.h"

#include "foundation/logging/EditorDebug.h"
#include "platform/core/Random.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "run/csVellDash.h"
#include "run/player/GamePlayer.h"
#include "run/track/SegmentLockHost.h"
#include "run/track/leveldata/LevelLogText.h"
#include "shared/progress/GameData.h"

bool KDSegmentManager::spawnGlideTiles = false;
bool KDSegmentManager::spawnBoostTiles = false;
bool KDSegmentManager::transitionedFromPark = false;
float KDSegmentManager::timeSinceGlider = 0.0f;
float KDSegmentManager::timeSinceTransition = 0.0f;
float KDSegmentManager::TimeBetweenGlides = 120.0f;
bool KDSegmentManager::HasSortedLists = false;

KDSegmentManager::SortedList KDSegmentManager::SortedCitySegments;
KDSegmentManager::SortedList KDSegmentManager::SortedParkSegments;
KDSegmentManager::SortedList KDSegmentManager::SortedBoostSegments;
KDSegmentManager::SortedList KDSegmentManager::SortedGliderSegments;
KDSegmentManager::SortedList KDSegmentManager::SortedGliderSegments2;
KDSegmentManager::SortedList KDSegmentManager::SortedFromParkTransitionSegments;
KDSegmentManager::SortedList KDSegmentManager::SortedFromCityTransitionSegments;
KDSegmentManager::SortedList KDSegmentManager::SortedMegaRampSegments;
KDSegmentManager::SortedList KDSegmentManager::SortedTutorialSegments;

KDSegmentManager::SegmentList KDSegmentManager::CitySegments;
KDSegmentManager::SegmentList KDSegmentManager::ParkSegments;
KDSegmentManager::SegmentList KDSegmentManager::BoostSegments;
KDSegmentManager::SegmentList KDSegmentManager::GliderSegments;
KDSegmentManager::SegmentList KDSegmentManager::GliderSegments2;
KDSegmentManager::SegmentList KDSegmentManager::FromParkTransitionSegments;
KDSegmentManager::SegmentList KDSegmentManager::FromCityTransitionSegments;
KDSegmentManager::SegmentList KDSegmentManager::MegaRampSegments;
KDSegmentManager::SegmentList KDSegmentManager::TutorialSegments;

namespace {

const bool kRegistered = engine::StaticState::Register(&KDSegmentManager::Reset);

constexpr std::string_view kLogPrefix = "KDSegmentManager:/ ";

// Fresh choices one call may make before it gives up. Locks only lift in later frames, so
// a list whose segments are all locked cannot come good within the call; the bound only
// has to outlast the odd unlucky draw from a list that still holds a usable segment.
constexpr int kMaxChoiceAttempts = 64;

// Each warning once per sorting, so a starved track does not flood the console while the
// cell chain keeps asking.
bool s_ReportedNothingToTake = false;
bool s_ReportedNoLockHost = false;

using Segment = KDSegmentManager::KDSegment;
using SegmentList = KDSegmentManager::SegmentList;
using SortedList = KDSegmentManager::SortedList;

// The reference points into a static table and goes stale when that table is sorted again or
// reset. The bucket is not range-checked; SpeedBucket yields 0 to 7.
const SegmentList& Bucket(const SortedList& sorted, int bucket) {
  return sorted[static_cast<std::size_t>(bucket)];
}

// Bucket b, or bucket 0 when b is empty.
const SegmentList& BucketOrFirst(const SortedList& sorted, int bucket) {
  const SegmentList& chosen = Bucket(sorted, bucket);
  return chosen.empty() ? Bucket(sorted, 0) : chosen;
}

// A segment goes into each bucket whose upper speed lies within its range, both ends included. A
// range of 0.5 to 0.6 fills buckets 1, 2 and 3 (0.5, 0.55 and 0.6), and the default 0 to 10 fills
// all eight. Only the upper speeds are compared, so a range of 0.46 to 0.49 fills none.
SortedList Sort(const SegmentList& list) {
  SortedList sorted;
  for (int i = 0; i < KDSegmentManager::kBucketCount; ++i) {
    const float speed = KDSegmentManager::spawnSpeeds[static_cast<std::size_t>(i)];
    for (const auto& segment : list) {
      if (segment->MinSpawnDistance <= speed &&
          (segment->MaxSpawnDistance == 0.0f || segment->MaxSpawnDistance >= speed)) {
        sorted[static_cast<std::size_t>(i)].push_back(segment);
      }
    }
  }
  return sorted;
}

bool PlayerIsFlying() {
  const csVellDash* run = csVellDash::Instance();
  const GamePlayer* player = run == nullptr ? nullptr : run->m_GamePlayer.Get();
  return player != nullptr && player->currentPlayerState == PlayerState::Flying;
}

// The list the run's state calls for, with the clock changes that choice makes.
const SegmentList& ChooseList(int b) {
  using M = KDSegmentManager;
  if (GameData::SpawnFlightTiles && !Bucket(M::SortedGliderSegments, b).empty()) {
    return Bucket(M::SortedGliderSegments, b);
  }
  if (GameData::SpawnFlightTiles2 && !Bucket(M::SortedGliderSegments2, b).empty()) {
    return Bucket(M::SortedGliderSegments2, b);
  }
  if (GameData::SpawnBoostTiles && !Bucket(M::SortedBoostSegments, b).empty()) {
    return Bucket(M::SortedBoostSegments, b);
  }
  const bool inPark = GameData::CurrentSubTheme == enCellSubTheme::Park;
  // A due glide is judged by the from-park transitions: without one for the bucket, no
  // glide starts.
  if (M::timeSinceGlider >= M::TimeBetweenGlides &&
      !Bucket(M::SortedFromParkTransitionSegments, b).empty() &&
      !(inPark && M::transitionedFromPark)) {
    M::timeSinceTransition = 0.0f;
    // timeSinceGlider is not wound back on this path, so the glide stays due. The mark set below
    // keeps this block shut while CurrentSubTheme is still Park; a later choice outside the park
    // can then start the glide.
    if (inPark) {
      // Leave the park first; the glide comes once the track is back in the city.
      M::transitionedFromPark = true;
      return Bucket(M::SortedFromParkTransitionSegments, b);
    }
    M::transitionedFromPark = false;
    M::timeSinceGlider = 0.0f;
    // Switching the glide clock off holds it at 0 until something sets CanUpdateGlider again, as
    // ResetData does for a new run.
    GameData::CanUpdateGlider = false;
    M::TimeBetweenGlides = engine::Random::RangeInclusive(M::MinGlideTime, M::MaxGlideTime);
    return BucketOrFirst(M::SortedMegaRampSegments, b);
  }
  if (M::timeSinceTransition >= M::TimeBetweenTransitions &&
      !Bucket(M::SortedFromParkTransitionSegments, b).empty() &&
      !Bucket(M::SortedFromCityTransitionSegments, b).empty()) {
    M::timeSinceTransition = 0.0f;
    return inPark ? Bucket(M::SortedFromParkTransitionSegments, b)
                  : Bucket(M::SortedFromCityTransitionSegments, b);
  }
  switch (GameData::CurrentSubTheme) {
    case enCellSubTheme::Park:
      return BucketOrFirst(M::SortedParkSegments, b);
    case enCellSubTheme::Tutorial:
      if (!Bucket(M::SortedTutorialSegments, b).empty()) {
        return Bucket(M::SortedTutorialSegments, b);
      }
      if (!Bucket(M::SortedTutorialSegments, 0).empty()) {
        return Bucket(M::SortedTutorialSegments, 0);
      }
      // No tutorial track left for this speed: the tutorial is over, the city follows.
      GameData::CurrentSubTheme = enCellSubTheme::City;
      // With the theme now City this recurses once only: the checks above gave no list and would
      // give none again, so it ends in the default case.
      return ChooseList(b);
    default:
      return BucketOrFirst(M::SortedCitySegments, b);
  }
}

bool HasUsableSegment(const SegmentList& list) {
  for (const auto& segment : list) {
    if (segment->CanUseSegment) {
      return true;
    }
  }
  return false;
}

// A segment that may be queued now, chosen afresh after every locked draw; null when the
// attempts run out.
std::shared_ptr<Segment> TakeSegment(int bucket) {
  // ChooseList is asked again on each attempt because it changes state. Say a transition is due
  // but its segments are all locked: the first choice winds timeSinceTransition back to 0 and
  // fails the test, and the second falls through to the list of the current location.
  for (int attempt = 0; attempt < kMaxChoiceAttempts; ++attempt) {
    const SegmentList& list = ChooseList(bucket);
    if (!HasUsableSegment(list)) {
      continue;  // a later choice may call for another list
    }
    // The index is at least 0 here, since HasUsableSegment is false for an empty list.
    const int last = static_cast<int>(list.size()) - 1;
    const auto& segment = list[static_cast<std::size_t>(engine::Random::RangeInclusive(0, last))];
    // A locked draw costs one attempt. With one usable segment in ten and even draws, all 64 miss
    // with a chance of 0.9^64, about 0.12 percent.
    if (segment->CanUseSegment) {
      return segment;
    }
  }
  if (!s_ReportedNothingToTake) {
    s_ReportedNothingToTake = true;
    TWUtils::EditorDebug::LogWarning(
        std::string(kLogPrefix) + "no usable segment for spawn speed " +
        std::to_string(GameData::PlayerSpawnSpeed) + " (every one locked, or none for the " +
        "location): nothing queued");
  }
  return nullptr;
}

void Queue(const Segment& segment) {
  for (const auto& tile : segment.Definitions) {
    // The shared record keeps the stamp of the segment that queued it last.
    tile->MinSpawn = segment.MinSpawnDistance;
    tile->MaxSpawn = segment.MaxSpawnDistance;
    tile->Segment = segment.Name;
    GameData::TileSpawnList.push_back(tile);
  }
}

// The lock host's object outlives pauses, menus, run ends and scene loads.
void Lock(Segment& segment) {
  SegmentLockHost* host = SegmentLockHost::Instance();
  // The routine itself clears CanUseSegment, not this function, so without a host to run it the
  // segment is not left locked with nothing to free it.
  if (host == nullptr) {
    if (!s_ReportedNoLockHost) {
      s_ReportedNoLockHost = true;
      TWUtils::EditorDebug::LogWarning(
          std::string(kLogPrefix) + "no host for segment locks (no running engine, or quitting); " +
          QuotedForLog(segment.Name) + " stays usable");
    }
    return;
  }
  host->StartCoroutine(segment.LockSegmentForTime(segment.TimeUntilNextAllowed));
}

// A free function with a weak pointer, so that the suspended routine neither holds a bare this nor
// keeps the segment alive. Each strong pointer ends with its if block, the first one before the
// wait.
engine::Routine LockFor(std::weak_ptr<Segment> watched, float seconds) {
  if (auto segment = watched.lock()) {
    segment->CanUseSegment = false;
  }
  co_await engine::WaitForSeconds{seconds};
  if (auto segment = watched.lock()) {
    segment->CanUseSegment = true;
  }
}

}  // namespace

// Needs a segment owned by a shared pointer; otherwise weak_from_this is empty and the routine
// would wait without locking anything.
engine::Routine KDSegmentManager::KDSegment::LockSegmentForTime(float t) {
  return LockFor(weak_from_this(), t);
}

// A speed of 0.52 gives bucket 2 (0.55) and 0.9 gives bucket 0. Since Sort files segments by the
// upper speed, bucket 2 may hold one whose range starts at 0.53.
int KDSegmentManager::SpeedBucket(float spawnSpeed) {
  for (int i = 0; i < kBucketCount; ++i) {
    if (spawnSpeed <= spawnSpeeds[static_cast<std::size_t>(i)]) {
      return i;
    }
  }
  return 0;
}

// Replaces every bucket, so references from an earlier ChooseList must not be kept across it.
// Locks survive, because the new buckets point to the same segments.
void KDSegmentManager::SortSegments() {
  SortedCitySegments = Sort(CitySegments);
  SortedParkSegments = Sort(ParkSegments);
  SortedBoostSegments = Sort(BoostSegments);
  SortedGliderSegments = Sort(GliderSegments);
  SortedGliderSegments2 = Sort(GliderSegments2);
  SortedFromParkTransitionSegments = Sort(FromParkTransitionSegments);
  SortedFromCityTransitionSegments = Sort(FromCityTransitionSegments);
  SortedMegaRampSegments = Sort(MegaRampSegments);
  SortedTutorialSegments = Sort(TutorialSegments);
  HasSortedLists = true;
  s_ReportedNothingToTake = false;
  s_ReportedNoLockHost = false;
}

void KDSegmentManager::AddSegments(int numSegments) {
  if (!HasSortedLists) {
    TimeBetweenGlides = engine::Random::RangeInclusive(StartMinGlideTime, StartMaxGlideTime);
    SortSegments();
  }
  const int bucket = SpeedBucket(GameData::PlayerSpawnSpeed);
  for (; numSegments >= 1; --numSegments) {
    const std::shared_ptr<KDSegment> segment = TakeSegment(bucket);
    if (segment == nullptr) {
      return;
    }
    Queue(*segment);
    if (segment->TimeUntilNextAllowed > 0.0f) {
      Lock(*segment);
    }
  }
}

void KDSegmentManager::Update() {
  if (GameData::GameState != GameState::Playing || GameData::IsPaused) {
    return;
  }
  const float dt = engine::Time::deltaTime();
  // Flight does not count toward the next glide: with an interval of 90 and 10 seconds spent
  // flying, the glide falls due after 100 seconds of play.
  if (GameData::CanUpdateGlider && !PlayerIsFlying()) {
    timeSinceGlider += dt;
  }
  timeSinceTransition += dt;
}

void KDSegmentManager::ResetData() {
  TimeBetweenGlides = engine::Random::RangeInclusive(StartMinGlideTime, StartMaxGlideTime);
  timeSinceGlider = 0.0f;
  timeSinceTransition = 0.0f;
  GameData::CanUpdateGlider = true;
}

// These values repeat the definitions at the top, so a changed starting value has to be changed in
// both places. The fields of GameData are not touched.
void KDSegmentManager::Reset() {
  spawnGlideTiles = false;
  spawnBoostTiles = false;
  transitionedFromPark = false;
  timeSinceGlider = 0.0f;
  timeSinceTransition = 0.0f;
  TimeBetweenGlides = 120.0f;
  HasSortedLists = false;
  for (SortedList* sorted :
       {&SortedCitySegments, &SortedParkSegments, &SortedBoostSegments, &SortedGliderSegments,
        &SortedGliderSegments2, &SortedFromParkTransitionSegments,
        &SortedFromCityTransitionSegments, &SortedMegaRampSegments, &SortedTutorialSegments}) {
    *sorted = {};
  }
  // Clearing both sets of lists gives up this class's hold on the segments. A lock routine still
  // waiting then finds its weak pointer empty, unless something else owns the segment.
  for (SegmentList* list : {&CitySegments, &ParkSegments, &BoostSegments, &GliderSegments,
                            &GliderSegments2, &FromParkTransitionSegments,
                            &FromCityTransitionSegments, &MegaRampSegments, &TutorialSegments}) {
    list->clear();
  }
  s_ReportedNothingToTake = false;
  s_ReportedNoLockHost = false;
}
