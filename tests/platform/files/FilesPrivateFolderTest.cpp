// Without HOME and XDG_DATA_HOME the game's files go to a folder of this user's own in
// the temporary folder, never to one that another user can read or plant files in.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/files/Files.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// Sets or clears an environment variable for one test.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    // The optional stays empty when the variable was unset, so the destructor can tell that from a
    // variable set to an empty string. The value is copied because a later setenv may invalidate
    // the pointer getenv gave.
    if (const char* old = std::getenv(name))
      old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedVariable() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive this object; the string literals used here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

class PrivateFolderTest : public ::testing::Test {
 protected:
  std::string Expected() const { return temp_.Path("WingedRunner-" + std::to_string(::geteuid())); }

  // Declared first because tmpdir_ reads its root. Members are destroyed in reverse order, so the
  // environment is restored before the folder object goes.
  testing::TempFolder temp_{false};
  ScopedVariable tmpdir_{"TMPDIR", temp_.Root().c_str()};
  ScopedVariable home_{"HOME", nullptr};
  ScopedVariable data_{"XDG_DATA_HOME", nullptr};
  ScopedVariable cache_{"XDG_CACHE_HOME", nullptr};
};

TEST_F(PrivateFolderTest, IsMadeForThisUserAloneAndHoldsBothFolders) {
  const std::string data = Files::PersistentDataPath();
  ASSERT_FALSE(data.empty());
  // Finding the text at position 0 is a prefix test. The added slash keeps a longer sibling name
  // from passing, as user 10001's folder would for user 1000.
  EXPECT_EQ(data.rfind(Expected() + "/", 0), 0u) << data;
  EXPECT_EQ(Files::TemporaryCachePath().rfind(Expected() + "/", 0), 0u);
  EXPECT_NE(data, Files::TemporaryCachePath());
  struct stat info {};
  // lstat does not follow a link, so a symlink to a folder would fail the S_ISDIR check below.
  ASSERT_EQ(::lstat(Expected().c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(info.st_uid, ::geteuid());
}

TEST_F(PrivateFolderTest, AFolderOthersCanReachOrALinkIsRefused) {
  // The mode is set by a separate chmod because the umask limits the mode a folder is created
  // with.
  std::filesystem::create_directory(Expected());
  ::chmod(Expected().c_str(), 0777);
  std::string why;
  EXPECT_EQ(Files::PrivateTemporaryFolder(&why), "");
  EXPECT_NE(why.find("can be reached by other users"), std::string::npos) << why;
  EXPECT_EQ(Files::PersistentDataPath(), "");
  EXPECT_EQ(Files::TemporaryCachePath(), "");

  std::filesystem::remove(Expected());
  std::filesystem::create_directory(temp_.Path("elsewhere"));
  std::filesystem::create_directory_symlink(temp_.Path("elsewhere"), Expected());
  EXPECT_EQ(Files::PrivateTemporaryFolder(&why), "");
  EXPECT_NE(why.find("not a folder of its own"), std::string::npos) << why;
}

TEST_F(PrivateFolderTest, AFolderOfAnotherUserIsRefused) {
  // Mode 0700 leaves the owner as the only reason to refuse. Giving a folder away needs privilege,
  // so an ordinary user's run skips here; a group of -1 leaves the group unchanged.
  std::filesystem::create_directory(Expected());
  ::chmod(Expected().c_str(), 0700);
  if (::chown(Expected().c_str(), ::geteuid() + 1, static_cast<gid_t>(-1)) != 0)
    GTEST_SKIP() << "this process cannot give a folder to another user";
  std::string why;
  EXPECT_EQ(Files::PrivateTemporaryFolder(&why), "");
  EXPECT_NE(why.find("belongs to another user"), std::string::npos) << why;
}

}  // namespace
}  // namespace engine
