// The run controller's track templates: which template an obstacle or pick-up kind
// is made from, and the pool warm-up at scene start.

#include "platform/core/Random.h"
#include "run/csVellDash.h"

namespace {

using K = KDObstacleType;

// The kinds that come in four colours. GetRandomBus picks from the first four templates of such a
// kind, so a kind added here needs four entries in TemplatesOf. BUS_MINI is not among them and
// takes its first template like any other obstacle.
bool IsColouredBus(KDObstacleType kind) {
  switch (kind) {
    case K::BUS:
    case K::BENDY_BUS:
    case K::BENDY_BUS_2:
    case K::SAFE_BUS:
    case K::BENDY_BUS_2_TRIPLE:
    case K::BENDY_BUS_2_QUAD:
    case K::BENDY_BUS_2_FIVE:
      return true;
    default:
      return false;
  }
}

// A template that is not set is skipped, so the warm-up copes with a power-up the scene leaves
// out.
void MakeAndReturn(const engine::ObjectTemplate* prefab) {
  if (prefab != nullptr)
    PoolingManager::Recycle(PoolingManager::Create(prefab));
}

}  // namespace

// Gives null for a kind without a case here, and also when the kind's template is not set, so
// callers must check the result.
const engine::ObjectTemplate* csVellDash::GetPowerupGameObject(PowerUpType kind) const {
  switch (kind) {
    case PowerUpType::Magnet:
      return PowerupPrefabs.MagnetPrefab;
    case PowerUpType::ScoreMultiplier:
      return PowerupPrefabs.ScoreMultiplierPrefab;
    case PowerUpType::MonthlyCollectable:
      return PowerupPrefabs.MonthlyCollectable;
    case PowerUpType::MysteryBox:
      return PowerupPrefabs.MysteryBox;
    case PowerUpType::DoubleJump:
      return PowerupPrefabs.DoubleJump;
    case PowerUpType::ChristmasPresent:
      return PowerupPrefabs.ChristmasPresent;
    default:
      return nullptr;
  }
}

// The list must hold at least one entry: with none, last would be -1 and no index would be valid.
// A kind listed twice is drawn twice as often.
PowerUpType csVellDash::GetRandomPowerupIndexFromArray() const {
  const int last = static_cast<int>(randomPowerupsForSpawn.size()) - 1;
  return randomPowerupsForSpawn[static_cast<std::size_t>(engine::Random::RangeInclusive(0, last))];
}

// A kind without colours still uses up one random number before null comes back. Moving the draw
// below the check would shift every later draw from the same generator.
const engine::ObjectTemplate* csVellDash::GetRandomBus(KDObstacleType kind) const {
  // The colour is drawn first, whatever the kind.
  const int colour = engine::Random::RangeInclusive(0, 3);
  if (!IsColouredBus(kind))
    return nullptr;
  const auto templates = VellDashObstacles::TemplatesOf(kind);
  // The table holds pointers to members, not templates; they are resolved here against this
  // controller's own Obstacles.
  return Obstacles.*templates.members[static_cast<std::size_t>(colour)];
}

// Returns null when the kind has no template in the table or when the chosen one is not set.
// Coloured buses can therefore differ from call to call, while other kinds come from their first
// template every time.
PoolingManager::Handle csVellDash::CreateMeshForObstacleType(KDObstacleType kind) const {
  const engine::ObjectTemplate* prefab = nullptr;
  if (IsColouredBus(kind)) {
    prefab = GetRandomBus(kind);
  } else {
    const auto templates = VellDashObstacles::TemplatesOf(kind);
    if (templates.count == 0)
      return nullptr;
    prefab = Obstacles.*templates.members[0];
  }
  if (prefab == nullptr)
    return nullptr;
  return PoolingManager::Create(prefab);
}

// Goes through CreateMeshForObstacleType, so the warm-up picks templates by the same rule as any
// other caller.
void csVellDash::CreateBuses() {
  for (K kind : {K::BUS, K::BUS_MINI, K::BENDY_BUS, K::BENDY_BUS_2, K::BENDY_BUS_2_TRIPLE,
                 K::BENDY_BUS_2_QUAD, K::BENDY_BUS_2_FIVE, K::SAFE_BUS})
    PoolingManager::Recycle(CreateMeshForObstacleType(kind));
}

// None of these kinds is a coloured bus, so this pass draws no random numbers and warms just the
// first template of each. A new obstacle kind has to be added by hand to be warmed up.
void csVellDash::CreateInitialObstacles() {
  for (K kind : {K::PIPE,
                 K::PIPE_LONG,
                 K::PIPE_CHOCK,
                 K::SPRING_PLATFORM,
                 K::GRIND_SECTION,
                 K::GRIND_SECTION_UP,
                 K::GRIND_SECTION_DOWN,
                 K::GRIND_SECTION_HIGH,
                 K::GRIND_SECTION_LEFT_RIGHT,
                 K::GRIND_SECTION_LEFT_RIGHT_HIGH,
                 K::GRIND_SECTION_RIGHT_LEFT,
                 K::GRIND_SECTION_RIGHT_LEFT_HIGH,
                 K::RAMP,
                 K::ROAD_SIGN,
                 K::TAXI,
                 K::TRAFFIC_CALM_MID,
                 K::TRAFFIC_CALM_SIDE,
                 K::TRAFFIC_CALM_SIDE_MIRROR,
                 K::BANANA,
                 K::COFFEE_DEAD,
                 K::COFFEE_WAVING,
                 K::ROAD_WORKS,
                 K::FENCE,
                 K::FENCE_DUCK,
                 K::FENCE_JUMP,
                 K::ARROW_DUCK,
                 K::GRIND_SECTION_LEFT_RIGHT_KERB,
                 K::GRIND_SECTION_RIGHT_LEFT_KERB,
                 K::GRIND_SECTION_DOWN_KERB,
                 K::GRIND_SECTION_HIGH_KERB,
                 K::GRIND_SECTION_KERB,
                 K::GRIND_SECTION_UP_KERB})
    PoolingManager::Recycle(CreateMeshForObstacleType(kind));
}

// MonthlyCollectable is the one template GetPowerupGameObject can return that is not warmed up
// here.
void csVellDash::CreatePowerups() {
  for (const engine::ObjectTemplate* prefab :
       {PowerupPrefabs.DoubleJump, PowerupPrefabs.MagnetPrefab,
        PowerupPrefabs.ScoreMultiplierPrefab, PowerupPrefabs.MysteryBox,
        PowerupPrefabs.ChristmasPresent})
    MakeAndReturn(prefab);
}
