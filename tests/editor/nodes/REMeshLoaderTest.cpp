// The meshes the editor shows come from the shipped templates: every cell type, obstacle
// kind and power-up kind names one that loads, so the check at start stays quiet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/nodes/REMeshLoader.h"
#include "editor/nodes/REObstacleInstance.h"
#include "editor/nodes/REPowerupInstance.h"
#include "editor/nodes/RETileInstance.h"
#include "platform/core/Console.h"
#include "platform/core/StaticState.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/templates/TemplateStore.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace DazIvoz;

class REMeshLoaderTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    engine::StaticState::ResetAll();  // the shipped templates, not a test's stand-ins
    EngineFixture::SetUp();
    LoadEmptyScene();
  }
  // Notes a path with no loadable template, with what asked for it.
  static void ExpectLoads(const std::string& what, const std::string& path,
                          std::vector<std::string>& failures) {
    if (engine::TemplateStore::Load(path) == nullptr)
      failures.push_back(what + " -> " + path);
  }
};

TEST_F(REMeshLoaderTest, EveryKindOfTileObstacleAndPickUpHasAShippedTemplate) {
  engine::ConsoleCapture console;
  std::vector<std::string> failures;
  for (const auto& cell : EnumNames<enCellType>::kEntries) {
    for (bool park : {false, true}) {
      ExpectLoads(std::string(cell.name) + (park ? " in the park" : ""),
                  RETileInstance::GetResourcePathFromType(cell.value, park), failures);
    }
  }
  for (const auto& kind : EnumNames<KDObstacleType>::kEntries)
    ExpectLoads(std::string(kind.name), REObstacleInstance::GetMeshResourcePathFromType(kind.value),
                failures);
  for (const auto& kind : EnumNames<PowerUpType>::kEntries)
    ExpectLoads(std::string(kind.name), REPowerupInstance::GetMeshResourcePathFromType(kind.value),
                failures);
  ExpectLoads("coin", kCoinMeshPath, failures);
  EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);

  // What the editor checks at start finds nothing missing either.
  for (const auto& paths :
       {RETileInstance::AllMeshResourcePaths(), REObstacleInstance::AllMeshResourcePaths(),
        REPowerupInstance::AllMeshResourcePaths()})
    EXPECT_TRUE(REMeshLoader::CheckMeshResources(paths).empty());
  EXPECT_EQ(console.Count(engine::LogType::Error), 0);
}

TEST_F(REMeshLoaderTest, ATranslucentCopyShowsThroughAndCannotBePicked) {
  engine::GameObject* bus = REMeshLoader::Instantiate("Obstacles/SceneryBus");
  ASSERT_NE(bus, nullptr);
  REMakeTranslucent(*bus, 0.25f);
  const auto renderers = bus->GetComponentsInChildren<engine::Renderer>(true);
  ASSERT_FALSE(renderers.empty());
  for (engine::Renderer* renderer : renderers)
    for (const auto& material : renderer->materials())
      EXPECT_FLOAT_EQ(material->color().a, 0.25f);
  for (const engine::Collider* collider : bus->GetComponentsInChildren<engine::Collider>(true))
    EXPECT_FALSE(collider->enabled());
}

}  // namespace
