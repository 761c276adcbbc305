// An image is refused from the size its header declares, before any pixel is decoded:
// a small download can declare a huge picture.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "platform/graphics/Texture.h"
#include "tests/support/BombImage.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestImages.h"

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

// The JPEG test picture with its frame header claiming `side` by `side`.
std::vector<std::uint8_t> JpegDeclaring(std::uint16_t side) {
  std::vector<std::uint8_t> jpeg = testsupport::TestJpeg();
  for (std::size_t i = 0; i + 8 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      jpeg[i + 5] = jpeg[i + 7] = static_cast<std::uint8_t>(side >> 8);
      jpeg[i + 6] = jpeg[i + 8] = static_cast<std::uint8_t>(side & 0xFF);
      break;
    }
  }
  return jpeg;
}

TEST(ImageSizeCapTest, TheHeaderGivesTheSizeWithoutDecoding) {
  const auto png = Texture::ReadImageSize(testsupport::TestPng());
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width, 16);
  EXPECT_EQ(png->height, 16);
  const auto jpeg = Texture::ReadImageSize(JpegDeclaring(20000));
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(jpeg->width, 20000);
  const std::vector<std::uint8_t> text = {'n', 'o', 't', ' ', 'a', 'n',
                                          ' ', 'i', 'm', 'a', 'g', 'e'};
  EXPECT_FALSE(Texture::ReadImageSize(text));
  for (const auto& broken : testsupport::BrokenImages()) {
    std::string why;
    EXPECT_FALSE(Texture::DecodeImage(broken.bytes, 2048, &why)) << broken.what;
    EXPECT_FALSE(why.empty()) << broken.what;
  }
}

TEST(ImageSizeCapTest, AnImageOverTheCallersCapIsRefusedAndOneWithinItDecodes) {
  std::string why;
  EXPECT_FALSE(Texture::DecodeImage(testsupport::TestPng(), 15, &why));
  EXPECT_EQ(why, "declares 16 by 16 pixels, over the cap of 15 on a side");
  EXPECT_FALSE(Texture::DecodeImage(JpegDeclaring(3000), 2048, &why));
  EXPECT_EQ(why, "declares 3000 by 3000 pixels, over the cap of 2048 on a side");
  const auto within = Texture::DecodeImage(testsupport::TestPng(), 16);
  ASSERT_TRUE(within);
  EXPECT_EQ(within->Pixels32(), testsupport::TestPicture().Pixels32());
  ASSERT_TRUE(Texture::DecodeImage(testsupport::TestJpeg(), 16));
}

// The bomb of a 16384-pixel square (a gibibyte of pixels) is refused by a caller whose
// cap is 2048 in a process that could not even hold its pixels.
TEST(ImageSizeCapTest, ABombIsRefusedWithLittleMemory) {
  const std::vector<std::uint8_t> bomb = testsupport::BombPng(16384);
  ASSERT_LT(bomb.size(), 1u << 20);
  const auto declared = Texture::ReadImageSize(bomb);
  ASSERT_TRUE(declared);
  EXPECT_EQ(declared->width, 16384);
  const int result = testing::RunInChild([&] {
    if (!kUnderAddressSanitizer) {
      // Room for what the process has mapped and 256 MiB more, no gibibyte.
      long pages = 0;
      std::ifstream("/proc/self/statm") >> pages;
      const rlim_t limit = static_cast<rlim_t>(pages) * 4096 + (256u << 20);
      const rlimit cap{limit, limit};
      if (setrlimit(RLIMIT_AS, &cap) != 0)
        return testing::kChildCannotSetUp;
      try {
        std::vector<std::uint8_t> gibibyte(1u << 30, 1);
        return 3;  // the limit does not hold: the test proves nothing
      } catch (const std::bad_alloc&) {
      }
    }
    std::string why;
    if (Texture::DecodeImage(bomb, 2048, &why))
      return 1;
    return why == "declares 16384 by 16384 pixels, over the cap of 2048 on a side" ? 0 : 2;
  });
  if (result == testing::kChildCannotSetUp)
    GTEST_SKIP() << "cannot limit the child's memory";
  EXPECT_EQ(result, 0);
}

}  // namespace
}  // namespace engine
