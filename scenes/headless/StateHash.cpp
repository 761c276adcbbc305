/*
 * Feeds the run's totals, then the player, then the chain of cells into one running hash, reading
 * the game's state without changing it. The result depends on the order and the width of
 * everything fed in, so adding, dropping or moving a field changes the hash of every frame and any
 * stored hashes must be made again.
 */
#include "scenes/headless/StateHash.h"

#include <bit>
#include <cstdio>
#include <string_view>

#include "platform/core/Transform.h"
#include "run/csVellDash.h"
#include "run/player/GamePlayer.h"
#include "run/track/leveldata/TWTile.h"
#include "run/track/stCell.h"
#include "shared/progress/GameData.h"

namespace headless {

namespace {

// FNV-1a, 64 bits: small, stable across compilers and platforms, and enough to tell one
// trajectory from another.
class Fnv {
 public:
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      value_ = (value_ ^ p[i]) * 0x100000001b3ull;
    }
  }
  // Widening first means flags, enums and counts each add eight bytes, whatever their own size.
  void Int(std::int64_t v) { Bytes(&v, sizeof v); }
  // Bits, not value: -0 and 0 differ, as they would in the next frame's arithmetic.
  void Float(float f) { Int(std::bit_cast<std::int32_t>(f)); }
  void Vector(const engine::Vector3& v) {
    Float(v.x);
    Float(v.y);
    Float(v.z);
  }
  // The length goes in first so that neighbouring texts cannot run together: "ab" then "c" differs
  // from "a" then "bc".
  void Text(std::string_view s) {
    Int(static_cast<std::int64_t>(s.size()));
    Bytes(s.data(), s.size());
  }
  std::uint64_t Value() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace

std::uint64_t RunStateHash() {
  Fnv h;
  h.Int(static_cast<std::int64_t>(GameData::GameState));
  h.Int(GameData::IsPaused);
  h.Int(GameData::DistanceThisRun);
  h.Float(GameData::ScoreThisRun);
  h.Int(GameData::CoinsCollectedOnRun);
  h.Int(GameData::PowerupsCollected);
  h.Float(GameData::PlayerTimer);
  h.Float(GameData::PlayerRunSpeed);
  const csVellDash* run = csVellDash::Instance();
  // With no run in place the hash covers the totals alone.
  if (run == nullptr) {
    return h.Value();
  }
  if (const GamePlayer* player = run->m_GamePlayer.Get()) {
    h.Int(static_cast<std::int64_t>(player->currentPlayerState));
    if (const engine::Transform* car = player->PlayerTransform()) {
      h.Vector(car->position());
      h.Vector(car->eulerAngles());
    }
  }
  h.Int(static_cast<std::int64_t>(run->m_cells.size()));
  for (const auto& cell : run->m_cells) {
    // A cell without a definition still adds a zero length, so it keeps its place in the chain.
    h.Text(cell->TileDefinition ? std::string_view(cell->TileDefinition->Name) : "");
    h.Int(static_cast<std::int64_t>(cell->CellType));
    h.Vector(cell->CellPosition);
  }
  return h.Value();
}

std::string HashHex(std::uint64_t hash) {
  // Sixteen digits and the terminating null.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

}  // namespace headless
