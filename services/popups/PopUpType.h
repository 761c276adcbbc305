#pragma once

namespace PopUps {

// The two in-game kinds share one slot in the manager; NoType is never registered;
// the others have a stack each.
enum class PopUpType : int {
  InGame = 0,
  InGameNoAd = 1,
  ScreenOverlay = 2,
  Advert = 3,
  Promo = 4,
  QuitPrompt = 5,
  NoType = 6
};

inline bool IsInGame(PopUpType type) {
  return type == PopUpType::InGame || type == PopUpType::InGameNoAd;
}

}  // namespace PopUps
