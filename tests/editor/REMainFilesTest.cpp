// The editor's two level files: what it saves, the run's loaders read as the shipped
// level, and what it loads back.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "editor/REMain.h"
#include "editor/server/REDataStore.h"
#include "foundation/io/TWFile.h"
#include "platform/core/Console.h"
#include "run/track/KDSegmentManager.h"
#include "run/track/leveldata/TWSegmentLoader.h"
#include "run/track/leveldata/TWTileLoader.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScopedComponent.h"

namespace {

using DazIvoz::REMain;
using engine::testing::ScopedComponent;

// Reads the resource folder with standard streams, apart from TWFile, which the tests use for the
// editor's working files. A file that cannot be opened gives an empty text and no error, so a
// caller has to check that something was loaded.
std::string ShippedText(const std::string& file) {
  std::ifstream in(std::string(RUNNER_RESOURCE_ROOT) + "/JSON/LevelData/" + file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// One vector (1.5, 0.5, 4) becomes "1.5,0.5,4;" and an empty list becomes nothing. Streams write
// six significant digits by default, so smaller differences do not show in a comparison.
std::string Vectors(const std::vector<engine::Vector3>& vectors) {
  std::ostringstream out;
  for (const auto& v : vectors) {
    out << v.x << ',' << v.y << ',' << v.z << ';';
  }
  return out.str();
}

// Everything the run keeps of a tile, as one text.
std::string Summary(const TWTile& tile) {
  // Two tiles count as equal when these texts are equal, so a field that the run starts to keep
  // has to be written here too, or a difference in it goes unnoticed.
  std::ostringstream out;
  out << ToString(tile.Type) << '|' << Vectors(tile.CoinLocations) << '|';
  for (const auto& p : tile.Powerups) {
    out << ToString(p.Type) << ' ' << p.Chance << ' ' << p.UseGlobalChance << ' '
        << Vectors({p.Position}) << '|';
  }
  for (const auto& o : tile.Obstacles) {
    out << ToString(o.Type) << ' ' << Vectors(o.PositionNodes) << ' ' << Vectors(o.RotationNodes)
        << ' ' << ToString(o.NodeWrapMode) << ' ' << o.MovementSpeed << ' ' << o.RotationSpeed
        << ' ' << o.MovementActivationDistance << ' ' << o.RotationActivationDistance << ' '
        << Vectors(o.CoinLocations) << ' ' << ToString(o.animationToPlay) << ' '
        << ToString(o.hitSoundToPlay) << ' ' << ToString(o.idleSoundToPlay) << '|';
  }
  for (const auto& c : tile.CoinCurves) {
    out << ToString(c.JumpType) << ' ' << Vectors({c.Position}) << ' ' << c.MinCoins << ' '
        << c.MaxCoins << ' ' << c.FromCenter << '|';
  }
  return out.str();
}

// Walks the run's static lists in a fixed order and closes each with "--", even an empty one. A
// segment that lands in another list, or in another place in its own, therefore changes the text.
std::string SegmentLists() {
  std::ostringstream out;
  for (const auto* list :
       {&KDSegmentManager::CitySegments, &KDSegmentManager::ParkSegments,
        &KDSegmentManager::BoostSegments, &KDSegmentManager::GliderSegments,
        &KDSegmentManager::GliderSegments2, &KDSegmentManager::FromParkTransitionSegments,
        &KDSegmentManager::FromCityTransitionSegments, &KDSegmentManager::MegaRampSegments,
        &KDSegmentManager::TutorialSegments}) {
    for (const auto& segment : *list) {
      // A segment named Shown with all three numbers zero and the one tile Kept gives "Shown 0 0
      // 0:Kept,".
      out << segment->Name << ' ' << segment->MinSpawnDistance << ' ' << segment->MaxSpawnDistance
          << ' ' << segment->TimeUntilNextAllowed << ':';
      for (const auto& tile : segment->Definitions) {
        out << tile->Name << ',';
      }
      out << '\n';
    }
    out << "--\n";
  }
  return out.str();
}

// Holds text only, so it can be compared after the loaders and their tiles are gone.
struct RunView {
  std::map<std::string, std::string> tiles;
  std::string segments;
};

// Loads the level through the run's loaders, from the shipped resources or, in testing
// mode, from the editor's working files; nothing may be warned about.
RunView LoadInTheRun(bool testing) {
  // The flag is static and decides which files the loaders read. The checks below are EXPECTs,
  // which carry on after a failure, so the line that lowers the flag again is still reached.
  REMain::IsInTestingMode = testing;
  engine::ConsoleCapture console;
  RunView view;
  {
    // The loaders live only inside this block, so the view has to be filled before it closes. The
    // next call begins with new ones.
    ScopedComponent<TWTileLoader> tiles("Tiles");
    ScopedComponent<TWSegmentLoader> segments("Segments");
    // Tiles go first, because the segments refer to them by name.
    EXPECT_TRUE(TWTileLoader::Load("ServerData_tiles"));
    EXPECT_TRUE(TWSegmentLoader::Load("ServerData_segments"));
    for (const auto& [name, tile] : tiles->dict) {
      view.tiles[name] = Summary(*tile);
    }
    view.segments = SegmentLists();
  }
  EXPECT_EQ(console.Count(engine::LogType::Warning), 0);
  EXPECT_EQ(console.Count(engine::LogType::Error), 0);
  REMain::IsInTestingMode = false;
  return view;
}

class REMainFilesTest : public engine::testing::EngineFixture {
 protected:
  // Builds the controller on first use. A test that resets editor_ gets a new one, with empty
  // lists, from its next call.
  REMain& Editor() {
    if (editor_ == nullptr) {
      LoadEmptyScene();
      // Testing mode keeps the controller from asking the server for the level.
      REMain::IsInTestingMode = true;
      editor_ = std::make_unique<ScopedComponent<REMain>>("Editor");
      // This frame runs the controller's start, so the flag may be lowered only after it.
      StepFrames(1);
      REMain::IsInTestingMode = false;
    }
    return **editor_;
  }

  // Load is given the common part of the name and adds the endings for tiles and segments, so the
  // copies have to be written under exactly these two names.
  void LoadShippedIntoTheEditor() {
    TWFile::WriteAllText("shipped_tiles.json", ShippedText("ServerData_tiles.json"));
    TWFile::WriteAllText("shipped_segments.json", ShippedText("ServerData_segments.json"));
    Editor().Load("shipped");
  }

  std::unique_ptr<ScopedComponent<REMain>> editor_;
};

// The shipped level goes through the editor's load and save, and then both versions go through the
// run's own loaders. What is compared is what the run makes of the files, so a different layout of
// the JSON does no harm.
TEST_F(REMainFilesTest, TheShippedLevelSavedByTheEditorLoadsInTheRunTileForTile) {
  LoadShippedIntoTheEditor();
  // Without these checks, shipped files that could not be read would give an empty level.
  ASSERT_FALSE(Editor().m_MasterTiles.empty());
  ASSERT_FALSE(Editor().m_MasterSegments.empty());
  Editor().Save(REMain::TempFileName, false);

  const RunView shipped = LoadInTheRun(false);
  const RunView saved = LoadInTheRun(true);
  // Equal counts, together with every shipped name being found below, mean that no tile was lost
  // and none was added.
  EXPECT_EQ(saved.tiles.size(), shipped.tiles.size());
  for (const auto& [name, summary] : shipped.tiles) {
    const auto found = saved.tiles.find(name);
    // An ASSERT, since the next line dereferences the iterator.
    ASSERT_NE(found, saved.tiles.end()) << name;
    EXPECT_EQ(found->second, summary) << name;
  }
  EXPECT_EQ(saved.segments, shipped.segments);
}

TEST_F(REMainFilesTest, SingleCoinsAreSavedWithTheirTileAndLaidByTheRun) {
  const auto tile = Editor().CreateNewTile("Loose Coins");
  tile->SetType(enCellType::Run);
  tile->CreateNewCoin()->SetPosition({1.5f, 0.5f, 4.0f});
  tile->CreateNewCoin()->SetPosition({-1.5f, 0.5f, -4.0f});
  Editor().Save(REMain::TempFileName, false);

  const RunView run = LoadInTheRun(true);
  ASSERT_EQ(run.tiles.count("Loose Coins"), 1u);
  // The type, then both coins in the order they were made. The text ends there because the tile
  // has no power-ups, obstacles or coin curves.
  EXPECT_EQ(run.tiles.at("Loose Coins"), "Run|1.5,0.5,4;-1.5,0.5,-4;|");

  // And a reload gives the editor its coins back.
  editor_.reset();
  // The reset above leaves a new controller without tiles, so the coins can have come only from
  // the file.
  Editor().Load(REMain::TempFileName);
  const auto read = Editor().GetTileByName("Loose Coins");
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->CoinData.size(), 2u);
  EXPECT_EQ(read->CoinData[1]->Position(), engine::Vector3(-1.5f, 0.5f, -4.0f));
}

TEST_F(REMainFilesTest, SavingAndLoadingAgainChangesNothingAndAddsNoDuplicates) {
  LoadShippedIntoTheEditor();
  const std::size_t tiles = Editor().m_MasterTiles.size();
  const std::size_t segments = Editor().m_MasterSegments.size();
  // The first save already has the editor's own form, so the second must match it to the letter.
  // Comparing with the shipped text instead would also compare its formatting.
  Editor().Save("first", false);
  // Loads over lists that already hold the same names: entries must be replaced by name and not
  // appended, or both counts would double.
  Editor().Load("first");
  EXPECT_EQ(Editor().m_MasterTiles.size(), tiles);
  EXPECT_EQ(Editor().m_MasterSegments.size(), segments);
  Editor().Save("second", false);
  EXPECT_EQ(TWFile::ReadAllText("second_tiles.json"), TWFile::ReadAllText("first_tiles.json"));
  EXPECT_EQ(TWFile::ReadAllText("second_segments.json"),
            TWFile::ReadAllText("first_segments.json"));
}

// An empty level still writes its arrays, and the exact text also fixes the order of the keys.
TEST_F(REMainFilesTest, AnEmptyLevelWritesEmptyArrays) {
  Editor().Save("empty", false);
  EXPECT_EQ(TWFile::ReadAllText("empty_segments.json"),
            R"({"Version":1,"Level":"default","Segments":[]})");
  EXPECT_EQ(TWFile::ReadAllText("empty_tiles.json"), R"({"Version":1,"Tiles":[]})");
}

TEST_F(REMainFilesTest, UnsavedSegmentEditsSurviveALoadThatReplacesTheRest) {
  TWFile::WriteAllText("level_tiles.json",
                       R"({"Tiles":[{"Name":"A","Type":"Run"},{"Name":"B","Type":"Run"},)"
                       R"({"Name":"Bad","Type":"Nope"}]})");
  TWFile::WriteAllText(
      "level_segments.json",
      R"({"Segments":[{"Name":"Kept","Tiles":["A"]},{"Name":"Edited","Tiles":["A"]},)"
      R"({"Name":"Odd","location":"Moon","EditorDev":"True","MaxSpawnDistance":"2","Tiles":["B","Gone"]}]})");
  engine::ConsoleCapture console;
  // The tile with the unknown type is reported and skipped while the other two load, so one bad
  // entry does not cost the rest of the file.
  Editor().Load("level");
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "a tile could not be read"));
  ASSERT_EQ(Editor().m_MasterTiles.size(), 2u);
  ASSERT_EQ(Editor().m_MasterSegments.size(), 3u);
  const auto odd = Editor().GetSegmentByName("Odd");
  // An unknown location ends the guarded step: the later flag keeps its default, the
  // distances and the known tile are still read.
  EXPECT_EQ(odd->SegmentLocation(), SegmentSpawnLoc::Anywhere);
  EXPECT_FALSE(odd->IsEditorDevVersion());
  EXPECT_EQ(odd->MaxSpawn(), 2.0f);
  // "Gone" is not among the tiles, so only B remains in the segment.
  ASSERT_EQ(odd->Tiles().size(), 1u);
  // Loading does not count as an edit. If it did, the next load would take the segment for unsaved
  // work and keep it instead of the file's version.
  EXPECT_FALSE(odd->IsDirty());

