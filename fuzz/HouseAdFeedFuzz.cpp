// The house-advert feed over any bytes: a text that is no feed leaves the list as it was;
// a feed's adverts each name a cache file inside the cache folder (no slot id becomes a
// path), and their media are fetched only from the addresses the rule allows.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "menuservices/houseads/HouseAdLimits.h"
#include "menuservices/houseads/TWHouseAdManager.h"
#include "platform/files/Files.h"
#include "platform/net/Http.h"

namespace {

// Remembers every address asked for and answers each with a failure, as offline.
class RecordingTransport final : public engine::HttpTransport {
 public:
  void Start(std::shared_ptr<engine::HttpOperation> operation) override {
    if (!TWPlugins::IsAllowedFeedAddress(operation->Request().url)) {
      fuzz::Broken("media fetched from an address the rule refuses");
    }
    operation->Resolve(engine::HttpResponse::NetworkFailure("offline: fuzzing"));
  }
};

TWPlugins::TWHouseAdManager* Setup() {
  fuzz::QuietEngine();
  const auto cache = std::filesystem::temp_directory_path() / "fuzz-house-ads";
  std::filesystem::create_directories(cache);
  engine::Files::SetTemporaryCachePath(cache.string());
  engine::Http::SetTransport(std::make_shared<RecordingTransport>());
  return TWPlugins::TWHouseAdManager::Instance();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static TWPlugins::TWHouseAdManager* manager = Setup();
  engine::Engine& engine = fuzz::QuietEngine();
  const auto before = manager->advertList();
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!manager->ParseJsonFile(text)) {
    if (manager->advertList() != before) {
      fuzz::Broken("a text that is no feed changed the adverts");
    }
    return 0;
  }
  const std::filesystem::path folder =
      std::filesystem::weakly_canonical(TWPlugins::TWHouseAdManager::cachePath());
  for (const auto& ad : manager->advertList()) {
    if (const auto path = ad->FilePath()) {
      const auto full = std::filesystem::weakly_canonical(*path);
      if (full.parent_path() != folder) {
        fuzz::Broken("an advert's cache file lies outside the cache folder");
      }
    }
  }
  // The media requests run and fail, so the queue does not grow from one input to the next.
  for (int frame = 0; frame < 4; ++frame) {
    engine.Step(1.0f / 60.0f);
  }
  return 0;
}
