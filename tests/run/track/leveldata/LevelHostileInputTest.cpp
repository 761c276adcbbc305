// Level documents written to hurt: too big to read, or holding names and values meant
// to flood or forge the log. The loaders refuse them with a short one-line error to
// their caller and keep what they had.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/io/TWFile.h"
#include "platform/assets/Resources.h"
#include "shared/seams/editor/RETestFlags.h"
#include "tests/run/track/leveldata/LevelFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace level_fixture;

// A message the caller may log as it stands: one line, of modest length.
void ExpectOneShortLine(const std::string& message) {
  EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  EXPECT_EQ(message.find('\r'), std::string::npos) << message;
  EXPECT_LE(message.size(), 400u) << message.substr(0, 400);
}

using HostileLevel = LoaderTest;

TEST_F(HostileLevel, AnOversizedDocumentIsRefusedAndChangesNothing) {
  ASSERT_TRUE(LoadTiles(PlainTiles()));
  ASSERT_TRUE(LoadSegments(SegmentsDocument(Segment("Old", "City", R"("A")"))));
  KDSegmentManager::HasSortedLists = true;

  // Well-formed and within every limit of shape, only too long: many tiles of a long
  // but harmless text.
  const std::string filler(LevelValue::kMaxDocumentBytes / 64, 'x');
  std::string tilesText;
  std::string segmentsText;
  for (int i = 0; i < 70; ++i) {
    tilesText += (i == 0 ? "" : ",") +
                 Tile("Big" + std::to_string(i), R"("CameraEffect":")" + filler + "\"");
    segmentsText += (i == 0 ? "" : ",") + Segment("Big" + std::to_string(i), "Park", R"("A")",
                                                  R"(,"Level":")" + filler + "\"");
  }
  tilesText = TilesDocument(tilesText);
  segmentsText = SegmentsDocument(segmentsText);
  ASSERT_GT(tilesText.size(), LevelValue::kMaxDocumentBytes);

  EXPECT_FALSE(LoadTiles(tilesText));
  EXPECT_NE(error.find("bytes long"), std::string::npos) << error.substr(0, 200);
  ExpectOneShortLine(error);
  EXPECT_EQ(tiles->dict.size(), 3u);

  EXPECT_FALSE(LoadSegments(segmentsText));
  ExpectOneShortLine(error);
  EXPECT_EQ(KDSegmentManager::CitySegments.size(), 1u);
  EXPECT_TRUE(KDSegmentManager::ParkSegments.empty());
  EXPECT_TRUE(KDSegmentManager::HasSortedLists);

  // The same through the editor's working file of a test run.
  DazIvoz::RETestFlags::IsInTestingMode = true;
  TWFile::WriteAllText("tempeditorfile_tiles.json", tilesText);
  EXPECT_THROW(TWTileLoader::Load("ServerData_tiles"), LevelDataError);
  EXPECT_EQ(tiles->dict.size(), 3u);
  EXPECT_TRUE(console.Entries().empty()) << "the loaders log nothing of their own";
}

// A shipped resource over the document cap is refused at the read, before any of it is
// held in memory, and the caller hears which cap.
TEST_F(HostileLevel, AnOversizedResourceIsRefusedAtTheRead) {
  engine::testing::TempFolder folder(false);
  std::filesystem::create_directories(folder.Path("JSON/LevelData"));
  std::ofstream(folder.Path("JSON/LevelData/ServerData_tiles.json"))
      << std::string(LevelValue::kMaxDocumentBytes + 1, ' ');
  engine::Resources::SetRoot(folder.Root());
  try {
    TWTileLoader::Load("ServerData_tiles");
    ADD_FAILURE() << "an oversized resource was read";
  } catch (const LevelDataError& refused) {
    EXPECT_EQ(std::string(refused.what()),
              "the level resource JSON/LevelData/ServerData_tiles is larger than 4194304 bytes");
  }
  engine::Resources::Reset();
}

TEST_F(HostileLevel, ValuesInErrorsAreCutAndEscaped) {
  const std::string flood(1 << 20, 'w');
  const std::string forged = R"(A\r\nERROR: the profile was reset)";
  ASSERT_TRUE(LoadTiles(TilesDocument(Tile(forged))));

  const std::vector<std::string> badTiles = {
      TilesDocument(Tile(forged)),  // the same name again
      TilesDocument(Tile(forged + flood) + "," + Tile(forged + flood)),
      TilesDocument(Tile("T", R"("Type":")" + forged + flood + "\"")),
      TilesDocument(Tile(
          "T", R"("Obstacles":[)" + Obstacle(R"(,"speed":"fast)" + forged + flood + "\"") + "]")),
      TilesDocument(
          Tile("T", R"("Powerups":[)" + Powerup(R"(,"location":")" + forged + "\"") + "]")),
  };
  for (const auto& document : badTiles) {
    error.clear();
    EXPECT_FALSE(LoadTiles(document));
    ExpectOneShortLine(error);
  }
  EXPECT_NE(error.find(R"(A\r\nERROR)"), std::string::npos) << error;

  for (const std::string& name : {forged, forged + flood}) {
    error.clear();
    EXPECT_FALSE(LoadSegments(SegmentsDocument(Segment("S", "City", "\"" + name + "x\""))));
    ExpectOneShortLine(error);
    EXPECT_NE(error.find("no tile is named \"A\\r\\nERROR"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(LoadSegments(SegmentsDocument(Segment("S", name, R"("A")"))));
    ExpectOneShortLine(error);
  }
  EXPECT_TRUE(console.Entries().empty());
}

// Names are texts too: a bare -0 is the name "-0", not "0".
TEST_F(HostileLevel, BareNumberNamesKeepTheirText) {
  ASSERT_TRUE(LoadTiles(R"({"Tiles":[{"Name":-0,"Type":"Run"},{"Name":0,"Type":"Hill_Down"},)"
                        R"({"Name":1e400,"Type":"Run"}]})"))
      << error;
  ASSERT_EQ(tiles->dict.size(), 3u);
  EXPECT_EQ(tiles->dict.at("-0")->Type, enCellType::Run);
  EXPECT_EQ(tiles->dict.at("0")->Type, enCellType::Hill_Down);
  ASSERT_TRUE(LoadSegments(SegmentsDocument(Segment("S", "City", R"("-0",1e400)"))));
  const auto& definitions = KDSegmentManager::CitySegments.at(0)->Definitions;
  ASSERT_EQ(definitions.size(), 2u);
  EXPECT_EQ(definitions[0], tiles->dict.at("-0"));
  EXPECT_EQ(definitions[1], tiles->dict.at("1e400"));
}

}  // namespace
