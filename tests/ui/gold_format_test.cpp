// The one gold-number format of the game: plain below 10000, then K and M with one cut decimal.
#include <gtest/gtest.h>

#include "ui/ui_manager.h"

namespace lumora {
namespace {

// Runs tables of amounts through both forms of FormatGoldString and compares the exact text.
TEST(GoldFormat, CountsAboveTheThresholdsAreCutToOneDecimalNeverRounded) {
  struct Row {
    int gold;
    const char* shown;
  };
  // Rounding would turn 12399 into 12.4K; the cut keeps 12.3K. 10099 cuts to 10.0, whose zero
  // decimal is dropped. Negative amounts stay plain at every size.
  for (Row row : {Row{0, "0"}, Row{9999, "9999"}, Row{10000, "10K"}, Row{12345, "12.3K"}, Row{12399, "12.3K"},
                  Row{10099, "10K"}, Row{999999, "999.9K"}, Row{1000000, "1M"}, Row{1250000, "1.2M"},
                  Row{2147483647, "2147.4M"}, Row{-5, "-5"}, Row{-2000000, "-2000000"}}) {
    SCOPED_TRACE(row.gold);
    EXPECT_EQ(UIManager::FormatGoldString(row.gold), row.shown);
  }
}

TEST(GoldFormat, TheThreeArgumentFormUsesTheCallersDividerAndLetter) {
  struct Row {
    int gold, divider;
    const char* letter;
    const char* shown;
  };
  // A divider of 0 gives the plain count with no letter, and 999 over 1000 still takes the letter,
  // as 0.9K.
  for (Row row : {Row{1500, 1000, "K", "1.5K"}, Row{999, 1000, "K", "0.9K"}, Row{120, 100, "H", "1.2H"},
                  Row{100, 100, "H", "1H"}, Row{7, 1, "x", "7x"}, Row{42, 0, "K", "42"}}) {
    SCOPED_TRACE(row.gold);
    EXPECT_EQ(UIManager::FormatGoldString(row.gold, row.divider, row.letter), row.shown);
  }
}

}  // namespace
}  // namespace lumora
