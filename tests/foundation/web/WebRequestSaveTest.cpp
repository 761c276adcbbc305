// The save doors: what lands in the web cache, and what never leaves it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "foundation/web/WebCache.h"
#include "foundation/web/WebRequest.h"
#include "platform/core/Console.h"
#include "platform/net/Http.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeHttpTransport.h"
#include "tests/support/TempFolder.h"

namespace TWUtils {
namespace {

namespace fs = std::filesystem;
using engine::HttpMethod;
using testsupport::FakeHttpTransport;

const engine::HttpBytes kPng{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 1, 2, 3};

class WebRequestSaveTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    // The folder points the cache at base/cache; the cache folder itself is made here.
    base = folder.Root();
    fs::create_directories(base / "cache");
    engine::HttpResponse png = FakeHttpTransport::Ok({});
    png.body = kPng;
    fake->Script(HttpMethod::Get, "http://h/ad.png", png);
    fake->Script(HttpMethod::Get, "http://h/video.mp4", FakeHttpTransport::Ok("MP4DATA"));
    fake->Script(HttpMethod::Get, "http://h/empty", FakeHttpTransport::Ok(""));
    fake->Script(HttpMethod::Get, "http://h/missing", FakeHttpTransport::Status(404, "gone"));
    fake->Script(HttpMethod::Get, "http://h/page", FakeHttpTransport::Ok("<html>"));
  }
  void RunFrames() { StepFrames(50); }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  std::shared_ptr<FakeHttpTransport> fake = FakeHttpTransport::Install();
  engine::ConsoleCapture console;
  engine::testing::TempFolder folder;
  fs::path base;
};

TEST_F(WebRequestSaveTest, SuccessfulDownloadsAreWrittenCreatingFolders) {
  const fs::path video = base / "cache" / "HouseAds" / "video.mp4";
  const fs::path image = base / "cache" / "HouseAds" / "new" / "ad.png";
  WebRequest::DownloadDataAndSaveToLocation("http://h/video.mp4", video);
  WebRequest::DownloadImageAndSaveToLocation("http://h/ad.png", image);
  RunFrames();
  EXPECT_EQ(Read(video), "MP4DATA");
  EXPECT_EQ(Read(image), std::string(kPng.begin(), kPng.end()));
  EXPECT_FALSE(fs::exists(image.string() + ".part"));
  // Save downloads are capped below the general limit.
  EXPECT_EQ(fake->Requests()[1].limits.maxResponseBytes, WebCache::MaxSaveBytes());
}

TEST_F(WebRequestSaveTest, FailedEmptyOrNonImageDownloadsWriteNothingAndKeepTheOldFile) {
  const fs::path kept = base / "cache" / "kept.bin";
  Write(kept, "old");
  const struct {
    const char* url;
    bool image;
    const char* file;
  } cases[] = {
      {"http://h/empty", false, "empty.bin"},  {"http://h/missing", false, "missing.bin"},
      {"http://h/missing", false, "kept.bin"}, {"http://h/empty", true, "empty.png"},
      {"http://h/page", true, "page.png"},     {"http://h/missing", true, "kept.bin"},
  };
  for (const auto& c : cases) {
    if (c.image)
      WebRequest::DownloadImageAndSaveToLocation(c.url, base / "cache" / c.file);
    else
      WebRequest::DownloadDataAndSaveToLocation(c.url, base / "cache" / c.file);
  }
  RunFrames();
  EXPECT_EQ(fake->Requests().size(), 12u);
  for (const auto& c : cases) {
    if (std::string(c.file) != "kept.bin") {
      EXPECT_FALSE(fs::exists(base / "cache" / c.file)) << c.file;
    }
  }
  EXPECT_EQ(Read(kept), "old");
}

TEST_F(WebRequestSaveTest, BadAddressesAndPathsOutsideTheCacheQueueNothing) {
  fs::create_directories(base / "elsewhere");
  fs::create_symlink(base / "elsewhere", base / "cache" / "link");
  const struct {
    std::string url;
    fs::path path;
  } cases[] = {
      {"ftp://h/video.mp4", base / "cache" / "a.bin"},
      {"video.mp4", base / "cache" / "a.bin"},
      {"http://h/video.mp4", base / "cache" / ".." / "escaped.bin"},
      {"http://h/video.mp4", base / "elsewhere" / "a.bin"},
      {"http://h/video.mp4", base / "cache-twin" / "a.bin"},
      {"http://h/video.mp4", base / "cache" / "link" / "a.bin"},
      {"http://h/video.mp4", base / "cache"},
      {"http://h/video.mp4", fs::path("../../escaped.bin")},
      {"http://h/video.mp4", fs::path()},
  };
  for (const auto& c : cases) {
    WebRequest::DownloadDataAndSaveToLocation(c.url, c.path);
    WebRequest::DownloadImageAndSaveToLocation(c.url, c.path);
  }
  RunFrames();
  EXPECT_TRUE(fake->Requests().empty());
  EXPECT_FALSE(fs::exists(base / "escaped.bin"));
  EXPECT_TRUE(fs::is_empty(base / "elsewhere"));
  EXPECT_GE(console.Count(engine::LogType::Error), 12);
}

TEST_F(WebRequestSaveTest, CacheFileNamesFromOutsideDataMustBePlainNames) {
  const struct {
    const char* name;
    bool accepted;
  } cases[] = {
      {"ad_1.png", true}, {"..", false},        {".", false},        {"", false},
      {"a/b.png", false}, {"..\\x.png", false}, {"../x.png", false}, {"/etc/passwd", false},
  };
  for (const auto& c : cases) {
    const auto path = WebCache::FilePath("HouseAds", c.name);
    EXPECT_EQ(path.has_value(), c.accepted) << c.name;
    if (path) {
      EXPECT_EQ(path->filename(), c.name);
      EXPECT_EQ(path->parent_path().filename(), "HouseAds");
    }
  }
}

}  // namespace
}  // namespace TWUtils
