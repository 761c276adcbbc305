#pragma once
// The object templates every obstacle and pick-up of the track is made from, as the
// scene fills them (from the catalogue under Assets/Resources: "Obstacles/<field>"
// and "Powerups/<field>"). An empty field means that kind is never made.

#include <array>
#include <cstddef>
#include <string>

#include "platform/templates/ObjectTemplate.h"
#include "shared/enums/KDObstacleType.h"

// The store's template at the path (kept out of line so this header needs no store).
const engine::ObjectTemplate* LoadTrackTemplate(const std::string& path);

// A holder's template field with its name.
template <class Holder>
struct TemplateField {
  const char* name;
  const engine::ObjectTemplate* Holder::*member;
};

// Fills every field of the holder from "<folder>/<field name>"; a missing template
// leaves its field empty (the store logs it).
template <class Holder, std::size_t N>
void LoadTemplateFields(Holder& holder, const std::array<TemplateField<Holder>, N>& fields,
                        const std::string& folder);

// The obstacle holder, fields in the scene's declaration order.
struct VellDashObstacles {
  using T = const engine::ObjectTemplate*;
  T SceneryBus = nullptr;
  T SceneryBusMini = nullptr;
  T SceneryBusBendy = nullptr;
  T SceneryBusBendyDouble = nullptr;
  T SceneryBusBendyTriple = nullptr;
  T SceneryBusBendyQuad = nullptr;
  T SceneryBusBendyFive = nullptr;
  T SceneryBusBlue = nullptr;
  T SceneryBusBendyBlue = nullptr;
  T SceneryBusBendyDoubleBlue = nullptr;
  T SceneryBusBendyTripleBlue = nullptr;
  T SceneryBusBendyQuadBlue = nullptr;
  T SceneryBusBendyFiveBlue = nullptr;
  T SceneryBusRed = nullptr;
  T SceneryBusBendyRed = nullptr;
  T SceneryBusBendyDoubleRed = nullptr;
  T SceneryBusBendyTripleRed = nullptr;
  T SceneryBusBendyQuadRed = nullptr;
  T SceneryBusBendyFiveRed = nullptr;
  T SceneryBusYellow = nullptr;
  T SceneryBusBendyYellow = nullptr;
  T SceneryBusBendyDoubleYellow = nullptr;
  T SceneryBusBendyTripleYellow = nullptr;
  T SceneryBusBendyQuadYellow = nullptr;
  T SceneryBusBendyFiveYellow = nullptr;
  T ScenerySafeBus = nullptr;
  T ScenerySafeBusBlue = nullptr;
  T ScenerySafeBusRed = nullptr;
  T ScenerySafeBusYellow = nullptr;
  T SceneryBollard = nullptr;
  T SceneryPipe = nullptr;
  T SceneryPipeLong = nullptr;
  T SceneryPipeChock = nullptr;
  T SceneryRamp = nullptr;
  T SceneryRamp2 = nullptr;
  T SceneryRoadSign = nullptr;
  T SceneryTaxi = nullptr;
  T SceneryTrafficCalmingMid = nullptr;
  T SceneryTrafficCalmingSide = nullptr;
  T SceneryTrafficCalmingSideMirror = nullptr;
  T SceneryFence = nullptr;
  T SceneryFenceDuck = nullptr;
  T SceneryFenceJump = nullptr;
  T SpringPlatform = nullptr;
  T GrindSection = nullptr;
  T GrindSectionUp = nullptr;
  T GrindSectionDown = nullptr;
  T GrindSectionHigh = nullptr;
  T GrindSectionLeftToRight = nullptr;
  T GrindSectionRightToLeft = nullptr;
  T GrindSectionLeftToRightHigh = nullptr;
  T GrindSectionRightToLeftHigh = nullptr;
  T ArrowDuck = nullptr;
  T GrindSectionLeftToRightKerb = nullptr;
  T GrindSectionRightToLeftKerb = nullptr;
  T GrindSectionDownKerb = nullptr;
  T GrindSectionHighKerb = nullptr;
  T GrindSectionKerb = nullptr;
  T GrindSectionUpKerb = nullptr;
  T SceneryAmericanFootballer = nullptr;
  T SceneryBanana = nullptr;
  T SceneryBurger = nullptr;
  T SceneryCoffeDead = nullptr;
  T SceneryCoffeeWaving = nullptr;
  T SceneryRoadWorks = nullptr;
  T SceneryTrex = nullptr;
  T SceneryFatMan = nullptr;

  using Field = TemplateField<VellDashObstacles>;
  // Every field with its name, in declaration order.
  static const std::array<Field, 67> kFields;

  // The templates a kind is made from: one, or four colours (plain, Blue, Yellow,
  // Red); count 0 for a value outside the table.
  struct KindTemplates {
    std::array<T VellDashObstacles::*, 4> members{};
    std::size_t count = 0;
  };
  static KindTemplates TemplatesOf(KDObstacleType kind);

  // Fills every field from "Obstacles/<field>".
  void LoadFromResources() { LoadTemplateFields(*this, kFields, "Obstacles"); }
};

// The pick-up holder.
struct VellDashPowerups {
  using T = const engine::ObjectTemplate*;
  T MagnetPrefab = nullptr;
  T ScoreMultiplierPrefab = nullptr;
  T MonthlyCollectable = nullptr;
  T MysteryBox = nullptr;
  T DoubleJump = nullptr;
  T ChristmasPresent = nullptr;

  using Field = TemplateField<VellDashPowerups>;
  static const std::array<Field, 6> kFields;

  // Fills every field from "Powerups/<field>".
  void LoadFromResources() { LoadTemplateFields(*this, kFields, "Powerups"); }
};

template <class Holder, std::size_t N>
void LoadTemplateFields(Holder& holder, const std::array<TemplateField<Holder>, N>& fields,
                        const std::string& folder) {
  for (const auto& f : fields)
    holder.*f.member = LoadTrackTemplate(folder + "/" + f.name);
}
