#pragma once
// The nodes of the coins on a tile: coin sets (on a tile or on an obstacle), coin curves
// and single coins, each coin shown with the run's coin. A coin set or curve duplicates
// into its parent with Ctrl+D; an obstacle's parent answers that with nothing, as the
// base does.

#include "editor/kit/REGUIFloatWidget.h"
#include "editor/models/RECoinCurveData.h"
#include "editor/models/RECoinData.h"
#include "editor/models/RECoinSetData.h"
#include "editor/nodes/REPlacedObjectInstance.h"

namespace DazIvoz {

class RETileInstance;

// The run's coin template, which every coin node shows.
inline constexpr const char* kCoinMeshPath = "Powerups/Coin";

class RECoinSetInstance : public REPlacedObjectInstance<RECoinSetData> {
 public:
  RECoinSetInstance(REBaseInstance& parent, std::shared_ptr<RECoinSetData> data);
  // --- Hierarchy name and inspector (RECoinNodesGUI.cpp).
  std::string _GetHeirarchyName() const override;
  bool _DrawInspectorWindow() override;
  REGUIFloatWidget m_XOffsetArea{"X Offset", 0.0f};
  REGUIFloatWidget m_YOffsetArea{"Y Offset", 0.0f};
  REGUIFloatWidget m_ZOffsetArea{"Z Offset", 0.0f};
  REGUIFloatWidget m_CoinNumOffset{"Coin Num Offset", 0.0f};

 protected:
  void DuplicateIntoParent() override { Parent.Duplicate(*Data); }
  std::string MeshPath() const override { return kCoinMeshPath; }
  std::vector<engine::Vector3> MeshPositions() const override { return Data->CoinPositions(); }
  int MeshPolyCount() const override;

 private:
  REScopedSubscription<bool> m_CurveSubscription;
  REScopedSubscription<float> m_XOffsetSubscription;
  REScopedSubscription<float> m_YOffsetSubscription;
  REScopedSubscription<float> m_ZOffsetSubscription;
};

// Every change of a curve's parameters moves its start notice, so the base follows them.
class RECoinCurveInstance : public REPlacedObjectInstance<RECoinCurveData> {
 public:
  using REPlacedObjectInstance::REPlacedObjectInstance;

  // --- Hierarchy name and inspector (RECoinNodesGUI.cpp).
  std::string _GetHeirarchyName() const override;
  bool _DrawInspectorWindow() override;
  REGUIFloatWidget m_CurrentSpeed{"Current Speed", 0.0f};
  REGUIFloatWidget m_MinCoin{"Min Coins", 0.0f};
  REGUIFloatWidget m_MaxCoin{"Max Coins", 0.0f};

 protected:
  void DuplicateIntoParent() override { Parent.Duplicate(*Data); }
  std::string MeshPath() const override { return kCoinMeshPath; }
  std::vector<engine::Vector3> MeshPositions() const override { return Data->CoinPositions(); }
  int MeshPolyCount() const override;
};

class RECoinInstance : public REPlacedObjectInstance<RECoinData> {
 public:
  RECoinInstance(RETileInstance& parent, std::shared_ptr<RECoinData> data);

  // --- Hierarchy name and inspector (RECoinNodesGUI.cpp).
  std::string _GetHeirarchyName() const override;
  bool _DrawInspectorWindow() override;

 protected:
  void DuplicateIntoParent() override;
  std::string MeshPath() const override { return kCoinMeshPath; }

 private:
  RETileInstance& m_Tile;
};

}  // namespace DazIvoz
