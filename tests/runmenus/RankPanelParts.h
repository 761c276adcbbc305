/*
 * Gives a RankPanel its scene objects and text components without loading a scene, and reads back
 * how full its bar is. BuildRankPanel has to come first, as BarFill follows the bar pointer it
 * sets.
 */
#pragma once
// A rank panel with every part set, as the scenes author it: the star bar at its full
// height, the texts and the two star icons.

#include <string>

#include "platform/core/GameObject.h"
#include "runmenus/RankPanel.h"

namespace runmenus_testing {

inline void BuildRankPanel(RankPanel& panel) {
  auto text = [](const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<engine::TextMesh2D>();
  };
  panel.XPBarFill = engine::GameObject::Create("XPBarFill");
  // An x of 0 is an empty bar. The height of 2 differs from the usual scale of 1, so code that
  // resets it while filling the bar can be caught.
  panel.XPBarFill->transform().SetLocalScale({0.0f, 2.0f, 1.0f});
  panel.CurrentLevel = text("CurrentLevel");
  panel.NextLevel = text("NextLevel");
  panel.CurrentLevelBack = text("CurrentLevelBack");
  panel.NextLevelBack = text("NextLevelBack");
  panel.CurrentMultiplier = text("CurrentMultiplier");
  panel.NextMultiplier = text("NextMultiplier");
  panel.CurrentMultiplierStar = text("CurrentMultiplierStar");
  panel.NextMultiplierStar = text("NextMultiplierStar");
  panel.CurrentMultiplierStarObject = engine::GameObject::Create("CurrentStar");
  panel.NextMultiplierStarObject = engine::GameObject::Create("NextStar");
  panel.ProgressToNext = text("ProgressToNext");
  panel.CoinAmount = text("CoinAmount");
  panel.GemAmount = text("GemAmount");
  panel.NextRankCoinAmount = text("NextRankCoinAmount");
  panel.LeftBadgeParent = engine::GameObject::Create("LeftBadgeParent");
  panel.RightBadgeParent = engine::GameObject::Create("RightBadgeParent");
}

// The fill is the bar's horizontal scale alone, so it reads 0 straight after BuildRankPanel.
inline float BarFill(const RankPanel& panel) {
  return panel.XPBarFill->transform().localScale().x;
}

}  // namespace runmenus_testing
