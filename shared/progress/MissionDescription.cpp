// The display text of a mission's current level.
#include <string>

#include "platform/text/NumberText.h"
#include "shared/progress/GameData.h"
#include "shared/progress/Mission.h"

namespace {

// One line of text cut around its number. Both pointers refer to string literals, which live as
// long as the program, so a Wording can be copied and returned freely.
struct Wording {
  const char* prefix;
  const char* suffix;  // nullptr: the prefix is the whole text, without the number
};

// Maps a type to its fixed wording. The prefix ends with a space and the suffix starts with one,
// because the caller joins them to the number without adding any. No entry carries closing
// punctuation, since the caller appends the ending.
Wording WordingFor(MissionType type) {
  using T = MissionType;
  // There is no default case: a type that is not listed drops out of the switch to the return at
  // the end.
  switch (type) {
    case T::CollectCoins:
      return {"Collect ", " coins"};
    case T::RunDistance:
      return {"Ride ", " meters"};
    case T::GainPoints:
      return {"Score ", " points"};
    case T::GainPointsWithMultiplier:
      return {"Score ", " points with 2X multiplier"};
    case T::Jumps:
      return {"Jump ", " times"};
    case T::PlayGame:
      return {"Ride ", " times"};
    case T::PickupWithMagnet:
      return {"Collect ", " coins with Magnet Powerup"};
    case T::PickupWithCoinMultiplier:
      return {"Collect ", " coins with Coin Multiplier Powerup"};
    case T::SecondsInClouds:
      return {"Spend ", " seconds Gliding"};
    case T::GrindForSeconds:
      return {"Spend ", " seconds Grinding"};
    case T::DistanceWithoutPowerup:
      return {"Ride ", " meters without collecting a Powerup"};
    case T::DistanceWithoutCoins:
      return {"Ride ", " meters without collecting any Coins"};
    case T::DistanceWithKVR:
      return {"Ride ", " meters on KVR"};
    case T::DistanceWithChopper:
      return {"Ride ", " meters on Chopper"};
    case T::UseHelmet:
      return {"Use ", " Hover(s)"};
    case T::PickupWithGlider:
      return {"Collect ", " coins whilst Gliding"};
    case T::HitMegaRamp:
      return {"Jump off ", " Mega Ramp(s)"};
    case T::GoThroughTunnel:
      return {"Go over/through ", " tunnels"};
    case T::CrossBrokenBridge:
      return {"Cross ", " Broken Bridge(s)"};
    case T::PurchaseAndUseSuperBoost:
      return {"Use ", " Super Boost(s)"};
    case T::PurchaseAndUseDeathRocket:
      return {"Use ", " Bonus Blast(s)"};
    case T::PurchaseAnItem:
      return {"Purchase ", " Item(s) from the Shop"};
    case T::VisitPark:
      return {"Visit the Park ", " times"};
    case T::GainRank:
      return {"Gain ", " Rank(s)"};
    case T::Revive:
      return {"Revive ", " Times"};
    case T::DoubleJump:
      return {"Double Jump ", " Times"};
    case T::PickUpPowerup:
      return {"Pick Up ", " Powerups"};
    case T::CollectCoinsWithGlider:
      return {"Collect ", " Coins Whilst Gliding"};
    case T::Spring:
      return {"Bounce Off ", " Spring(s)"};
    case T::ChangeLanes:
      return {"Change Lanes ", " Time(s)"};
    case T::Slide:
      return {"Slide (swipe down) ", " Time(s)"};
    // The rider missions have no suffix, so their goal is not shown in the text.
    case T::RideAsMax:
      return {"Drive As Max", nullptr};
    case T::RideAsAmy:
      return {"Drive As Amy", nullptr};
    case T::RideAsJosh:
      return {"Drive As Josh", nullptr};
    case T::RideAsLeon:
      return {"Drive As Leon", nullptr};
    case T::RideAsNinja:
      return {"Drive As Ninja", nullptr};
    case T::RideAsJohnny:
      return {"Drive As Johnny", nullptr};
    case T::RideAsCharlie:
      return {"Drive As Charlie", nullptr};
    case T::RideAsRoboy:
      return {"Drive As Roboy", nullptr};
    case T::BeatFriendsScore:
      return {"Beat ", " Friends Score(s)"};
    case T::ShareOnFacebook:
      return {"Share Score On Facebook", nullptr};
    case T::NoMoreMissions:
      return {"More Missions Coming Soon", nullptr};
  }
  // A null prefix tells the caller that the type has no wording, which is different from a null
  // suffix, where the prefix alone is the text.
  return {nullptr, nullptr};
}

}  // namespace

// Builds the text from the mission's type, current goal and one-run flag, and returns it without
// storing it in the mission. A CollectCoins mission with goal 500 gives "Collect 500 coins in one
// run." when it is a one-run mission, and "Collect 500 coins." otherwise.
std::string Mission::GenerateDescriptionFromMission(const Mission& mission) {
  // Goal() already scales the two point missions by the current multiplier.
  const int goal = mission.Goal();
  const Wording wording = WordingFor(mission.Type());
  std::string text;
  // The prefix has to be tested first: a type without wording has both pointers null, and would
  // otherwise reach the next branch and build a string from a null pointer.
  if (wording.prefix == nullptr) {
    text = ToString(mission.Type()) + ": " + std::to_string(goal) + " units";
  } else if (wording.suffix == nullptr) {
    text = wording.prefix;
  } else {
    text = std::string(wording.prefix) + engine::text::FormatGrouped(goal) + wording.suffix;
  }
  // The ending is added to all three forms, including the ones without a number, so RideAsMax as a
  // one-run mission reads "Drive As Max in one run."
  return text + (mission.OneRun() ? " in one run." : ".");
}
