// The coin nodes' hierarchy names and inspectors: a coin set's start, shape and offsets,
// a coin curve's start, speed, counts and jump, a single coin's place.
#include "editor/kit/REGUIEnumList.h"
#include "editor/kit/REUtility.h"
#include "editor/nodes/RECoinNodes.h"
#include "editor/nodes/RETileInstance.h"

namespace DazIvoz {

namespace {

// A count field: what is typed is taken whole, cut toward zero, and the field then shows
// what the setter kept (a setter may refuse a count that would leave no coin).
template <class Get, class Set>
void WholeField(REGUIFloatWidget& widget, Get get, Set set) {
  REFloatField(widget, static_cast<float>(get()), [&](float v) {
    set(static_cast<int>(v));
    widget.SetValue(static_cast<float>(get()));
  });
}

}  // namespace

std::string RECoinSetInstance::_GetHeirarchyName() const {
  return "Coin Set " + REUtility::OneDecimalText(Data->Position());
}

bool RECoinSetInstance::_DrawInspectorWindow() {
  engine::gui::GuiBackend& gui = engine::gui::Current();
  RECoinSetData& model = *Data;
  BeginInspector("Coin Set Inspector");
  DrawPositionField();
  gui.Space(8);
  bool curved = model.Curved();
  if (gui.Toggle("Curved", curved))
    model.SetCurved(curved);
  gui.Space(8);
  REFloatField(m_XOffsetArea, model.XOffset(), [&](float v) { model.SetXOffset(v); });
  REFloatField(m_YOffsetArea, model.YOffset(), [&](float v) { model.SetYOffset(v); });
  REFloatField(m_ZOffsetArea, model.ZOffset(), [&](float v) { model.SetZOffset(v); });
  WholeField(
      m_CoinNumOffset, [&] { return model.CoinNumOffset(); },
      [&](int v) { model.SetCoinNumOffset(v); });
  gui.Space(8);
  if (gui.Button(nullptr, "Remove Coin"))
    Parent.RemoveChild(*this);
  return EndInspector();
}

std::string RECoinCurveInstance::_GetHeirarchyName() const {
  return "Coin Curve " + REUtility::OneDecimalText(Data->Position());
}

bool RECoinCurveInstance::_DrawInspectorWindow() {
  engine::gui::GuiBackend& gui = engine::gui::Current();
  RECoinCurveData& model = *Data;
  BeginInspector("Coin Curve Inspector");
  DrawPositionField();
  gui.Space(8);
  gui.Space(8);
  REFloatField(m_CurrentSpeed, model.CurrentSpeed(), [&](float v) { model.SetCurrentSpeed(v); });
  WholeField(
      m_MinCoin, [&] { return model.MinCoins(); }, [&](int v) { model.SetMinCoins(v); });
  WholeField(
      m_MaxCoin, [&] { return model.MaxCoins(); }, [&](int v) { model.SetMaxCoins(v); });
  gui.Space(8);
  gui.BeginHorizontal();
  gui.Label(nullptr, "Type Of Jump:");
  CoinCurveJumpType jump = model.JumpType();
  if (REEnumList("jump type", model.JumpType(), jump))
    model.SetJumpType(jump);
  gui.EndHorizontal();
  gui.Space(8);
  bool fromCenter = model.FromCenter();
  if (gui.Toggle("From Center", fromCenter))
    model.SetFromCenter(fromCenter);
  gui.Space(8);
  if (gui.Button(nullptr, "Remove Coin"))
    Parent.RemoveChild(*this);
  return EndInspector();
}

std::string RECoinInstance::_GetHeirarchyName() const {
  return "Coin " + REUtility::OneDecimalText(Data->Position());
}

bool RECoinInstance::_DrawInspectorWindow() {
  BeginInspector("Coin Inspector");
  DrawPositionField();
  engine::gui::Current().Space(8);
  if (engine::gui::Current().Button(nullptr, "Remove Coin from Tile"))
    m_Tile.RemoveFromTile(*this);
  return EndInspector();
}

}  // namespace DazIvoz
