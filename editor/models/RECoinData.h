#pragma once
// A single coin placed by hand on a tile, saved with it (the tile's "Coins", and among
// the coins the run lays).

#include <string>

#include "platform/core/Event.h"
#include "platform/core/math/Vector3.h"

namespace DazIvoz {

class RECoinData {
 public:
  RECoinData() = default;
  // A coin at the source's position; the source's listeners stay with the source.
  RECoinData(const RECoinData& toCopy) : m_Position(toCopy.m_Position) {}
  RECoinData& operator=(const RECoinData&) = delete;

  engine::Vector3 Position() const { return m_Position; }
  void SetPosition(engine::Vector3 value);

  std::string ConstructJSONString() const;

  engine::Event<engine::Vector3> OnPositionChanged;

 private:
  engine::Vector3 m_Position{0.0f, 0.5f, 0.0f};
};

}  // namespace DazIvoz
