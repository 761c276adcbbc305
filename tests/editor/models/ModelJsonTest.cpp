// Each model's text, and what reading that text back gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/models/RECoinCurveData.h"
#include "editor/models/RECoinSetData.h"
#include "editor/models/REObstacleData.h"
#include "editor/models/REPowerupData.h"
#include "editor/models/RESegmentInstance.h"
#include "editor/models/RETileData.h"
#include "platform/core/StaticState.h"
#include "run/track/leveldata/LevelDataError.h"
#include "run/track/leveldata/LevelFields.h"

namespace {

using namespace DazIvoz;

// The name does two jobs: it becomes the test's suffix and it tells Reread which model to read the
// text into. The text must match to the byte, key order and number format included.
struct TextCase {
  const char* name;
  // A callable, not a finished string, so that the model is built inside the test body, after
  // SetUp has reset the static state, and not while the table is being initialised.
  std::function<std::string()> write;
  const char* text;
};

// Reads an object text back into its model and writes it again; empty for texts that are
// no object of their own (coin positions, segments, which the controller reads).
std::string Reread(const std::string& name, const std::string& text) {
  // The model is picked by a substring of the case name, and the first match wins:
  // MovingObstacleWithCoins goes to the obstacle reader although it also mentions coins. A name
  // that matches nothing gives an empty string, which then fails the comparison with its text.
  const LevelDocument node = ParseLevelDocument(text);
  if (name.find("Obstacle") != std::string::npos) {
    return REObstacleData(node).ConstructJSONString();
  }
  if (name.find("Powerup") != std::string::npos) {
    return REPowerupData(node).ConstructJSONString();
  }
  if (name.find("CoinSetParameters") != std::string::npos) {
    return RECoinSetData(node).ConstructEditorJSONString();
  }
  if (name.find("CoinCurve") != std::string::npos) {
    return RECoinCurveData(node).ConstructJSONString();
  }
  // The word has to start the name. SegmentWithTiles holds "Tile" at index 11, so it falls through
  // to the empty return instead of being read as a tile.
  if (name.find("Tile") == 0) {
    return RETileData::CreateFromJSONNode(node)->ConstructJSONString();
  }
  return {};
}

class ModelTextTest : public ::testing::TestWithParam<TextCase> {
 protected:
  // Static state outlives a test within one process, so it is reset before each case and the
  // result does not depend on which tests ran earlier.
  void SetUp() override { engine::StaticState::ResetAll(); }
};

TEST_P(ModelTextTest, WritesExactlyTheText) {
  EXPECT_EQ(GetParam().write(), GetParam().text);
}

// The texts that are a model object of their own (not coin positions or segments).
class ModelRereadTest : public ModelTextTest {};

// A test body runs for the values its own fixture class is instantiated with. The subclass
// therefore shares the reset but takes a narrower list, and it does not inherit
// WritesExactlyTheText.
TEST_P(ModelRereadTest, ReadsBackToTheSameText) {
  // Starts from the expected text and not from a model, so reading and writing must cancel out. A
  // field lost in reading would come back as its default, which shows only in rows that hold other
  // values, such as the speed of 0.5 in MovingObstacleWithCoins.
  const std::string text = GetParam().text;
  EXPECT_EQ(Reread(GetParam().name, text), text);
}

std::string NewObstacle() {
  return REObstacleData().ConstructJSONString();
}

// Start and end differ in z alone, -12.25 to 10, which pins the order of the two locationNodes:
// start first, end second.
std::string MovingObstacleWithCoins() {
  REObstacleData obstacle;
  obstacle.SetObsType(KDObstacleType::TAXI);
  obstacle.SetStartPosition({1.5f, 0.0f, -12.25f});
  obstacle.SetEndPosition({1.5f, 0.0f, 10.0f});
  obstacle.SetSpeed(0.5f);
  obstacle.SetActivationDistance(30.0f);
  obstacle.SetHitSound(KDObstacleDefinition::HitSound::HIT_BUS);
  obstacle.SetIdleSound(KDObstacleDefinition::IdleSound::BUS_MOVING);
  // A new set lays four coins along z from 0 to 8. An offset of -2 leaves two, and these stay at
  // the ends: z 0.00 and 8.00. The text carries both the resulting CoinLocations and the
  // parameters in CoinSetData.
  obstacle.CreateNewCoinSet()->SetCoinNumOffset(-2);
  return obstacle.ConstructJSONString();
}

// One extra coin makes five, so z goes in steps of 2 and the x offset of 1.5 is shared out in
// steps of 0.375. The text shows how ties round to two decimals: 0.375 is written as 0.38 but
// 1.125 as 1.12, each to the even digit.
std::string StraightSetWithOffsets() {
  RECoinSetData set;
  set.SetXOffset(1.5f);
  set.SetCoinNumOffset(1);
  return set.ConstructJSONString();
}

// The offset of 1 is not spread evenly over a curved set. Against CurvedSet the second coin rises
// by 0.56, the third by 1.11 and the last by 1.00, while the z values stay as they were.
std::string CurvedSetRaised() {
  RECoinSetData set;
  set.SetCurved(true);
  set.SetYOffset(1.0f);
  return set.ConstructJSONString();
}

std::string SegmentWithTiles() {
  RESegmentInstance segment;
  segment.SetName("Bus Stop");
  segment.SetIsEditorDevVersion(true);
  segment.SetSegmentLocation(SegmentSpawnLoc::City);
  // Has no exact binary form, so the expected "0.57" also checks that the writer does not spill
  // float noise into the text.
  segment.SetMaxSpawn(0.57f);
  auto tile = std::make_shared<RETileData>();
  tile->Name = "Bus Left";
  // The same tile goes in twice on purpose. A segment writes its tiles by name alone, and a
  // repeated tile must stay repeated: "Bus Left","Bus Left".
  segment.AddTileToSegment(tile);
  segment.AddTileToSegment(tile);
  return segment.ConstructJSONString();
}

// CoinLocations gathers the coins in a fixed order: three from the set with offset -1 (z 0, 4, 8),
// two from the set with -2 (z 0, 8), then the single coin at z 2. The curve adds nothing there and
// appears in CoinCurveData alone.
std::string TileWithEverything() {
  RETileData tile;
  tile.Name = "Coin Weave";
  tile.SetType(enCellType::Run);
  tile.CreateNewPowerup()->SetSpawnChance(12.5f);
  tile.CreateNewCoinSet()->SetCoinNumOffset(-1);
  tile.CreateNewCoinSet()->SetCoinNumOffset(-2);
  tile.CreateNewCoinCurve();
  tile.CreateNewCoin()->SetPosition({1.5f, 0.5f, 2.0f});
  return tile.ConstructJSONString();
}

// Number style is part of what is checked: an obstacle writes its speed bare, a power-up writes
// its chance in quotes, and flags are the strings "True" and "False". A new row whose text is an
// object, and whose name lacks "Segment", also goes through Reread, so its name must contain a
// word that Reread looks for.
const TextCase kTextCases[] = {
    TextCase{"NewObstacle", NewObstacle,
             R"({"type":"BUS","locationNodes":["0.00,0.00,0.00","0.00,0.00,0.00"],)"
             R"("rotationNodes":["0.00,0.00,0.00","0.00,0.00,0.00"],"CoinLocations":[],)"
             R"("CoinSetData":[],"scale":1,"activationDistance":0,)"
             R"("rotationActivationDistance":0,"wrapMode":"","speed":1,"rotationSpeed":1,)"
             R"("animation":"HIT_LARGE","hitSound":"DEFAULT","idleSound":"DEFAULT"})"},
    TextCase{"MovingObstacleWithCoins", MovingObstacleWithCoins,
             R"({"type":"TAXI","locationNodes":["1.50,0.00,-12.25","1.50,0.00,10.00"],)"
             R"("rotationNodes":["0.00,0.00,0.00","0.00,0.00,0.00"],)"
             R"("CoinLocations":["0.00,0.50,0.00","0.00,0.50,8.00"],)"
             R"("CoinSetData":[{"Position":"0.00,0.50,0.00","Curved":"False",)"
             R"("XOffset":"0.00","YOffset":"0.00","ZOffset":"0.00","CoinNumOffset":"-2"}],)"
             R"("scale":1,"activationDistance":30,"rotationActivationDistance":0,)"
             R"("wrapMode":"","speed":0.5,"rotationSpeed":1,"animation":"HIT_LARGE",)"
             R"("hitSound":"HIT_BUS","idleSound":"BUS_MOVING"})"},
    TextCase{"NewPowerup", [] { return REPowerupData().ConstructJSONString(); },
             R"({"type":"CoinMultiplier","chance":"0","location":"0.00,0.00,0.00",)"
             R"("UseGlobalChance":"False"})"},
    TextCase{"NewCoinSetParameters", [] { return RECoinSetData().ConstructEditorJSONString(); },
             R"({"Position":"0.00,0.50,0.00","Curved":"False","XOffset":"0.00",)"
             R"("YOffset":"0.00","ZOffset":"0.00","CoinNumOffset":"0"})"},
    TextCase{"NewCoinSetCoins", [] { return RECoinSetData().ConstructJSONString(); },
             R"("0.00,0.50,0.00","0.00,0.50,2.67","0.00,0.50,5.33","0.00,0.50,8.00")"},
    TextCase{"StraightSetWithOffsets", StraightSetWithOffsets,
             R"("0.00,0.50,0.00","0.38,0.50,2.00","0.75,0.50,4.00","1.12,0.50,6.00",)"
             R"("1.50,0.50,8.00")"},
    TextCase{"CurvedSet",
             [] {
               // With the same four coins as NewCoinSetCoins, the curve lifts the middle two from
               // 0.50 to 1.03 and shifts their z slightly, from 2.67 and 5.33 to 2.64 and 5.30.
               // The end coins do not move.
               RECoinSetData set;
               set.SetCurved(true);
               return set.ConstructJSONString();
             },
             R"("0.00,0.50,0.00","0.00,1.03,2.64","0.00,1.03,5.30","0.00,0.50,8.00")"},
    TextCase{"CurvedSetRaised", CurvedSetRaised,
             R"("0.00,0.50,0.00","0.00,1.59,2.64","0.00,2.14,5.30","0.00,1.50,8.00")"},
    TextCase{"NewCoinCurve", [] { return RECoinCurveData().ConstructJSONString(); },
             R"({"Position":"0.00,0.50,0.00","CurrentSpeed":"0.4","MinCoins":"6",)"
             R"("MaxCoins":"12","JumpType":"STANDARD","FromCenter":"False"})"},
    TextCase{"NewSegment", [] { return RESegmentInstance().ConstructJSONString(); },
             R"({"Name":"","ShouldTest":"False","EditorDev":"False","MaxPolyCount":0,)"
             R"("location":"Anywhere","Tiles":[],"MinSpawnDistance":"0",)"
             R"("MaxSpawnDistance":"0","TimeUntilNextAllowed":"0"})"},
    TextCase{"SegmentWithTiles", SegmentWithTiles,
             R"({"Name":"Bus Stop","ShouldTest":"False","EditorDev":"True",)"
             R"("MaxPolyCount":0,"location":"City","Tiles":["Bus Left","Bus Left"],)"
             R"("MinSpawnDistance":"0","MaxSpawnDistance":"0.57",)"
             R"("TimeUntilNextAllowed":"0"})"},
    TextCase{"TileWithEverything", TileWithEverything,
             R"({"Name":"Coin Weave","Type":"Run","Powerups":[{"type":"CoinMultiplier",)"
             R"("chance":"12.5","location":"0.00,0.00,0.00","UseGlobalChance":"False"}],)"
             R"("Obstacles":[],"CoinLocations":["0.00,0.50,0.00","0.00,0.50,4.00",)"
             R"("0.00,0.50,8.00","0.00,0.50,0.00","0.00,0.50,8.00","1.50,0.50,2.00"],)"
             R"("CoinSetData":[)"
             R"({"Position":"0.00,0.50,0.00","Curved":"False","XOffset":"0.00",)"
             R"("YOffset":"0.00","ZOffset":"0.00","CoinNumOffset":"-1"},)"
             R"({"Position":"0.00,0.50,0.00","Curved":"False","XOffset":"0.00",)"
             R"("YOffset":"0.00","ZOffset":"0.00","CoinNumOffset":"-2"}],"CoinCurveData":[)"
             R"({"Position":"0.00,0.50,0.00","CurrentSpeed":"0.4","MinCoins":"6",)"
             R"("MaxCoins":"12","JumpType":"STANDARD","FromCenter":"False"}],)"
             R"("Coins":["1.50,0.50,2.00"],"CameraEffect":""})"}};

// Keeps the rows that Reread can handle. Coin position texts begin with a quote and not a brace,
// so the first character drops them; segments do begin with a brace and have to be dropped by
// name. Six of the twelve rows remain.
std::vector<TextCase> ObjectTextCases() {
  std::vector<TextCase> objects;
  for (const TextCase& c : kTextCases) {
    if (c.text[0] == '{' && std::string(c.name).find("Segment") == std::string::npos) {
      objects.push_back(c);
    }
  }
  return objects;
}

// GoogleTest needs these suffixes to be unique and made of letters, digits or underscores, so that
// limit applies to the name of each row.
std::string CaseName(const ::testing::TestParamInfo<TextCase>& p) {
  return p.param.name;
}

INSTANTIATE_TEST_SUITE_P(Models, ModelTextTest, ::testing::ValuesIn(kTextCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Models, ModelRereadTest, ::testing::ValuesIn(ObjectTextCases()), CaseName);

class ModelRoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::StaticState::ResetAll(); }
};

