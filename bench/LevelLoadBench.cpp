// What reading the level costs at the game scene's start: the shipped pair when it is
// there, otherwise a generated level of similar shape.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "platform/assets/Resources.h"
#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "run/track/leveldata/LevelDataError.h"
#include "run/track/leveldata/LevelJson.h"
#include "run/track/leveldata/TWSegmentLoader.h"
#include "run/track/leveldata/TWTileLoader.h"

namespace {

std::pair<std::string, std::string> GeneratedLevel(int tileCount) {
  const std::string obstacle =
      R"({"type":"BUS","locationNodes":["0.00,0.00,0.00","0.00,0.00,5.00"],)"
      R"("rotationNodes":["0.00,0.00,0.00","0.00,0.00,0.00"],"CoinLocations":[],"CoinSetData":[],)"
      R"("scale":1,"activationDistance":30,"rotationActivationDistance":30,"wrapMode":"",)"
      R"("speed":1,"rotationSpeed":1,"animation":"","hitSound":"HIT_BUS","idleSound":""})";
  std::string tiles = R"({"Version":1,"Tiles":[)";
  std::string segments = R"({"Version":1,"Level":"default","Segments":[)";
  for (int i = 0; i < tileCount; ++i) {
    const std::string name = "Tile " + std::to_string(i);
    tiles += (i == 0 ? "" : ",") + std::string(R"({"Name":")") + name +
             R"(","Type":"Run","Powerups":[{"type":"Magnet","chance":"50",)"
             R"("location":"0.00,0.50,0.00","UseGlobalChance":"True"}],"Obstacles":[)" +
             obstacle + "," + obstacle +
             R"(],"CoinLocations":["0.00,0.50,-10.00","0.00,0.50,-8.00","0.00,0.50,-6.00",)"
             R"("0.00,0.50,-4.00","0.00,0.50,-2.00"],"CoinSetData":[],"CoinCurveData":[)"
             R"({"Position":"0.00,0.00,0.00","CurrentSpeed":"0","MinCoins":"6","MaxCoins":"10",)"
             R"("JumpType":"STANDARD","FromCenter":"False"}],"CameraEffect":""})";
    if (i % 3 == 2) {
      segments += (i == 2 ? "" : ",") + std::string(R"({"Name":"Segment )") + std::to_string(i) +
                  R"(","ShouldTest":"False","EditorDev":"False","MaxPolyCount":0,)"
                  R"("location":"Anywhere","Tiles":["Tile )" +
                  std::to_string(i - 2) + R"(","Tile )" + std::to_string(i - 1) + R"(","Tile )" +
                  std::to_string(i) +
                  R"("],"MinSpawnDistance":"0","MaxSpawnDistance":"0","TimeUntilNextAllowed":"0"})";
    }
  }
  return {tiles + "]}", segments + "]}"};
}

const std::pair<std::string, std::string>& Level() {
  static const std::pair<std::string, std::string> level = [] {
    auto tiles = engine::Resources::LoadText("JSON/LevelData/ServerData_tiles");
    auto segments = engine::Resources::LoadText("JSON/LevelData/ServerData_segments");
    if (tiles && segments) {
      return std::make_pair(std::move(*tiles), std::move(*segments));
    }
    return GeneratedLevel(90);
  }();
  return level;
}

void BM_ParseTilesDocument(benchmark::State& state) {
  const std::string& text = Level().first;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ParseLevelDocument(text));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseTilesDocument);

void BM_LoadLevelPair(benchmark::State& state) {
  engine::Console::SetEcho(false);
  const auto& [tilesText, segmentsText] = Level();
  engine::Engine& engine = engine::Engine::Create();
  engine.RegisterScene("bench", [](engine::Scene&) {});
  engine.LoadScene("bench");
  for (auto _ : state) {
    // Fresh loaders each time, as a freshly loaded game scene has them.
    engine::GameObject* level = engine::GameObject::Create("Level");
    auto* tiles = level->AddComponent<TWTileLoader>();
    auto* segments = level->AddComponent<TWSegmentLoader>();
    bool loaded = true;
    try {
      tiles->LoadFromText(tilesText, "bench");
      segments->LoadFromText(segmentsText, "bench");
    } catch (const LevelDataError&) {
      loaded = false;
    }
    benchmark::DoNotOptimize(tiles->dict.size());
    engine::Object::DestroyImmediate(level);
    if (!loaded) {
      state.SkipWithError("the level did not load");
      break;
    }
  }
  engine::Engine::Shutdown();
  engine::Console::SetEcho(true);
}
BENCHMARK(BM_LoadLevelPair);

}  // namespace
