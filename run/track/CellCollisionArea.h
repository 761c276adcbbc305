#pragma once
// One blocking box of a cell model, in the cell's own terms: how far along the
// cell it starts and ends (0 at the cell's near end, +19.995 along z from its
// centre; 1 at the far end, -19.995) and where its two sideways corners lie
// across the lanes (x = -LeanStart and x = -LeanEnd, each within -1.5..1.5).

#include "platform/graphics/Color.h"

struct CellCollisionArea {
  static constexpr float kMaxLean = 1.5f;

  float LengthStart = 0.0f;
  float LengthEnd = 0.0f;
  float LeanStart = 0.0f;
  float LeanEnd = 0.0f;
  engine::Color color;
  bool Jumpable = false;  // can be jumped over; nothing in a run reads it yet
  bool Duckable = false;  // can be slid under; nothing in a run reads it yet

  // Pulls every value back into its range.
  void ForceConstraints();
};
