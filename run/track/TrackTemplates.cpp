/*
 * Ties the fields of the two template holders to resource names and obstacle kinds. Each kFields
 * table pairs a name with a pointer to member; LoadTemplateFields walks the table, builds a path
 * from folder and name, and stores what LoadTrackTemplate returns in that field. TemplatesOf maps
 * a kind to the fields it can be made from, also as pointers to members, so it needs no holder and
 * its result has to be applied to one. Until LoadFromResources has run on that holder, its fields
 * are null by default.
 */
#include "run/track/TrackTemplates.h"

#include "platform/templates/TemplateStore.h"

using O = VellDashObstacles;
using P = VellDashPowerups;

// Each string is the last part of a resource path: "SceneryTaxi" loads "Obstacles/SceneryTaxi", so
// changing the string changes what is loaded even if the member keeps its name. A new field needs
// a line here and a larger size both here and in the header. Too many lines for the size do not
// compile, but too few do, and leave entries at the end with a null name and member that
// LoadTemplateFields would then use.
const std::array<O::Field, 67> O::kFields{{
    {"SceneryBus", &O::SceneryBus},
    {"SceneryBusMini", &O::SceneryBusMini},
    {"SceneryBusBendy", &O::SceneryBusBendy},
    {"SceneryBusBendyDouble", &O::SceneryBusBendyDouble},
    {"SceneryBusBendyTriple", &O::SceneryBusBendyTriple},
    {"SceneryBusBendyQuad", &O::SceneryBusBendyQuad},
    {"SceneryBusBendyFive", &O::SceneryBusBendyFive},
    {"SceneryBusBlue", &O::SceneryBusBlue},
    {"SceneryBusBendyBlue", &O::SceneryBusBendyBlue},
    {"SceneryBusBendyDoubleBlue", &O::SceneryBusBendyDoubleBlue},
    {"SceneryBusBendyTripleBlue", &O::SceneryBusBendyTripleBlue},
    {"SceneryBusBendyQuadBlue", &O::SceneryBusBendyQuadBlue},
    {"SceneryBusBendyFiveBlue", &O::SceneryBusBendyFiveBlue},
    {"SceneryBusRed", &O::SceneryBusRed},
    {"SceneryBusBendyRed", &O::SceneryBusBendyRed},
    {"SceneryBusBendyDoubleRed", &O::SceneryBusBendyDoubleRed},
    {"SceneryBusBendyTripleRed", &O::SceneryBusBendyTripleRed},
    {"SceneryBusBendyQuadRed", &O::SceneryBusBendyQuadRed},
    {"SceneryBusBendyFiveRed", &O::SceneryBusBendyFiveRed},
    {"SceneryBusYellow", &O::SceneryBusYellow},
    {"SceneryBusBendyYellow", &O::SceneryBusBendyYellow},
    {"SceneryBusBendyDoubleYellow", &O::SceneryBusBendyDoubleYellow},
    {"SceneryBusBendyTripleYellow", &O::SceneryBusBendyTripleYellow},
    {"SceneryBusBendyQuadYellow", &O::SceneryBusBendyQuadYellow},
    {"SceneryBusBendyFiveYellow", &O::SceneryBusBendyFiveYellow},
    {"ScenerySafeBus", &O::ScenerySafeBus},
    {"ScenerySafeBusBlue", &O::ScenerySafeBusBlue},
    {"ScenerySafeBusRed", &O::ScenerySafeBusRed},
    {"ScenerySafeBusYellow", &O::ScenerySafeBusYellow},
    {"SceneryBollard", &O::SceneryBollard},
    {"SceneryPipe", &O::SceneryPipe},
    {"SceneryPipeLong", &O::SceneryPipeLong},
    {"SceneryPipeChock", &O::SceneryPipeChock},
    {"SceneryRamp", &O::SceneryRamp},
    {"SceneryRamp2", &O::SceneryRamp2},
    {"SceneryRoadSign", &O::SceneryRoadSign},
    {"SceneryTaxi", &O::SceneryTaxi},
    {"SceneryTrafficCalmingMid", &O::SceneryTrafficCalmingMid},
    {"SceneryTrafficCalmingSide", &O::SceneryTrafficCalmingSide},
    {"SceneryTrafficCalmingSideMirror", &O::SceneryTrafficCalmingSideMirror},
    {"SceneryFence", &O::SceneryFence},
    {"SceneryFenceDuck", &O::SceneryFenceDuck},
    {"SceneryFenceJump", &O::SceneryFenceJump},
    {"SpringPlatform", &O::SpringPlatform},
    {"GrindSection", &O::GrindSection},
    {"GrindSectionUp", &O::GrindSectionUp},
    {"GrindSectionDown", &O::GrindSectionDown},
    {"GrindSectionHigh", &O::GrindSectionHigh},
    {"GrindSectionLeftToRight", &O::GrindSectionLeftToRight},
    {"GrindSectionRightToLeft", &O::GrindSectionRightToLeft},
    {"GrindSectionLeftToRightHigh", &O::GrindSectionLeftToRightHigh},
    {"GrindSectionRightToLeftHigh", &O::GrindSectionRightToLeftHigh},
    {"ArrowDuck", &O::ArrowDuck},
    {"GrindSectionLeftToRightKerb", &O::GrindSectionLeftToRightKerb},
    {"GrindSectionRightToLeftKerb", &O::GrindSectionRightToLeftKerb},
    {"GrindSectionDownKerb", &O::GrindSectionDownKerb},
    {"GrindSectionHighKerb", &O::GrindSectionHighKerb},
    {"GrindSectionKerb", &O::GrindSectionKerb},
    {"GrindSectionUpKerb", &O::GrindSectionUpKerb},
    {"SceneryAmericanFootballer", &O::SceneryAmericanFootballer},
    {"SceneryBanana", &O::SceneryBanana},
    {"SceneryBurger", &O::SceneryBurger},
    {"SceneryCoffeDead", &O::SceneryCoffeDead},
    {"SceneryCoffeeWaving", &O::SceneryCoffeeWaving},
    {"SceneryRoadWorks", &O::SceneryRoadWorks},
    {"SceneryTrex", &O::SceneryTrex},
    {"SceneryFatMan", &O::SceneryFatMan},
}};

