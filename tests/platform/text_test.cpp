/*
 * Checks case folding and trimming on UTF-8 text, including bytes that are not valid UTF-8.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

namespace morvane::internal {
namespace {

TEST(FoldCase, FoldsLettersBeyondAscii) {
  // "@" and "[" enclose A to Z in ASCII, and "×" stands among the Latin-1 capitals without being a
  // letter, so folding by plain ranges would damage them.
  EXPECT_EQ(FoldCase("Z@[ ÄÞ× ŁŽŸĀā ΆΔΩς ЁЯҐ Ệ 水😀"), "z@[ äþ× łžÿāā άδωσ ёяґ ệ 水😀");
  EXPECT_TRUE(EqualsIgnoringCase("Größe", "GRÖßE"));
  EXPECT_FALSE(EqualsIgnoringCase("Größe", "Grüße"));
  EXPECT_EQ(ToLowerAscii("ÄZ"), "Äz");
}

TEST(FoldCase, KeepsMalformedBytes) {
  // The lone lead byte must not swallow the Z after it.
  EXPECT_EQ(FoldCase("\xC4Z\x80\xFF\xE2\x82"), "\xC4z\x80\xFF\xE2\x82");
}

TEST(TrimSpaces, LeavesOtherBlanks) {
  EXPECT_EQ(TrimSpaces("  \ta b\u00A0 "), "\ta b\u00A0");
  EXPECT_EQ(TrimSpaces("  "), "");
}

}  // namespace
}  // namespace morvane::internal
