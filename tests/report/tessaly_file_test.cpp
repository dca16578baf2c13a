/*
 * Drives WriteTessalyFile with a hand-made frame and a callback that writes the section after the
 * input data. The tests check that texts cannot break the line structure, that numbers come out
 * alike under a German locale, and that a failure at any of the tried stages becomes
 * mrvErrorFileWrite.
 */
#include "report/tessaly_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "support/errors.h"
#include "support/german.h"
#include "support/scratch_file.h"

namespace morvane::internal {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

constexpr double kColumn[] = {1234.5, -0.25};

// Written as it is, the first heading would end the heading section early. Its quotes become
// apostrophes, and "\r\n", "\n" and "\r" each become one space.
TessalyFrame ThreeColumns() {
  return {kTessaly71,
          "True",
          {"a\"\r\n\"E_COLHEADER", "b\nc\rd", "e,f"},
          {kColumn, kColumn, kColumn},
          0.5,
          50000,
          7};
}

void WriteNothing(TessalyWriter&) {}

TEST(TessalyFile, QuotesAndLineBreaksInATextLeaveTheFrameWhole) {
  const ScratchFile file;
  WriteTessalyFile(file.path(), ThreeColumns(), WriteNothing);
  EXPECT_THAT(file.Read(), HasSubstr("   \"columns=3\"\r\n\"E_HEADER\"\r\n\"B_COLHEADER\"\r\n"
                                     "\"a' 'E_COLHEADER\"\r\n\"b c d\"\r\n\"e,f\"\r\n"
                                     "\"E_COLHEADER\"\r\n"));
}

TEST(TessalyFile, EveryFailureIsAWriteErrorAndLeavesWhatWasWritten) {
  const ScratchFile file;
  EXPECT_ERROR(WriteTessalyFile(file.path() + "/file", ThreeColumns(), WriteNothing),
               mrvErrorFileWrite);
  if (std::filesystem::exists(kFullDisk)) {
    EXPECT_ERROR(WriteTessalyFile(kFullDisk, ThreeColumns(), WriteNothing), mrvErrorFileWrite);
  }
  // The callback runs after the input section, so the file ends there, and its own error number is
  // replaced by the write error.
  const auto fail = [](TessalyWriter&) { throw Error(mrvErrorInvalidKey); };
  EXPECT_ERROR(WriteTessalyFile(file.path(), ThreeColumns(), fail), mrvErrorFileWrite);
  EXPECT_THAT(file.Read(), EndsWith("\"E_INPUT\"\r\n"));
}

using TessalyFileInGerman = GermanTest;

// German writes a decimal comma and groups digits with points, which would change 1234.5 and split
// it into two items.
TEST_F(TessalyFileInGerman, ItemsIgnoreTheLocale) {
  const ScratchFile file;
  WriteTessalyFile(file.path(), ThreeColumns(), [](TessalyWriter& out) {
    out.Line({"", 1.5, -12000, true});
  });
  EXPECT_THAT(file.Read(), HasSubstr("\"B_SOLVESETUP\"\r\n0.5\r\n50000\r\n7\r\n"));
  EXPECT_THAT(file.Read(), EndsWith("2\r\n1234.5,1234.5,1234.5\r\n-0.25,-0.25,-0.25\r\n"
                                    "\"E_INPUT\"\r\n\"\",1.5,-12000,#TRUE#\r\n\"E_DATA\"\r\n"));
}

}  // namespace
}  // namespace morvane::internal