// The values are mostly unlike those of a new model, so a field dropped on either side changes the
// second text. Comparing texts covers the whole tree at once; the checks after it look at values
// directly.
TEST_F(ModelRoundTripTest, ATileReadsBackAsItWasWrittenDownToItsObstaclesCoinSets) {
  RETileData tile;
  tile.Name = "Everything";
  tile.SetType(enCellType::Half_Pipe);
  tile.CameraEffect = "Shake";
  auto powerup = tile.CreateNewPowerup();
  powerup->SetPowType(PowerUpType::Magnet);
  powerup->SetSpawnChance(25.0f);
  powerup->SetPosition({1.5f, 0.5f, 10.0f});
  powerup->SetUseGlobalChance(true);
  auto obstacle = tile.CreateNewObstacle();
  obstacle->SetObsType(KDObstacleType::TAXI);
  obstacle->SetScale(2.0f);
  // Zero must survive as a value of its own, because a file without rotationSpeed reads as 1.
  obstacle->SetRotationSpeed(0.0f);
  obstacle->SetRotationActivationDistance(12.5f);
  obstacle->SetStartRotation({0.0f, 90.0f, 0.0f});
  obstacle->SetAnimationOverride(KDObstacleDefinition::AnimationType::SWIM);
  // This set belongs to the obstacle and not to the tile, so it tests reading one level deeper.
  obstacle->CreateNewCoinSet()->SetCurved(true);
  auto set = tile.CreateNewCoinSet();
  set->SetZOffset(-2.25f);
  set->SetPosition({-1.5f, 0.5f, 3.0f});
  auto curve = tile.CreateNewCoinCurve();
  curve->SetJumpType(CoinCurveJumpType::SPRING);
  curve->SetCurrentSpeed(0.6f);
  curve->SetFromCenter(true);
  // Two lies below the 6 that a new curve writes as MinCoins, so the pair is an unusual one to
  // carry through the text.
  curve->SetMaxCoins(2);
  tile.CreateNewCoin()->SetPosition({-1.5f, 0.5f, 6.0f});
  tile.CreateNewCoin();

  const std::string written = tile.ConstructJSONString();
  const LevelDocument document = ParseLevelDocument(written);
  const auto read = RETileData::CreateFromJSONNode(document);
  EXPECT_EQ(read->ConstructJSONString(), written);
  // Filling a tile from a document must not count as an edit, or a tile would look changed as soon
  // as it was loaded.
  EXPECT_FALSE(read->IsDirty());
  // Single coins come back with their tile, and the run lays them with the others.
  ASSERT_EQ(read->CoinData.size(), 2u);
  EXPECT_EQ(read->CoinData[0]->Position(), engine::Vector3(-1.5f, 0.5f, 6.0f));
  // Reads the list of laid coins from the same document. The single coins come last in it, so with
  // two of them the first sits at size minus 2.
  const auto laid = LevelFields::Vectors(document, "CoinLocations");
  ASSERT_GE(laid.size(), 2u);
  EXPECT_EQ(laid[laid.size() - 2], engine::Vector3(-1.5f, 0.5f, 6.0f));
  ASSERT_EQ(read->Obstacles.size(), 1u);
  EXPECT_EQ(read->Obstacles[0]->Scale(), 2.0f);
  // Compared exactly: 0.6f has to come back from its decimal text as the same float.
  EXPECT_EQ(read->CoinCurveData[0]->CurrentSpeed(), 0.6f);
}

