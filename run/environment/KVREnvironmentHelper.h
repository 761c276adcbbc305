#pragma once
// Which cell model each kind of cell receives. Every getter gives none unless the
// current theme is NewYork; the city-only ones also give none in the Park and
// Tutorial sub-themes. A model that is not loaded gives none (and is logged).

#include "platform/templates/ObjectTemplate.h"
#include "shared/enums/CellEnums.h"

class KVREnvironmentHelper {
 public:
  using T = const engine::ObjectTemplate*;

  static T GetStartTile(bool playedBefore);
  static T GetRandomStraightTile(bool nextIsStraight);
  static T GetRandomGliderTile();         // city only
  static T GetRandomHillTile();           // city only
  static T GetRandomMegaRampTile();       // city only
  static T GetRandomMegaRampStartTile();  // city only
  static T GetSmallBridge();
  static T GetTunnelStart();
  static T GetTunnelSection();
  static T GetParkGate();
  static T GetCityBridge(enCellType type);
  static T GetRoadBridge();
  static T GetBrokenBridge();
  static T GetBrokenBridgeCenter();
  static T GetBrokenBridgeLeft();
  static T GetBrokenBridgeRight();
  static T GetCityBridgeStart();   // city only
  static T GetCityBridgeEnd();     // city only
  static T GetUnderpassStart();    // city only
  static T GetUnderpassSection();  // city only
  static T GetCityUnderpassEnd();
};
