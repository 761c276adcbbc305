#pragma once
// Small level documents for the loader tests, and a fixture with both loaders in place on
// one object of a loaded scene, as the game scene holds them.
// Records are written with every required key; a test changes one by appending the key
// again (the last occurrence counts) or drops it by giving it the empty text.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "run/track/leveldata/LevelDataError.h"
#include "run/track/leveldata/TWSegmentLoader.h"
#include "run/track/leveldata/TWTileLoader.h"
#include "tests/support/EngineFixture.h"

namespace level_fixture {

inline std::string Obstacle(const std::string& extra = "") {
  return R"({"type":"BUS","locationNodes":["0.00,0.00,0.00","0.00,0.00,5.00"],)"
         R"("rotationNodes":["0.00,0.00,0.00","0.00,90.00,0.00"],"CoinLocations":[],)"
         R"("CoinSetData":[],"scale":1,"activationDistance":30,"rotationActivationDistance":20,)"
         R"("wrapMode":"","speed":1)" +
         extra + "}";
}

inline std::string Powerup(const std::string& extra = "") {
  return R"({"type":"Magnet","chance":"50","location":"1.50,0.50,3.00","UseGlobalChance":"False")" +
         extra + "}";
}

inline std::string CoinArc(const std::string& extra = "") {
  return R"({"Position":"0.00,0.00,1.00","CurrentSpeed":"0.5","JumpType":"STANDARD")" + extra + "}";
}

// One tile object; body holds its keys after "Name" (a "Type" is added unless body has one).
inline std::string Tile(const std::string& name, const std::string& body = "") {
  return R"({"Name":")" + name + R"(","Type":"Run")" + (body.empty() ? "" : "," + body) + "}";
}

inline std::string TilesDocument(const std::string& tiles) {
  return R"({"Version":1,"Tiles":[)" + tiles + "]}";
}

inline std::string Segment(const std::string& name, const std::string& location,
                           const std::string& tiles, const std::string& extra = "") {
  return R"({"Name":")" + name +
         R"(","ShouldTest":"False","EditorDev":"False","MaxPolyCount":0,)"
         R"("location":")" +
         location + R"(","Tiles":[)" + tiles +
         R"(],"MinSpawnDistance":"0","MaxSpawnDistance":"0","TimeUntilNextAllowed":"0")" + extra +
         "}";
}

inline std::string SegmentsDocument(const std::string& segments) {
  return R"({"Version":1,"Level":"default","Segments":[)" + segments + "]}";
}

// Three plain tiles A, B and C.
inline std::string PlainTiles() {
  return TilesDocument(Tile("A") + "," + Tile("B") + "," + Tile("C"));
}

// Whether the loader took the document; a failure's message goes to *error.
template <typename Loader>
bool Accepts(Loader& loader, const std::string& text, std::string* error = nullptr) {
  try {
    loader.LoadFromText(text, "fixture");
    return true;
  } catch (const LevelDataError& failure) {
    if (error != nullptr) {
      *error = failure.what();
    }
    return false;
  }
}

class LoaderTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    engine::GameObject* level = engine::GameObject::Create("Level");
    tiles = level->AddComponent<TWTileLoader>();
    segments = level->AddComponent<TWSegmentLoader>();
  }

  bool LoadTiles(const std::string& text) { return Accepts(*tiles, text, &error); }
  bool LoadSegments(const std::string& text) { return Accepts(*segments, text, &error); }

  engine::ConsoleCapture console;
  std::string error;  // what the last failed load raised
  TWTileLoader* tiles = nullptr;
  TWSegmentLoader* segments = nullptr;
};

}  // namespace level_fixture