  const auto edited = Editor().GetSegmentByName("Edited");
  // Adding the tile marks the segment as edited, which is what protects it in the load below.
  edited->AddTileToSegment(Editor().GetTileByName("B"));
  const auto kept = Editor().GetSegmentByName("Kept");
  Editor().Load("level");
  EXPECT_EQ(Editor().m_MasterSegments.size(), 3u);
  // The very same object is still in the list and holds A and B, although the file gives it A
  // alone.
  EXPECT_EQ(Editor().GetSegmentByName("Edited"), edited);
  EXPECT_EQ(edited->Tiles().size(), 2u);
  // `kept` still owns the old object, so its address cannot be reused and a different pointer
  // proves that the segment was replaced.
  EXPECT_NE(Editor().GetSegmentByName("Kept"), kept);
}

// The two files count as one level: both must be readable before either is applied. In the first
// case the segment file is absent and in the second it breaks off, while the tile file is valid
// both times and would have removed "Mine" or added "X" if applied alone.
TEST_F(REMainFilesTest, AMissingOrBrokenFileLeavesTheListsAsTheyWere) {
  engine::ConsoleCapture console;
  Editor().CreateNewTile("Mine");
  TWFile::WriteAllText("half_tiles.json", R"({"Tiles":[]})");
  Editor().Load("half");
  TWFile::WriteAllText("broken_tiles.json", R"({"Tiles":[{"Name":"X","Type":"Run"}]})");
  TWFile::WriteAllText("broken_segments.json", R"({"Segments":[)");
  Editor().Load("broken");
  ASSERT_EQ(Editor().m_MasterTiles.size(), 1u);
  EXPECT_EQ(Editor().m_MasterTiles[0]->Name, "Mine");
}