// The same pairing for the pick-ups, whose folder is "Powerups", so MagnetPrefab is filled from
// "Powerups/MagnetPrefab". Here too the size must equal the number of lines.
const std::array<P::Field, 6> P::kFields{{
    {"MagnetPrefab", &P::MagnetPrefab},
    {"ScoreMultiplierPrefab", &P::ScoreMultiplierPrefab},
    {"MonthlyCollectable", &P::MonthlyCollectable},
    {"MysteryBox", &P::MysteryBox},
    {"DoubleJump", &P::DoubleJump},
    {"ChristmasPresent", &P::ChristmasPresent},
}};

// Returns pointers to members rather than templates, so the answer is the same for any holder and
// does not depend on what has been loaded. A chosen field can still be null in the holder when its
// template was not found, so a count above 0 does not promise a template.
O::KindTemplates O::TemplatesOf(KDObstacleType kind) {
  // There is no default label, so a compiler that checks switches over enumerations can point out
  // a kind without a case.
  switch (kind) {
    case KDObstacleType::BUS:
      // The four-colour kinds keep one order, so an index means the same colour in each: index 2
      // is SceneryBusYellow here and SceneryBusBendyYellow for BENDY_BUS. This is not the order of
      // kFields, where Red comes before Yellow.
      return {{&O::SceneryBus, &O::SceneryBusBlue, &O::SceneryBusYellow, &O::SceneryBusRed}, 4};
    case KDObstacleType::BUS_MINI:
      // The other three slots stay null member pointers, which must not be applied to a holder;
      // count 1 limits a caller to index 0.
      return {{&O::SceneryBusMini}, 1};
    case KDObstacleType::BENDY_BUS:
      return {{&O::SceneryBusBendy, &O::SceneryBusBendyBlue, &O::SceneryBusBendyYellow,
               &O::SceneryBusBendyRed},
              4};
    case KDObstacleType::BENDY_BUS_2:
      // BENDY_BUS_2 itself takes the Double templates; the Triple, Quad and Five ones belong to
      // separate kinds at the end of the switch.
      return {{&O::SceneryBusBendyDouble, &O::SceneryBusBendyDoubleBlue,
               &O::SceneryBusBendyDoubleYellow, &O::SceneryBusBendyDoubleRed},
              4};
    case KDObstacleType::SAFE_BUS:
      return {{&O::ScenerySafeBus, &O::ScenerySafeBusBlue, &O::ScenerySafeBusYellow,
               &O::ScenerySafeBusRed},
              4};
    case KDObstacleType::BOLLARD:
      return {{&O::SceneryBollard}, 1};
    case KDObstacleType::PIPE:
      return {{&O::SceneryPipe}, 1};
    case KDObstacleType::PIPE_LONG:
      return {{&O::SceneryPipeLong}, 1};
    case KDObstacleType::PIPE_CHOCK:
      return {{&O::SceneryPipeChock}, 1};
    case KDObstacleType::RAMP:
      return {{&O::SceneryRamp}, 1};
    case KDObstacleType::SPRING_PLATFORM:
      return {{&O::SpringPlatform}, 1};
    case KDObstacleType::GRIND_SECTION:
      return {{&O::GrindSection}, 1};
    case KDObstacleType::GRIND_SECTION_HIGH:
      return {{&O::GrindSectionHigh}, 1};
    case KDObstacleType::GRIND_SECTION_UP:
      return {{&O::GrindSectionUp}, 1};
    case KDObstacleType::GRIND_SECTION_DOWN:
      return {{&O::GrindSectionDown}, 1};
    case KDObstacleType::GRIND_SECTION_LEFT_RIGHT:
      return {{&O::GrindSectionLeftToRight}, 1};
    case KDObstacleType::GRIND_SECTION_RIGHT_LEFT:
      return {{&O::GrindSectionRightToLeft}, 1};
    case KDObstacleType::GRIND_SECTION_LEFT_RIGHT_HIGH:
      return {{&O::GrindSectionLeftToRightHigh}, 1};
    case KDObstacleType::GRIND_SECTION_RIGHT_LEFT_HIGH:
      return {{&O::GrindSectionRightToLeftHigh}, 1};
    case KDObstacleType::ROAD_SIGN:
      return {{&O::SceneryRoadSign}, 1};
    case KDObstacleType::TAXI:
      return {{&O::SceneryTaxi}, 1};
    case KDObstacleType::TRAFFIC_CALM_MID:
      return {{&O::SceneryTrafficCalmingMid}, 1};
    case KDObstacleType::TRAFFIC_CALM_SIDE:
      return {{&O::SceneryTrafficCalmingSide}, 1};
    case KDObstacleType::TRAFFIC_CALM_SIDE_MIRROR:
      // The mirrored side is a separate field filled from its own resource path, not the plain
      // side's template turned round here.
      return {{&O::SceneryTrafficCalmingSideMirror}, 1};
    case KDObstacleType::AMERICAN_FOOTBALLER:
      return {{&O::SceneryAmericanFootballer}, 1};
    case KDObstacleType::BANANA:
      return {{&O::SceneryBanana}, 1};
    case KDObstacleType::BURGER:
      return {{&O::SceneryBurger}, 1};
    case KDObstacleType::COFFEE_DEAD:
      // The member and its string in kFields share this spelling, and the string is part of the
      // resource path, so a rename must cover the member, the table and the resource together.
      return {{&O::SceneryCoffeDead}, 1};
    case KDObstacleType::COFFEE_WAVING:
      return {{&O::SceneryCoffeeWaving}, 1};
    case KDObstacleType::ROAD_WORKS:
      return {{&O::SceneryRoadWorks}, 1};
    case KDObstacleType::TREX:
      return {{&O::SceneryTrex}, 1};
    case KDObstacleType::FAT_MAN:
      return {{&O::SceneryFatMan}, 1};
    case KDObstacleType::FENCE:
      return {{&O::SceneryFence}, 1};
    case KDObstacleType::FENCE_JUMP:
      return {{&O::SceneryFenceJump}, 1};
    case KDObstacleType::FENCE_DUCK:
      return {{&O::SceneryFenceDuck}, 1};
    case KDObstacleType::ARROW_DUCK:
      return {{&O::ArrowDuck}, 1};
    case KDObstacleType::GRIND_SECTION_LEFT_RIGHT_KERB:
      // A kerb kind selects a different field from the kind without KERB, so changing one of these
      // cases leaves the other as it is.
      return {{&O::GrindSectionLeftToRightKerb}, 1};
    case KDObstacleType::GRIND_SECTION_RIGHT_LEFT_KERB:
      return {{&O::GrindSectionRightToLeftKerb}, 1};
    case KDObstacleType::GRIND_SECTION_DOWN_KERB:
      return {{&O::GrindSectionDownKerb}, 1};
    case KDObstacleType::GRIND_SECTION_HIGH_KERB:
      return {{&O::GrindSectionHighKerb}, 1};
    case KDObstacleType::GRIND_SECTION_KERB:
      return {{&O::GrindSectionKerb}, 1};
    case KDObstacleType::GRIND_SECTION_UP_KERB:
      return {{&O::GrindSectionUpKerb}, 1};
    case KDObstacleType::BENDY_BUS_2_TRIPLE:
      return {{&O::SceneryBusBendyTriple, &O::SceneryBusBendyTripleBlue,
               &O::SceneryBusBendyTripleYellow, &O::SceneryBusBendyTripleRed},
              4};
    case KDObstacleType::BENDY_BUS_2_QUAD:
      return {{&O::SceneryBusBendyQuad, &O::SceneryBusBendyQuadBlue, &O::SceneryBusBendyQuadYellow,
               &O::SceneryBusBendyQuadRed},
              4};
    case KDObstacleType::BENDY_BUS_2_FIVE:
      return {{&O::SceneryBusBendyFive, &O::SceneryBusBendyFiveBlue, &O::SceneryBusBendyFiveYellow,
               &O::SceneryBusBendyFiveRed},
              4};
  }
  // A value that matches no case, such as an unlisted integer cast to the enumeration, gets count
  // 0 and four null members, so a loop up to count does nothing. Code that picks an index by
  // taking a remainder must test for 0 first.
  return {};
}

// LoadTemplateFields calls this once for each table entry and keeps the raw pointer in the holder,
// which does not free it.
const engine::ObjectTemplate* LoadTrackTemplate(const std::string& path) {
  return engine::TemplateStore::Load(path);
}
