#pragma once
// What the interstitial hand-over screen needs of the house-advert list pop-up,
// which lives above the pop-ups: whether it has adverts to show (asking may gather
// them). The list derives from this.

#include "services/popups/PopUp.h"

namespace PopUps {

class HouseAdsListPopUp : public PopUp {
 public:
  virtual bool HasAds() = 0;
};

}  // namespace PopUps
