/*
 * Runs the file helpers against a real temporary folder and checks results, file contents and
 * console lines together. Most failures are reported by a false return plus a log line, so the
 * fixture captures the console for the whole test. Tests that depend on time fix WallClock first,
 * because log stamps and file ages are taken from it. Files serves as the independent view for
 * setting up and checking what the helpers did.
 */
#include "foundation/io/IOUtilities.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/core/Console.h"
#include "platform/core/WallClock.h"
#include "platform/files/Files.h"
#include "tests/support/TempFolder.h"

namespace TWUtils {
namespace {

using engine::ConsoleCapture;
using engine::DateTime;
using engine::Files;
using engine::LogType;
using engine::TimeSpan;
using engine::WallClock;

class IOUtilitiesTest : public ::testing::Test {
 protected:
  std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }
  engine::testing::TempFolder temp_;
  ConsoleCapture console_;
};

TEST_F(IOUtilitiesTest, MissingFileReadsAsNothingWithOneLine) {
  // The old content shows that a failed read clears the output and does not leave it alone. The
  // text overload logs an error, the byte overload a warning.
  std::string text = "stale";
  EXPECT_FALSE(IOUtilities::GetDataAtPath(temp_.Path("none.txt"), text));
  EXPECT_EQ(text, "");
  EXPECT_TRUE(
      console_.Contains(LogType::Error, "FAILED - GetDataFromPath: " + temp_.Path("none.txt")));
  std::vector<std::uint8_t> bytes{1, 2};
  EXPECT_FALSE(IOUtilities::GetDataAtPath(temp_.Path("none.bin"), bytes));
  EXPECT_TRUE(bytes.empty());
  EXPECT_TRUE(console_.Contains(LogType::Warning, "FAILED - GetDataFromPath: "));
}

TEST_F(IOUtilitiesTest, TextIsWrittenAsUtf8AndReadBack) {
  // Neither folder exists yet, so writing has to create the missing parents.
  const std::string path = temp_.Path("new/folder/name.txt");
  const std::string text = "Zoë drove 5 km → café ☕";
  ASSERT_TRUE(IOUtilities::CreateDataAtPath(path, text, true));
  std::string read;
  ASSERT_TRUE(IOUtilities::GetDataAtPath(path, read));
  EXPECT_EQ(read, text);
  // ASCII replaces per character, not per byte: the first takes two UTF-8 bytes and the second
  // three, yet each becomes one question mark.
  ASSERT_TRUE(IOUtilities::CreateDataAtPath(path, "é☕x", TextEncoding::ASCII, true));
  ASSERT_TRUE(IOUtilities::GetDataAtPath(path, read));
  EXPECT_EQ(read, "??x");
}

TEST_F(IOUtilitiesTest, ByteOrderMarksAreHonoured) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    std::string expected;
  };
  // The mark selects the decoder and is dropped from the text. FF FE means little-endian UTF-16,
  // so E9 00 is U+00E9. FE FF means big-endian, where the surrogates D83D and DE00 combine to
  // U+1F600, four bytes in UTF-8. Without a mark the bytes are taken as they are.
  const Case cases[] = {
      {{0xEF, 0xBB, 0xBF, 'h', 'i'}, "hi"},
      {{0xFF, 0xFE, 'h', 0, 0xE9, 0}, "h\xC3\xA9"},
      {{0xFE, 0xFF, 0, 'h', 0xD8, 0x3D, 0xDE, 0x00}, "h\xF0\x9F\x98\x80"},
      {{'p', 'l', 'a', 'i', 'n'}, "plain"},
  };
  for (const auto& c : cases) {
    const std::string path = temp_.Path("bom.txt");
    ASSERT_TRUE(IOUtilities::CreateDataAtPath(path, std::span<const std::uint8_t>(c.bytes), true));
    std::string read;
    ASSERT_TRUE(IOUtilities::GetDataAtPath(path, read));
    EXPECT_EQ(read, c.expected);
  }
}

TEST_F(IOUtilitiesTest, WithoutOverwriteTheBytesGoToTheFirstFreeCopy) {
  const std::string path = temp_.Path("d/save.json");
  ASSERT_TRUE(IOUtilities::CreateDataAtPath(path, "first", false));
  // The name is taken now, so the text goes to "save - Copy (0).json"; the third write finds that
  // taken as well and moves on to (1). The original stays untouched.
  ASSERT_TRUE(IOUtilities::CreateDataAtPath(path, "second", false));
  ASSERT_TRUE(IOUtilities::CreateDataAtPath(path, "third", false));
  EXPECT_EQ(Files::ReadText(path), "first");
  EXPECT_EQ(Files::ReadText(temp_.Path("d/save - Copy (0).json")), "second");
  EXPECT_EQ(Files::ReadText(temp_.Path("d/save - Copy (1).json")), "third");
  ASSERT_TRUE(IOUtilities::CreateDataAtPath(path, "replaced", true));
  EXPECT_EQ(Files::ReadText(path), "replaced");
  std::string free = temp_.Path("d/other.txt");
  // A path that nobody uses comes back unchanged.
  EXPECT_TRUE(IOUtilities::GenerateOverwritePath(free));
  EXPECT_EQ(free, temp_.Path("d/other.txt"));
}

TEST_F(IOUtilitiesTest, AppendNeedsCreateForANewFile) {
  const std::string path = temp_.Path("logs/a.log");
  EXPECT_FALSE(IOUtilities::AppendToFileAtPath(path, "x", false));
  EXPECT_TRUE(console_.Contains(LogType::Error, "FAILED - AppendToFileAtPath: " + path));
  EXPECT_FALSE(Files::FileExists(path));
  ASSERT_TRUE(IOUtilities::AppendToFileAtPath(path, "ab", true));
  // The file exists by now, so appending works without the create flag.
  ASSERT_TRUE(IOUtilities::AppendToFileAtPath(path, "ü", false));
  EXPECT_EQ(Files::ReadText(path), "abü");
}

TEST_F(IOUtilitiesTest, ConcurrentAppendsNeverInterleave) {
  const std::string path = temp_.Path("shared.log");
  constexpr int kThreads = 4;
  constexpr int kLines = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The index is captured by value because the loop changes it while the threads run. The path
    // can be shared by reference, since the threads are joined before it goes out of scope.
    threads.emplace_back([&, t] {
      const std::string line(50, static_cast<char>('a' + t));
      for (int i = 0; i < kLines; ++i)
        IOUtilities::AppendToFileAtPath(path, line + "\n", true);
    });
  }
  for (auto& th : threads)
    th.join();
  const std::string text = *Files::ReadText(path);
  // A line is 50 letters and a newline, so 4 x 200 x 51 = 40800 bytes prove that no append was
  // lost. The loop then checks that each line consists of a single letter, which a torn write
  // would break.
  ASSERT_EQ(text.size(), static_cast<std::size_t>(kThreads * kLines * 51));
  for (std::size_t at = 0; at < text.size(); at += 51)
    EXPECT_EQ(text.substr(at, 50), std::string(50, text[at])) << "line at " << at;
}

TEST_F(IOUtilitiesTest, AppendToLogWritesOneStampedLine) {
  // The stamp repeats the fixed time and adds the two-hour offset as +02:00.
  WallClock::SetFixed(DateTime(2024, 1, 2, 3, 4, 5), TimeSpan::FromHours(2));
  const std::string path = temp_.Path("game.log");
  ASSERT_TRUE(IOUtilities::AppendToLog(FileLogger::FileLoggerClassification::WARNING, path,
                                       "disk low", true));
  EXPECT_EQ(Files::ReadText(path), "(WARNING) 2024-01-02 03:04:05 +02:00 - disk low\n");
}

TEST_F(IOUtilitiesTest, DeletesAnsweredByWhatWasThere) {
  const std::string file = temp_.Path("f.txt");
  EXPECT_FALSE(IOUtilities::DeleteDataAtPath(file));
  IOUtilities::CreateDataAtPath(file, "x", true);
  EXPECT_TRUE(IOUtilities::DeleteDataAtPath(file));
  EXPECT_FALSE(IOUtilities::DeleteDirectoryAtPath(temp_.Path("nope")));
  EXPECT_TRUE(console_.Contains(LogType::Error, "FAILED - DeleteDataAtPath: "));
  Files::CreateDirectories(temp_.Path("empty"));
  EXPECT_TRUE(IOUtilities::DeleteDirectoryAtPath(temp_.Path("empty")));
  EXPECT_FALSE(IOUtilities::DoesDirectoryExist(temp_.Path("empty")));
}

TEST_F(IOUtilitiesTest, AgeBasedCleanUpKeepsFreshEntriesAndFullFolders) {
  const DateTime now(2024, 6, 10, 12, 0, 0);
  WallClock::SetFixed(now);
  const std::string folder = temp_.Path("HouseAds");
  // Creates a file and then backdates it. The order matters, because writing sets the modification
  // time anew.
  auto make = [&](const std::string& name, double daysOld) {
    const std::string path = Files::Join(folder, name);
    IOUtilities::CreateDataAtPath(path, "x", true);
    Files::SetLastWriteTimeUtc(path, now - TimeSpan::FromDays(daysOld));
    return path;
  };
  const std::string old = make("old.png", 2);
  const std::string fresh = make("fresh.png", 0.5);
  const std::string inner = make("full/inner.png", 0.1);
  // Creating inner.png refreshed the time of its folder, so the folder can be aged only
  // afterwards.
  Files::SetLastWriteTimeUtc(Files::Join(folder, "full"), now - TimeSpan::FromDays(3));
  Files::CreateDirectories(Files::Join(folder, "empty"));
  Files::SetLastWriteTimeUtc(Files::Join(folder, "empty"), now - TimeSpan::FromDays(3));

  // With the flag off, only files are considered: the two-day-old one goes, the half-day-old one
  // stays, and even an expired empty folder is kept.
  IOUtilities::DeleteDirectoryDataOlderThanTimeSpan(folder, TimeSpan::FromDays(1), false);
  EXPECT_FALSE(Files::FileExists(old));
  EXPECT_TRUE(Files::FileExists(fresh));
  EXPECT_TRUE(Files::DirectoryExists(Files::Join(folder, "empty")));

  IOUtilities::DeleteDirectoryDataOlderThanTimeSpan(folder, TimeSpan::FromDays(1), true);
  EXPECT_FALSE(Files::DirectoryExists(Files::Join(folder, "empty")));
  EXPECT_TRUE(Files::FileExists(inner)) << "a folder with entries is kept, not emptied";
  EXPECT_TRUE(console_.Contains(LogType::Log, "kept old folder"));
  // A missing folder must be tolerated; an exception here would fail the test.
  IOUtilities::DeleteDirectoryDataOlderThanTimeSpan(temp_.Path("missing"), TimeSpan(), true);

  // The file is twelve hours old, which is younger than a day but older than an hour.
  EXPECT_FALSE(IOUtilities::DeleteDataOlderThanTimeSpan(fresh, TimeSpan::FromDays(1)));
  EXPECT_TRUE(IOUtilities::DeleteDataOlderThanTimeSpan(fresh, TimeSpan::FromHours(1)));
}

}  // namespace
}  // namespace TWUtils