TEST_F(REMainFilesTest, DeletingATileTakesItOutOfTheSegmentsThatNameIt) {
  engine::ConsoleCapture console;
  const auto tile = Editor().CreateNewTile("Doomed");
  const auto other = Editor().CreateNewTile();
  // The number in a default name matches how many there are already: one tile gives "New Tile 1",
  // no segments give "New Segment 0".
  EXPECT_EQ(other->Name, "New Tile 1");
  const auto segment = Editor().CreateNewSegment();
  EXPECT_EQ(segment->Name(), "New Segment 0");
  segment->AddTileToSegment(tile);
  segment->AddTileToSegment(other);
  // The tile is in the segment twice, with the other between, so removing just the first mention
  // would fail the test.
  segment->AddTileToSegment(tile);
  // Lowered after the tiles are added, so that the flag checked at the end comes from the
  // deletion.
  segment->SetIsDirty(false);
  Editor().DeleteTile(tile);
  EXPECT_EQ(Editor().GetTileByName("Doomed"), nullptr);
  EXPECT_EQ(segment->Tiles(), std::vector{other});
  EXPECT_TRUE(segment->IsDirty());
}

TEST_F(REMainFilesTest, ATileDeletedFromALaidOutSegmentIsNeitherShownNorSaved) {
  const auto doomed = Editor().CreateNewTile("Doomed");
  const auto kept = Editor().CreateNewTile("Kept");
  const auto segment = Editor().CreateNewSegment("Shown");
  segment->AddTileToSegment(doomed);
  segment->AddTileToSegment(kept);
  Editor().AddToWorkspace(segment);
  // Both nodes exist before the deletion, so the single node found afterwards shows that the
  // layout followed the data.
  ASSERT_EQ(Editor().LayoutOf(*segment)->TileNodes.size(), 2u);
  segment->SetIsDirty(false);

  Editor().DeleteTile(doomed);
  const auto& nodes = Editor().LayoutOf(*segment)->TileNodes;
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_EQ(nodes[0]->Data, kept);
  EXPECT_TRUE(segment->IsDirty());

  Editor().Save(REMain::TempFileName, false);
  const std::string saved = TWFile::ReadAllText(REMain::TempFileName + REMain::SegmentsFileEnding);
  EXPECT_EQ(saved.find("Doomed"), std::string::npos);
  // The whole list is matched, brackets included, so nothing else can be left beside "Kept".
  EXPECT_NE(saved.find("\"Tiles\":[\"Kept\"]"), std::string::npos);
  // The run reads the saved level without a complaint and lays the segment out.
  EXPECT_NE(LoadInTheRun(true).segments.find("Shown 0 0 0:Kept,"), std::string::npos);
}

TEST_F(REMainFilesTest, ATestRunTakesTheSavedLevelIntoTheGameScene) {
  engine::ConsoleCapture console;
  // The test run goes on to the scene of this name, so it has to be registered; an empty one will
  // do.
  RegisterScene("main", [](engine::Scene&) {});
  // No level server here: the tile counts as on one already, so the test run has no
  // upload to wait for and begins at once.
  Editor().CreateNewTile("Tested")->SetIsDirty(false);
  bool heard = false;
  // The data store outlives the editor, so a listener left on it could be called after what it
  // refers to has gone. Leaving for the test run has to remove them all, including this one from
  // outside.
  DazIvoz::REDataStore::Instance().OnTileLoad.Subscribe(
      [&](std::string, std::string) { heard = true; });
  Editor().StartTest();
  EXPECT_TRUE(REMain::IsInTestingMode);
  EXPECT_EQ(REMain::Instance, nullptr);
  EXPECT_TRUE(DazIvoz::REDataStore::Instance().OnTileLoad.Empty());
  EXPECT_NE(TWFile::ReadAllText("tempeditorfile_tiles.json").find("\"Tested\""), std::string::npos);
  // Gives the scene change time to run, during which the removed listener must stay silent.
  StepFrames(2);
  EXPECT_FALSE(heard);
}

// A double quote and a backslash are the characters that would need escaping inside a JSON string.
// Dots and a slash do not, so "../x" is accepted once and then refused as a duplicate. A refusal
// returns null and adds nothing, which is why a single tile remains.
TEST_F(REMainFilesTest, NamesTheFilesCannotHoldAreRefused) {
  engine::ConsoleCapture console;
  EXPECT_EQ(Editor().CreateNewTile("Say \"hi\""), nullptr);
  EXPECT_EQ(Editor().CreateNewSegment("back\\slash"), nullptr);
  EXPECT_NE(Editor().CreateNewTile("../x"), nullptr);
  EXPECT_EQ(Editor().CreateNewTile("../x"), nullptr);  // in use
  EXPECT_EQ(Editor().m_MasterTiles.size(), 1u);
}

}  // namespace