// What a missing field means differs from what a new model holds. A new power-up writes chance 0
// and UseGlobalChance False, but an absent pair reads as 100 and true; a new obstacle writes
// HIT_LARGE, but an absent animation reads as DEFAULT.
TEST_F(ModelRoundTripTest, ReadingTakesTheRunsDefaultsSoAFileMeansTheSameInBoth) {
  // Speed is quoted while the distances are bare numbers, so both forms have to be accepted.
  const LevelDocument document = ParseLevelDocument(
      R"({"Name":"Sparse","Type":"Run",)"
      R"("Powerups":[{"type":"Magnet"}],)"
      R"("Obstacles":[{"type":"TAXI","hitSound":"HIT_BUS","speed":"0","activationDistance":0,)"
      R"("rotationActivationDistance":0,"locationNodes":["1,0,5"]}],)"
      R"("CoinCurveData":[{"JumpType":"RAMP"}]})");
  const auto tile = RETileData::CreateFromJSONNode(document);
  // Using at() turns an empty list into an exception that fails the test, where an index would
  // read out of bounds.
  const auto& powerup = *tile->Powerups.at(0);
  EXPECT_EQ(powerup.SpawnChance(), 100.0f);
  EXPECT_TRUE(powerup.UseGlobalChance());
  EXPECT_EQ(powerup.Position(), engine::Vector3{});
  const auto& obstacle = *tile->Obstacles.at(0);
  // A good hit sound stays although the idle sound is absent.
  EXPECT_EQ(obstacle.GetHitSound(), KDObstacleDefinition::HitSound::HIT_BUS);
  EXPECT_EQ(obstacle.GetIdleSound(), KDObstacleDefinition::IdleSound::DEFAULT);
  EXPECT_EQ(obstacle.AnimationOverride(), KDObstacleDefinition::AnimationType::DEFAULT);
  EXPECT_EQ(obstacle.RotationSpeed(), 1.0f);
  EXPECT_EQ(obstacle.StartPosition(), (engine::Vector3{1.0f, 0.0f, 5.0f}));
  // With a single location node the end falls back to the start, so the obstacle stands still and
  // does not head for the origin.
  EXPECT_EQ(obstacle.EndPosition(), obstacle.StartPosition());
  const auto& curve = *tile->CoinCurveData.at(0);
  EXPECT_EQ(curve.MinCoins(), 6);
  // Absent reads as 10, although a new curve writes 12.
  EXPECT_EQ(curve.MaxCoins(), 10);
  EXPECT_EQ(curve.JumpType(), CoinCurveJumpType::RAMP);
}

