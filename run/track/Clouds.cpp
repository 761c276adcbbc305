/*
 * Picks a random cloud template and places a pooled copy near one slot of a grid centred on the
 * given position. The spawner is reached through a static handle, so callers need no reference to
 * it.
 */
#include "run/track/Clouds.h"

#include "platform/core/Random.h"

engine::Handle<Clouds> Clouds::s_Instance;

PoolingManager::Handle Clouds::SpawnCloud(engine::Vector3 position, engine::Quaternion rotation,
                                          int posInGrid) {
  Clouds* clouds = s_Instance.Get();
  // A scene without clouds simply has none; it is not an error worth a line per slot.
  if (clouds == nullptr || clouds->CloudObjects.empty())
    return nullptr;
  // Slot 5 gives column 2 and row 1, so x is 17.5 and z is 0 before the jitter.
  engine::Vector3 offset;
  offset.x = static_cast<float>(posInGrid % 3) * 17.5f - 17.5f +
             engine::Random::RangeInclusive(-2.5f, 2.5f);
  offset.z = static_cast<float>(posInGrid / 3) * 17.5f - 17.5f +
             engine::Random::RangeInclusive(-2.5f, 2.5f);
  offset.y = 24.0f + engine::Random::RangeInclusive(0.0f, 5.0f);
  // The random range includes its upper end, so it must stop at size minus one.
  const int last = static_cast<int>(clouds->CloudObjects.size()) - 1;
  const ObjectTemplate* cloud =
      clouds->CloudObjects[static_cast<std::size_t>(engine::Random::RangeInclusive(0, last))];
  return PoolingManager::Create(cloud, position + offset, rotation);
}
