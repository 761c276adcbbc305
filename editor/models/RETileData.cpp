/*
 * Owns a tile's contents as five lists of shared children and converts the whole tile to and from
 * JSON. Creating, duplicating and removing all pass through two templates that change the list,
 * raise the event and mark the tile dirty, so views and the save state stay in step. Loading
 * bypasses them: it fills the lists directly, raises nothing and ends with a tile that is not
 * dirty. Code that changes a child's own values must set the tile's flag itself, as children hold
 * no link back.
 */
#include "editor/models/RETileData.h"

#include <algorithm>

#include "editor/kit/REUtility.h"
#include "run/track/leveldata/LevelDataError.h"
#include "run/track/leveldata/LevelFields.h"
#include "run/track/leveldata/TWTileLoader.h"

namespace DazIvoz {

using JSONParsing = REUtility::JSONParsing;

namespace {

// The child is in the list before the event is raised, so a listener that walks the list finds it.
// The list, the listeners and the caller all share the one object.
template <typename T>
std::shared_ptr<T> AppendChild(RETileData& tile, RETileData::List<T>& list,
                               std::shared_ptr<T> child,
                               engine::Event<std::shared_ptr<T>>& created) {
  list.push_back(child);
  created.Raise(child);
  tile.SetIsDirty(true);
  return child;
}

// Finds the child by pointer, not by value, so of two children with equal values just the one
// passed in goes. A child the list does not hold raises no event.
template <typename T>
void RemoveChild(RETileData& tile, RETileData::List<T>& list, const std::shared_ptr<T>& child,
                 engine::Event<std::shared_ptr<T>>& removed) {
  const auto found = std::find(list.begin(), list.end(), child);
  if (found != list.end()) {
    // Keeps its own pointer, because the caller may have passed a reference to the list's own
    // element, which the erase shifts or destroys. It also keeps the child alive until the
    // listeners have let go of it.
    const std::shared_ptr<T> gone = *found;
    list.erase(found);
    removed.Raise(gone);
  }
  tile.SetIsDirty(true);
}

template <typename T, typename Write>
std::string JoinObjects(const RETileData::List<T>& list, Write write) {
  std::string json = "[";
  for (const auto& child : list) {
    // Longer than the opening bracket means a child has been written already, so a comma is due.
    // Two children give "[{..},{..}]" and an empty list gives "[]".
    if (json.size() > 1) {
      json += ',';
    }
    json += write(*child);
  }
  return json + "]";
}

}  // namespace

// An equal value returns early, so setting the current type again neither raises the event nor
// dirties the tile.
void RETileData::SetType(enCellType value) {
  if (m_Type == value) {
    return;
  }
  m_Type = value;
  OnTileTypeChanged.Raise(m_Type);
  m_IsDirty = true;
}

std::shared_ptr<RECoinData> RETileData::CreateNewCoin() {
  return AppendChild(*this, CoinData, std::make_shared<RECoinData>(), OnCoinCreated);
}
std::shared_ptr<RECoinData> RETileData::DuplicateCoin(const RECoinData& source) {
  return AppendChild(*this, CoinData, std::make_shared<RECoinData>(source), OnCoinCreated);
}
void RETileData::RemoveCoin(const std::shared_ptr<RECoinData>& coin) {
  RemoveChild(*this, CoinData, coin, OnCoinRemoved);
}
std::shared_ptr<RECoinSetData> RETileData::CreateNewCoinSet() {
  return AppendChild(*this, CoinSetData, std::make_shared<RECoinSetData>(), OnCoinSetCreated);
}
std::shared_ptr<RECoinSetData> RETileData::DuplicateCoinSet(const RECoinSetData& source) {
  return AppendChild(*this, CoinSetData, std::make_shared<RECoinSetData>(source), OnCoinSetCreated);
}
void RETileData::RemoveCoinSet(const std::shared_ptr<RECoinSetData>& coinSet) {
  RemoveChild(*this, CoinSetData, coinSet, OnCoinSetRemoved);
}
std::shared_ptr<RECoinCurveData> RETileData::CreateNewCoinCurve() {
  return AppendChild(*this, CoinCurveData, std::make_shared<RECoinCurveData>(), OnCoinCurveCreated);
}
std::shared_ptr<RECoinCurveData> RETileData::DuplicateCoinCurve(const RECoinCurveData& source) {
  return AppendChild(*this, CoinCurveData, std::make_shared<RECoinCurveData>(source),
                     OnCoinCurveCreated);
}
void RETileData::RemoveCoinCurve(const std::shared_ptr<RECoinCurveData>& coinCurve) {
  RemoveChild(*this, CoinCurveData, coinCurve, OnCoinCurveRemoved);
}
std::shared_ptr<REObstacleData> RETileData::CreateNewObstacle() {
  return AppendChild(*this, Obstacles, std::make_shared<REObstacleData>(), OnObstacleCreated);
}
std::shared_ptr<REObstacleData> RETileData::DuplicateObstacle(const REObstacleData& source) {
  // The obstacle's copy constructor leaves out its coin sets, so the duplicate starts with none; a
  // caller that wants them must add them to the returned obstacle.
  return AppendChild(*this, Obstacles, std::make_shared<REObstacleData>(source), OnObstacleCreated);
}
void RETileData::RemoveObstacle(const std::shared_ptr<REObstacleData>& obstacle) {
  RemoveChild(*this, Obstacles, obstacle, OnObstacleRemoved);
}
std::shared_ptr<REPowerupData> RETileData::CreateNewPowerup() {
  return AppendChild(*this, Powerups, std::make_shared<REPowerupData>(), OnPowerupCreated);
}
std::shared_ptr<REPowerupData> RETileData::DuplicatePowerup(const REPowerupData& source) {
  return AppendChild(*this, Powerups, std::make_shared<REPowerupData>(source), OnPowerupCreated);
}
void RETileData::RemovePowerup(const std::shared_ptr<REPowerupData>& powerup) {
  RemoveChild(*this, Powerups, powerup, OnPowerupRemoved);
}

// Builds the text by hand in a fixed key order and leaves the dirty flag alone, so writing a tile
// does not count as saving it.
std::string RETileData::ConstructJSONString() const {
  std::string json = "{";
  JSONParsing::AppendKeyValueJSONPair(json, "Name", Name);
  json += ',';
  JSONParsing::AppendKeyValueJSONPair(json, "Type", ToString(m_Type));
  json += ",\"Powerups\":" +
          JoinObjects(Powerups, [](const REPowerupData& p) { return p.ConstructJSONString(); });
  json += ",\"Obstacles\":" +
          JoinObjects(Obstacles, [](const REObstacleData& o) { return o.ConstructJSONString(); });
  // A coin set without coins adds nothing, so no empty element reaches the array. The
  // run lays the single coins with the sets' coins; the editor reads them back from
  // "Coins", as it reads the sets from "CoinSetData".
  std::string locations;
  for (const auto& coinSet : CoinSetData) {
    const std::string coins = coinSet->ConstructJSONString();
    if (!coins.empty()) {
      locations += (locations.empty() ? "" : ",") + coins;
    }
  }
  const std::string singles =
      JoinObjects(CoinData, [](const RECoinData& c) { return c.ConstructJSONString(); });
  if (!CoinData.empty()) {
    // Strips the outer brackets so the coins can join the sets' coins in one array: "[a,b]" has
    // length 5, and 3 characters from index 1 give "a,b".
    locations += (locations.empty() ? "" : ",") + singles.substr(1, singles.size() - 2);
  }
  json += ",\"CoinLocations\":[" + locations + "]";
  // The sets are written a second time in their editable form, since "CoinLocations" is flat and
  // CreateFromJSONNode does not read it.
  json += ",\"CoinSetData\":" + JoinObjects(CoinSetData, [](const RECoinSetData& c) {
            return c.ConstructEditorJSONString();
          });
  json += ",\"CoinCurveData\":" + JoinObjects(CoinCurveData, [](const RECoinCurveData& c) {
            return c.ConstructJSONString();
          });
  // Only a tile that has single coins carries the key: every other tile's text stays
  // as the level files have always held it.
  if (!CoinData.empty()) {
    json += ",\"Coins\":" + singles;
  }
  json += ',';
  JSONParsing::AppendKeyValueJSONPair(json, "CameraEffect", CameraEffect);
  json += '}';
  return json;
}

// If a child is refused, the exception leaves with the half-read tile still owned only by the
// local pointer, so it is freed and no caller sees it.
std::shared_ptr<RETileData> RETileData::CreateFromJSONNode(const LevelValue& node) {
  auto tile = std::make_shared<RETileData>();
  // A missing name becomes the empty string, which the check below refuses, so absent and empty
  // names end in the same error.
  tile->Name = std::string(LevelFields::Scalar(node, "Name").value_or(""));
  if (!REUtility::IsValidItemName(tile->Name)) {
    throw LevelDataError("\"Name\": " + QuotedForLog(tile->Name) +
                         " is empty or holds a quote, backslash or control character");
  }
  tile->m_Type = TWTileLoader::GetTileTypeFromName(LevelFields::RequiredScalar(node, "Type"));
  tile->CameraEffect = std::string(LevelFields::Scalar(node, "CameraEffect").value_or(""));
  // The name check also refuses an empty string, but a tile may have no camera effect, hence the
  // second condition.
  if (!REUtility::IsValidItemName(tile->CameraEffect) && !tile->CameraEffect.empty()) {
    throw LevelDataError("\"CameraEffect\" holds a quote, backslash or control character");
  }
  for (const LevelValue* element : LevelFields::Elements(node, "Powerups")) {
    tile->Powerups.push_back(
        std::make_shared<REPowerupData>(LevelFields::AsObject(*element, "Powerups")));
  }
  for (const LevelValue* element : LevelFields::Elements(node, "Obstacles")) {
    tile->Obstacles.push_back(
        std::make_shared<REObstacleData>(LevelFields::AsObject(*element, "Obstacles")));
  }
  for (const LevelValue* element : LevelFields::Elements(node, "CoinSetData")) {
    tile->CoinSetData.push_back(
        std::make_shared<RECoinSetData>(LevelFields::AsObject(*element, "CoinSetData")));
  }
  for (const LevelValue* element : LevelFields::Elements(node, "CoinCurveData")) {
    tile->CoinCurveData.push_back(
        std::make_shared<RECoinCurveData>(LevelFields::AsObject(*element, "CoinCurveData")));
  }
  // Single coins are stored as bare positions, so each is default-built and then placed.
  for (const engine::Vector3& position : LevelFields::Vectors(node, "Coins")) {
    tile->CoinData.push_back(std::make_shared<RECoinData>());
    tile->CoinData.back()->SetPosition(position);
  }
  // A new tile starts dirty; one just read has no edits yet.
  tile->m_IsDirty = false;
  return tile;
}

}  // namespace DazIvoz
