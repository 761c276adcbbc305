/*
 * Numbers the game events that achievement records count and gives each one a text name. A record
 * in Achievements holds one of these values as its type, and progress reported for an event goes
 * to the records whose type matches. The name table lists the same events in the same order as the
 * enum, and a compile-time check on that table guards the pairing.
 */
#pragma once
// The countable events that achievements are set over.

#include <array>
#include <cstdint>

#include "shared/enums/EnumNames.h"

// Values are written out and run from 0 to 32 without a gap. A new event takes the next number at
// the end, 33, and needs its own row in the name table. An event may have no achievement record:
// Jump has none, so progress reported for it finds no match and changes nothing.
enum class AchievementType : std::int32_t {
  ScorePoints = 0,
  Resurrect = 1,
  RideAsCheetahOnCheetah = 2,
  AirTime = 3,
  SpendCoins = 4,
  CollectCoins = 5,
  CollectExactCoins = 6,
  HaveCoins = 7,
  Jump = 8,
  Slide = 9,
  Crash = 10,
  UsePowerup = 11,
  UseConsumable = 12,
  BuyConsumable = 13,
  BuyBike = 14,
  BuyResourcePack = 15,
  CompleteMission = 16,
  PostFacebookScore = 17,
  UpgradePowerup = 18,
  RankUp = 19,
  ReachMaxMult = 20,
  ReachRank = 21,
  HaveFriends = 22,
  UseAllPowerups = 23,
  UseAllConsumables = 24,
  PurchaseASkin = 25,
  UnlockJohnny = 26,
  UnlockCorey = 27,
  UnlockDiva = 28,
  UnlockErica = 29,
  UnlockGreySkull = 30,
  UnlockChimpizza = 31,
  UnlockBubbles = 32,
};

template <>
struct EnumNames<AchievementType> {
  // The size is spelled out, so adding an event means raising 33 as well as adding a row; an extra
  // row alone does not compile.
  static constexpr std::array<EnumEntry<AchievementType>, 33> kEntries{{
      {AchievementType::ScorePoints, "ScorePoints"},
      {AchievementType::Resurrect, "Resurrect"},
      {AchievementType::RideAsCheetahOnCheetah, "RideAsCheetahOnCheetah"},
      {AchievementType::AirTime, "AirTime"},
      {AchievementType::SpendCoins, "SpendCoins"},
      {AchievementType::CollectCoins, "CollectCoins"},
      {AchievementType::CollectExactCoins, "CollectExactCoins"},
      {AchievementType::HaveCoins, "HaveCoins"},
      {AchievementType::Jump, "Jump"},
      {AchievementType::Slide, "Slide"},
      {AchievementType::Crash, "Crash"},
      {AchievementType::UsePowerup, "UsePowerup"},
      {AchievementType::UseConsumable, "UseConsumable"},
      {AchievementType::BuyConsumable, "BuyConsumable"},
      {AchievementType::BuyBike, "BuyBike"},
      {AchievementType::BuyResourcePack, "BuyResourcePack"},
      {AchievementType::CompleteMission, "CompleteMission"},
      {AchievementType::PostFacebookScore, "PostFacebookScore"},
      {AchievementType::UpgradePowerup, "UpgradePowerup"},
      {AchievementType::RankUp, "RankUp"},
      {AchievementType::ReachMaxMult, "ReachMaxMult"},
      {AchievementType::ReachRank, "ReachRank"},
      {AchievementType::HaveFriends, "HaveFriends"},
      {AchievementType::UseAllPowerups, "UseAllPowerups"},
      {AchievementType::UseAllConsumables, "UseAllConsumables"},
      {AchievementType::PurchaseASkin, "PurchaseASkin"},
      {AchievementType::UnlockJohnny, "UnlockJohnny"},
      {AchievementType::UnlockCorey, "UnlockCorey"},
      {AchievementType::UnlockDiva, "UnlockDiva"},
      {AchievementType::UnlockErica, "UnlockErica"},
      {AchievementType::UnlockGreySkull, "UnlockGreySkull"},
      {AchievementType::UnlockChimpizza, "UnlockChimpizza"},
      {AchievementType::UnlockBubbles, "UnlockBubbles"},
  }};
};
// Each row sits at the index equal to its value, as Jump (8) does at index 8. Inserting or
// swapping rows breaks that order, and the assert turns it into a build error.
static_assert(IsSequentialFromZero(EnumNames<AchievementType>::kEntries));
