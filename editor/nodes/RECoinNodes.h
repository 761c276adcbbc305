#pragma once
// The nodes of the coins on a tile: coin sets (on a tile or on an obstacle), coin curves
// and single coins. A coin set or curve duplicates into its parent with Ctrl+D; an
// obstacle's parent answers that with nothing, as the base does.

#include "editor/kit/REGUIFloatWidget.h"
#include "editor/models/RECoinCurveData.h"
#include "editor/models/RECoinData.h"
#include "editor/models/RECoinSetData.h"
#include "editor/nodes/REPlacedObjectInstance.h"

namespace DazIvoz {

class RETileInstance;

class RECoinSetInstance : public REPlacedObjectInstance<RECoinSetData> {
 public:
  using REPlacedObjectInstance::REPlacedObjectInstance;

  // --- Hierarchy name and inspector (RECoinNodesGUI.cpp).
  std::string _GetHeirarchyName() const override;
  bool _DrawInspectorWindow() override;
  REGUIFloatWidget m_XOffsetArea{"X Offset", 0.0f};
  REGUIFloatWidget m_YOffsetArea{"Y Offset", 0.0f};
  REGUIFloatWidget m_ZOffsetArea{"Z Offset", 0.0f};
  REGUIFloatWidget m_CoinNumOffset{"Coin Num Offset", 0.0f};

 protected:
  void DuplicateIntoParent() override { Parent.Duplicate(*Data); }
};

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
};

class RECoinInstance : public REPlacedObjectInstance<RECoinData> {
 public:
  RECoinInstance(RETileInstance& parent, std::shared_ptr<RECoinData> data);

  // --- Hierarchy name and inspector (RECoinNodesGUI.cpp).
  std::string _GetHeirarchyName() const override;
  bool _DrawInspectorWindow() override;

 protected:
  void OnModelChanged() override {}
  void DuplicateIntoParent() override;

 private:
  RETileInstance& m_Tile;
};

}  // namespace DazIvoz
