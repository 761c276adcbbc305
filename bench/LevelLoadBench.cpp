// What reading the level costs at the game scene's start: the shipped pair when it is
// there, otherwise a generated level of similar shape.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#if RUNNER_HAVE_SIMDJSON
#include <simdjson.h>
#endif

#include <array>
#include <map>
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

// The level pair `times` over: every tile and segment again under a new name, the copies'
// segments naming the copies' tiles.
std::pair<std::string, std::string> ScaledLevel(int times) {
  const auto& [tilesText, segmentsText] = Level();
  const nlohmann::json tiles = nlohmann::json::parse(tilesText);
  const nlohmann::json segments = nlohmann::json::parse(segmentsText);
  nlohmann::json scaledTiles = tiles;
  nlohmann::json scaledSegments = segments;
  scaledTiles["Tiles"] = nlohmann::json::array();
  scaledSegments["Segments"] = nlohmann::json::array();
  for (int copy = 0; copy < times; ++copy) {
    const std::string suffix = copy == 0 ? "" : " copy " + std::to_string(copy);
    for (nlohmann::json tile : tiles["Tiles"]) {
      tile["Name"] = tile["Name"].get<std::string>() + suffix;
      scaledTiles["Tiles"].push_back(std::move(tile));
    }
    for (nlohmann::json segment : segments["Segments"]) {
      segment["Name"] = segment["Name"].get<std::string>() + suffix;
      for (auto& name : segment["Tiles"])
        name = name.get<std::string>() + suffix;
      scaledSegments["Segments"].push_back(std::move(segment));
    }
  }
  return {scaledTiles.dump(), scaledSegments.dump()};
}

// Loads the pair into fresh loaders, as a freshly loaded game scene has them.
void LoadPairs(benchmark::State& state, const std::string& tilesText,
               const std::string& segmentsText) {
  engine::Console::SetEcho(false);
  engine::Engine& engine = engine::Engine::Create();
  engine.RegisterScene("bench", [](engine::Scene&) {});
  engine.LoadScene("bench");
  for (auto _ : state) {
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
  state.SetBytesProcessed(
      static_cast<std::int64_t>(state.iterations() * (tilesText.size() + segmentsText.size())));
  engine::Engine::Shutdown();
  engine::Console::SetEcho(true);
}

void BM_ParseTilesDocument(benchmark::State& state) {
  const std::string& text = Level().first;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ParseLevelDocument(text));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseTilesDocument);

// What a reading of the shipped pair counts as processed.
void CountPairBytes(benchmark::State& state) {
  const auto& [tiles, segments] = Level();
  state.SetBytesProcessed(
      static_cast<std::int64_t>(state.iterations() * (tiles.size() + segments.size())));
}

// Both documents through our reader, to set beside a general-purpose parser's reading below.
void BM_ParseLevelPair(benchmark::State& state) {
  const auto& [tiles, segments] = Level();
  for (auto _ : state) {
    benchmark::DoNotOptimize(ParseLevelDocument(tiles));
    benchmark::DoNotOptimize(ParseLevelDocument(segments));
  }
  CountPairBytes(state);
}
BENCHMARK(BM_ParseLevelPair)->Unit(benchmark::kMillisecond);

#if RUNNER_HAVE_SIMDJSON
// simdjson over the same pair, at its best: the texts padded once beforehand and one
// parser reused.
const std::array<simdjson::padded_string, 2>& PaddedLevel() {
  static const std::array<simdjson::padded_string, 2> padded{
      simdjson::padded_string(Level().first), simdjson::padded_string(Level().second)};
  return padded;
}

// The tree form: a parse that keeps no number's text (so cannot keep the format's rules)
// and builds nothing of ours.
void BM_ParseLevelPairSimdjsonTree(benchmark::State& state) {
  simdjson::dom::parser parser;
  for (auto _ : state) {
    for (const simdjson::padded_string& text : PaddedLevel()) {
      simdjson::dom::element root;
      if (parser.parse(text).get(root) != simdjson::SUCCESS) {
        state.SkipWithError("simdjson refused the level");
        return;
      }
      benchmark::DoNotOptimize(root);
    }
  }
  CountPairBytes(state);
}
BENCHMARK(BM_ParseLevelPairSimdjsonTree)->Unit(benchmark::kMillisecond);

// Every key and value visited, strings unescaped and every other scalar as its own
// characters: the least a reader built on simdjson would do before making a tree of ours.
std::size_t Visit(simdjson::ondemand::value value) {
  std::size_t seen = 0;
  switch (value.type()) {
    case simdjson::ondemand::json_type::object:
      for (auto member : value.get_object()) {
        seen += std::string_view(member.unescaped_key()).size();
        seen += Visit(member.value());
      }
      return seen + 1;
    case simdjson::ondemand::json_type::array:
      for (auto element : value.get_array()) {
        seen += Visit(element.value());
      }
      return seen + 1;
    case simdjson::ondemand::json_type::string:
      return std::string_view(value.get_string()).size();
    default:
      return value.raw_json_token().size();
  }
}

void BM_VisitLevelPairSimdjson(benchmark::State& state) {
  simdjson::ondemand::parser parser;
  for (auto _ : state) {
    for (const simdjson::padded_string& text : PaddedLevel()) {
      simdjson::ondemand::document document = parser.iterate(text);
      benchmark::DoNotOptimize(Visit(document.get_value()));
    }
  }
  CountPairBytes(state);
}
BENCHMARK(BM_VisitLevelPairSimdjson)->Unit(benchmark::kMillisecond);
#endif

// The shipped pair as it stands; target: at most 0.3 ms.
void BM_LoadLevelPair(benchmark::State& state) {
  const auto& [tilesText, segmentsText] = Level();
  LoadPairs(state, tilesText, segmentsText);
}
BENCHMARK(BM_LoadLevelPair)->Unit(benchmark::kMillisecond);

// The pair at 1, 10 and 40 times the shipped size (written out compactly): the cost
// grows with the size and no faster.
void BM_LoadLevelPairScaled(benchmark::State& state) {
  static std::map<int, std::pair<std::string, std::string>> made;
  const int times = static_cast<int>(state.range(0));
  auto it = made.find(times);
  if (it == made.end())
    it = made.emplace(times, ScaledLevel(times)).first;
  LoadPairs(state, it->second.first, it->second.second);
}
BENCHMARK(BM_LoadLevelPairScaled)->Arg(1)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace
