// Values quoted in the level's messages: one short line, whatever the value holds.
#include "run/track/leveldata/LevelLogText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(LevelLogText, EscapesControlsAndQuotes) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Straight_01", R"("Straight_01")"},
      {"", R"("")"},
      {"a\nb", R"("a\nb")"},
      {"a\r\nERROR forged", R"("a\r\nERROR forged")"},
      {"tab\there", R"("tab\there")"},
      {"say \"hi\" \\o/", R"("say \"hi\" \\o/")"},
      {std::string("nul\0x", 5), R"("nul\x00x")"},
      {"\x1b[31mred", R"("\x1b[31mred")"},
      {"del\x7f", R"("del\x7f")"},
      {"next\xC2\x85line", R"("next\u0085line")"},                   // NEL, a C1 control
      {"caf\xC3\xA9 \xE2\x82\xAC", "\"caf\xC3\xA9 \xE2\x82\xAC\""},  // printable UTF-8 stays
  };
  for (const auto& [value, quoted] : cases) {
    EXPECT_EQ(QuotedForLog(value), quoted);
  }
}

TEST(LevelLogText, CutsLongValuesWithoutSplittingACharacter) {
  const std::string ascii(kLoggedValueBytes * 1000, 'x');
  EXPECT_EQ(QuotedForLog(ascii), "\"" + std::string(kLoggedValueBytes, 'x') + "\"...");
  EXPECT_EQ(QuotedForLog(std::string(kLoggedValueBytes, 'y')),
            "\"" + std::string(kLoggedValueBytes, 'y') + "\"");

  // A two-byte character straddling the cut is left out whole.
  const std::string straddling = std::string(kLoggedValueBytes - 1, 'z') + "\xC3\xA9" + "tail";
  EXPECT_EQ(QuotedForLog(straddling), "\"" + std::string(kLoggedValueBytes - 1, 'z') + "\"...");

  // Line breaks throughout a long value: still one line, still short.
  std::string breaks;
  for (int i = 0; i < 10000; ++i) {
    breaks += "\nERROR: forged";
  }
  const std::string shown = QuotedForLog(breaks);
  EXPECT_EQ(shown.find('\n'), std::string::npos);
  EXPECT_LE(shown.size(), 2 * kLoggedValueBytes + 8);
}

}  // namespace
