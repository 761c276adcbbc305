// The save doors: what lands in the web cache, and what never leaves it.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>

#include "foundation/web/WebCache.h"
#include "foundation/web/WebRequest.h"
#include "platform/core/Console.h"
#include "platform/net/Http.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeHttpTransport.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestImages.h"

namespace TWUtils {
namespace {

namespace fs = std::filesystem;
using engine::HttpMethod;
using testsupport::FakeHttpTransport;

// Lowers the largest file this process may write while it lives, and lets a
// write past it fail with an error instead of ending the process.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved_;
    lowered.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~ScopedFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

engine::HttpResponse Reply(const engine::HttpBytes& body) {
  engine::HttpResponse reply = FakeHttpTransport::Ok({});
  reply.body = body;
  return reply;
}

class WebRequestSaveTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    // The folder points the cache at base/cache; the cache folder itself is made here.
    base = folder.Root();
    fs::create_directories(base / "cache");
    fake->Script(HttpMethod::Get, "http://h/ad.png", Reply(testsupport::TestPng()));
    fake->Script(HttpMethod::Get, "http://h/photo.jpg", Reply(testsupport::TestJpeg()));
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
  static std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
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
  const fs::path photo = base / "cache" / "HouseAds" / "new" / "photo.png";
  Write(photo, "an older picture");
  WebRequest::DownloadDataAndSaveToLocation("http://h/video.mp4", video);
  WebRequest::DownloadImageAndSaveToLocation("http://h/ad.png", image);
  WebRequest::DownloadImageAndSaveToLocation("http://h/photo.jpg", photo);
  RunFrames();
  EXPECT_EQ(Read(video), "MP4DATA");
  // Images are saved as PNG of what was decoded, whatever came over the wire.
  for (const fs::path& saved : {image, photo}) {
    const std::string bytes = Read(saved);
    const auto decoded = engine::Texture::DecodePng(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(decoded) << saved;
    EXPECT_EQ(decoded->Width(), 16);
  }
  const std::string png = Read(image);
  EXPECT_EQ(engine::Texture::DecodePng(
                std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()))
                ->Pixels32(),
            testsupport::TestPicture().Pixels32());
  // No temporary file is left beside what was saved.
  EXPECT_EQ(Names(base / "cache" / "HouseAds" / "new"),
            (std::vector<std::string>{"ad.png", "photo.png"}));
  EXPECT_EQ(Names(base / "cache" / "HouseAds"), (std::vector<std::string>{"new", "video.mp4"}));
  // Save downloads are capped below the general limit.
  EXPECT_EQ(fake->Requests()[1].limits.maxResponseBytes, WebCache::MaxSaveBytes());
}

TEST_F(WebRequestSaveTest, FailedEmptyOrNonImageDownloadsWriteNothingAndKeepTheOldFile) {
  const fs::path kept = base / "cache" / "kept.bin";
  Write(kept, "old");
  struct Case {
    std::string url;
    bool image;
    std::string file;
  };
  std::vector<Case> cases = {
      {"http://h/empty", false, "empty.bin"},  {"http://h/missing", false, "missing.bin"},
      {"http://h/missing", false, "kept.bin"}, {"http://h/empty", true, "empty.png"},
      {"http://h/page", true, "page.png"},     {"http://h/missing", true, "kept.bin"},
  };
  // A damaged image never replaces the good cached one, nor makes a new file.
  const auto broken = testsupport::BrokenImages();
  for (std::size_t i = 0; i < broken.size(); ++i) {
    const std::string url = "http://h/broken" + std::to_string(i);
    fake->Script(HttpMethod::Get, url, Reply(broken[i].bytes));
    cases.push_back({url, true, "kept.bin"});
    cases.push_back({url, true, "broken" + std::to_string(i) + ".png"});
  }
  for (const auto& c : cases) {
    if (c.image)
      WebRequest::DownloadImageAndSaveToLocation(c.url, base / "cache" / c.file);
    else
      WebRequest::DownloadDataAndSaveToLocation(c.url, base / "cache" / c.file);
  }
  RunFrames();
  EXPECT_EQ(fake->Requests().size(), 2 * cases.size());
  EXPECT_EQ(Names(base / "cache"), std::vector<std::string>{"kept.bin"});
  EXPECT_EQ(Read(kept), "old");
}

// The check at queue time is made again at write time: a link planted in the
// cache while the download was under way is not followed.
TEST_F(WebRequestSaveTest, ALinkPlantedBeforeTheReplyIsNotFollowed) {
  const fs::path outside = base / "elsewhere";
  fs::create_directories(outside);
  Write(outside / "target.bin", "precious");
  fs::create_directories(base / "cache" / "HouseAds");
  fake->SetHolding(true);
  // A folder on the way becomes a link, and a file name becomes a link.
  WebRequest::DownloadDataAndSaveToLocation("http://h/video.mp4",
                                            base / "cache" / "HouseAds" / "target.bin");
  WebRequest::DownloadDataAndSaveToLocation("http://h/video.mp4",
                                            base / "cache" / "Videos" / "target.bin");
  fs::remove(base / "cache" / "HouseAds");
  fs::create_directory_symlink(outside, base / "cache" / "HouseAds");
  fs::create_directories(base / "cache" / "Videos");
  fs::create_symlink(outside / "target.bin", base / "cache" / "Videos" / "target.bin");
  for (int i = 0; i < 8; ++i) {
    fake->Release();
    StepFrames(2);
  }
  EXPECT_EQ(fake->Requests().size(), 4u);
  EXPECT_EQ(Names(outside), std::vector<std::string>{"target.bin"});
  EXPECT_EQ(Read(outside / "target.bin"), "precious");
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "WebRequest: could not save"));
  // The planted file link was replaced by the download, not written through.
  const fs::path replaced = base / "cache" / "Videos" / "target.bin";
  EXPECT_FALSE(fs::is_symlink(replaced));
  EXPECT_EQ(Read(replaced), "MP4DATA");
}

// The disk fills up while a new copy is written over a cached file: the old
// copy stays whole and no temporary file is left behind.
TEST_F(WebRequestSaveTest, AFullDiskDuringARedownloadKeepsTheOldFileWhole) {
  const fs::path cached = base / "cache" / "HouseAds" / "video.mp4";
  Write(cached, "old video");
  fake->Script(HttpMethod::Get, "http://h/big.mp4",
               FakeHttpTransport::Ok(std::string(64 * 1024, 'v')));
  WebRequest::DownloadDataAndSaveToLocation("http://h/big.mp4", cached);
  {
    // Files may grow to 4 KiB: past that, a write fails as on a full disk.
    ScopedFileSizeLimit limit(4096);
    RunFrames();
  }
  EXPECT_EQ(Read(cached), "old video");
  EXPECT_EQ(Names(cached.parent_path()), std::vector<std::string>{"video.mp4"});
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "WebRequest: could not save"));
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
