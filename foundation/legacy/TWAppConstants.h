#pragma once
// Per-store configuration of the shared library. Nothing in the running game
// reads it. The store and service identifiers are settings, not constants:
// they start empty and are filled from the build's configuration, so no
// account identifier or key is ever committed with the code.

#include <string>

class TWAppConstants {
 public:
  // Advert-network selectors.
  static constexpr int ADMOB = 0;
  static constexpr int MO_PUB = 1;

  static constexpr int PreferredPicSize = 64;

  // Reward placements.
  static constexpr const char* CoinDoubler = "CoinDoubler";
  static constexpr const char* EndOfLevel = "EndOfLevel";
  static constexpr const char* FreeStuffCoin = "FreeStuffCoin";
  static constexpr const char* FreeStuffGem = "FreeStuffGem";
  static constexpr const char* MainMenuCoin = "MainMenuCoin";
  static constexpr const char* MainMenuGem = "MainMenuGem";
  static constexpr const char* MysteryCard = "MysteryCard";

  // One store's identifiers.
  struct StoreIdentifiers {
    std::string bannerUnitId;
    std::string interstitialUnitId;
    std::string rewardedUnitId;
    std::string nativeUnitId;
    std::string advertNetworkAppKey;
    std::string advertNetworkZones;  // comma-separated
    std::string analyticsTrackingId;
    std::string storeAppId;
    std::string packageId;
    std::string houseAdFeedUrl;
    std::string storeUrl;
  };

  struct Identifiers {
    StoreIdentifiers googlePlay;
    StoreIdentifiers amazon;
    StoreIdentifiers appStore;
    std::string socialNetworkAppId;
    std::string backendUrl;
    std::string shareUrl;
  };

  // The process's settings; empty until configured.
  static Identifiers& Settings();
};
