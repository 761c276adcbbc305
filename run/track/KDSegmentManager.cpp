#include "run/track/KDSegmentManager.h"

#include "platform/core/StaticState.h"

KDSegmentManager::SegmentList KDSegmentManager::CitySegments;
KDSegmentManager::SegmentList KDSegmentManager::ParkSegments;
KDSegmentManager::SegmentList KDSegmentManager::BoostSegments;
KDSegmentManager::SegmentList KDSegmentManager::GliderSegments;
KDSegmentManager::SegmentList KDSegmentManager::GliderSegments2;
KDSegmentManager::SegmentList KDSegmentManager::FromParkTransitionSegments;
KDSegmentManager::SegmentList KDSegmentManager::FromCityTransitionSegments;
KDSegmentManager::SegmentList KDSegmentManager::MegaRampSegments;
KDSegmentManager::SegmentList KDSegmentManager::TutorialSegments;
bool KDSegmentManager::HasSortedLists = false;

namespace {
const bool kRegistered = engine::StaticState::Register(&KDSegmentManager::Reset);
}  // namespace

void KDSegmentManager::Reset() {
  CitySegments.clear();
  ParkSegments.clear();
  BoostSegments.clear();
  GliderSegments.clear();
  GliderSegments2.clear();
  FromParkTransitionSegments.clear();
  FromCityTransitionSegments.clear();
  MegaRampSegments.clear();
  TutorialSegments.clear();
  HasSortedLists = false;
}
