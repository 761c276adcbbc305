#pragma once
// The free-reward screens: the free coins and gems menu (a social page and a share, each
// worth coins once per profile, a coin video and a gem video), and the free-car
// pop-up that offers the car browsed in the garage for its price or its videos.
//
// The share link's fixed pieces are written already escaped; only what we fill in (the
// account handle and the game's link) is escaped here, and the host is fixed, so no
// setting can point the share somewhere else. The free-car purchase, like the
// garage's, writes the balance before the unlock's one flush.

#include <string>
#include <vector>

#include "menus/IMenu.h"
#include "platform/core/Handle.h"
#include "platform/graphics/Color.h"
#include "platform/ui/ButtonEventHandler.h"
#include "platform/ui/Sprite2D.h"
#include "platform/ui/TextMesh2D.h"

class MenuCharacterSelect;

class MenuFreeCoinGem : public IMenu {
 public:
  static constexpr int FacebookReward = 750;
  static constexpr int TwitterReward = 750;
  static constexpr int VideoReward = 1;
  static constexpr const char* kShareHost = "https://twitter.com";

  using ButtonHandle = engine::Handle<engine::ui::ButtonEventHandler>;
  using TextHandle = engine::Handle<engine::TextMesh2D>;
  ButtonHandle Back, GemsCoins, WatchVideo, LikeFacebook, LikeTwitter, Coins, Gems;
  TextHandle CurrentGems, CurrentCoins, FacebookRewardFront, FacebookRewardBack, TwitterRewardFront,
      TwitterRewardBack, VideoAdRewardFront, VideoAdRewardBack;
  engine::Handle<engine::GameObject> FacebookHolder, TwitterHolder, VideoAdHolder;
  bool m_Animating = false;
  // Set in the scene: the game's page, our account handle on the share network and the
  // short link to the game.
  std::string FacebookPageUrl;
  std::string TwitterHandle;
  std::string GameLink;

  void Show() override;
  void OnBackButtonPressed() override { BackButtonOnClick(); }

  void WatchVideoOnClick() {}
  void LikeFacebookOnClick();
  void LikeTwitterOnClick();
  void CoinsOnClick();
  void GemsOnClick();
  void BackButtonOnClick();

  // The share intent's address for a handle and a link.
  static std::string ShareUrl(const std::string& handle, const std::string& link);

 protected:
  void Start() override;

 private:
  void Pay(int coins, void (*markTaken)(int));
  void RefreshBalances();
  template <class Action>
  void AnimatedHide(Action action);
};

class CharacterData;

// Offers a locked car that can be earned with videos, and only such a car: an owned car or
// one without a video path is never bought again or handed out here.
class MenuFreeCharacterPopup : public IMenu {
 public:
  // Whether the pop-up offers that car: locked, with videos to watch.
  static bool OffersCar(const CharacterData* car);

  engine::Handle<engine::GameObject> buy, play;
  MenuCharacterSelect* menuCharacterSelect = nullptr;
  engine::Handle<engine::TextMesh2D> cost, rewardedVideoText;
  engine::Handle<engine::Sprite2D> carImage;
  // Pictures by car id - 1 (car 0 has none); here, each picture's colour.
  std::vector<engine::Color> carSprites;

  void Show() override;
  void Hide() override;
  void Play();
  void WatchAd();
  void TryBuy();
  bool Buy();
  void RewardCallback(bool shown);
  void CoinsCallback(bool shown);

 private:
  int CarId() const;
  void SetPanel(bool on);
};