struct RefusedCase {
  const char* name;
  const char* tile;
};

class RefusedTileTest : public ::testing::TestWithParam<RefusedCase> {
 protected:
  void SetUp() override { engine::StaticState::ResetAll(); }
};

TEST_P(RefusedTileTest, WhatTheRunRefusesTheEditorRefusesToo) {
  // Parsed outside the expectation, so each text must be well-formed JSON. The refusal has to come
  // from building the tile, not from the parser.
  const LevelDocument document = ParseLevelDocument(GetParam().tile);
  EXPECT_THROW(RETileData::CreateFromJSONNode(document), LevelDataError);
}

// Each row is meant to break one rule, which is why the obstacle rows still give a speed and both
// distances. Names are matched with their case, a location needs three numbers, and the name is
// checked after unescaping: the sixth row holds a real quote, the seventh the control character
// U+0001.
INSTANTIATE_TEST_SUITE_P(
    Tiles, RefusedTileTest,
    ::testing::Values(
        RefusedCase{"LowerCaseObstacle",
                    R"({"Name":"a","Type":"Run","Obstacles":[{"type":"taxi","speed":0,)"
                    R"("activationDistance":0,"rotationActivationDistance":0}]})"},
        RefusedCase{"UnknownSound",
                    R"({"Name":"a","Type":"Run","Obstacles":[{"type":"TAXI","speed":0,)"
                    R"("activationDistance":0,"rotationActivationDistance":0,)"
                    R"("idleSound":"LOUD"}]})"},
        RefusedCase{"LowerCaseJump",
                    R"({"Name":"a","Type":"Run","CoinCurveData":[{"JumpType":"ramp"}]})"},
        RefusedCase{"BadLocation", R"({"Name":"a","Type":"Run","Powerups":[{"type":"Magnet",)"
                                   R"("location":"1,2"}]})"},
        RefusedCase{"NoType", R"({"Name":"a"})"},
        RefusedCase{"QuoteInName", R"({"Name":"a\"b","Type":"Run"})"},
        RefusedCase{"ControlInName", R"({"Name":"a\u0001","Type":"Run"})"}),
    [](const ::testing::TestParamInfo<RefusedCase>& p) { return std::string(p.param.name); });

}  // namespace
