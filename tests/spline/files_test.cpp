/*
 * Checks the two files a CubicSpline can save: the log of its last fit and the Tessaly file with
 * the input, the settings and the knots. The helpers save to a scratch file and read it back, and
 * WithLineBreaks lets the expected text be written on one line with '|' for line ends. The log
 * outlives ClearFit and failed fits, while SaveTSL needs a solved spline and a supported version
 * before it creates anything.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "morvane/cubic_spline.h"
#include "platform/build_settings.h"
#include "support/errors.h"
#include "support/scratch_file.h"

namespace morvane {
namespace {

using testing::StartsWith;

const std::string kVersion(internal::kVersionText);

std::string LogOf(const CubicSpline& spline) {
  const ScratchFile file;
  spline.SaveLog(file.path());
  return file.Read();
}

std::string LogAfterTheDate(const CubicSpline& spline) {
  const std::string log = LogOf(spline);
  // Skips to the end of the line with the date, which differs from run to run; the 2 is the length
  // of "\r\n".
  return log.substr(log.find("\r\n", log.find("Date/Time: ")) + 2);
}

// `lines` with each '|' as a line break.
std::string WithLineBreaks(std::string_view lines) {
  std::string text;
  for (const char character : lines) text += character == '|' ? "\r\n" : std::string(1, character);
  return text;
}

TEST(SplineFiles, TheLogTellsHowTheLastFitEnded) {
  CubicSpline spline;
  // Before any fit the log is empty, and saving adds its one line break.
  EXPECT_EQ(LogOf(spline), "\r\n");

  const std::string beginning = "Beginning solution for Cubic Spline|";
  spline.Fit({3, 1, 2}, {1, 2, 3});
  EXPECT_THAT(LogOf(spline),
              StartsWith("Morvane version " + kVersion + " (CubicSpline object)\r\nDate/Time: "));
  EXPECT_EQ(LogAfterTheDate(spline), WithLineBreaks(beginning + "Solution complete|||"));

  const std::string too_few = beginning +
                              "Averaging duplicate points detected|"
                              "Solution failed: not enough data points|||";
  // The two points at x = 1 become one, which leaves two knots where three are needed.
  spline.Fit({1, 1, 2}, {1, 2, 3});
  // ClearFit drops the solution but not the log, so the reason can still be read.
  spline.ClearFit();
  EXPECT_EQ(LogAfterTheDate(spline), WithLineBreaks(too_few));
  // The NaN does not change the reason, because the number of distinct x is checked before the
  // values.
  spline.Fit({1, 1, 2}, {1, std::nan(""), 3});
  EXPECT_EQ(LogAfterTheDate(spline), WithLineBreaks(too_few));

  // The mismatch is thrown after the log was begun, so the log has its first line but no outcome.
  EXPECT_ERROR(spline.Fit({1, 2, 3}, {1, 2}), mrvErrorArrayDimensionMismatch);
  EXPECT_EQ(LogAfterTheDate(spline), WithLineBreaks(beginning + "|"));

  const ScratchFile file("before");
  spline.SaveLog(file.path(), true);
  // Appending adds no separator of its own in front of the log.
  EXPECT_EQ(file.Read(), "before" + LogOf(spline));
}

TEST(SplineFiles, TheTessalyFileHoldsTheInputAndTheKnots) {
  CubicSpline spline;
  // The points at x = 1 average to (2.5 - 0.5) / 2 = 1, so the knots are (0, 0), (1, 1) and (2,
  // 0). The input section still lists all four points in their order. The third number of a knot
  // is the second derivative, -3 in the middle and 0 at the ends of a natural spline.
  spline.Fit({2, 1, 0, 1}, {0, 2.5, 0, -0.5});
  const std::string format = R"("General"|1|#FALSE#|3|0|"Arial"|200|#FALSE#|#FALSE#|#FALSE#|)"
                             R"(#FALSE#|0|#FALSE#|#FALSE#|255|1100|)";
  // Shared by both versions, so the two files may differ in the version line alone.
  const std::string after_version =
      R"(   "filetype=regression"|   "standarddeviation=false"|   "columns=2"|"E_HEADER"|)"
      R"("B_COLHEADER"|""|""|"E_COLHEADER"|"B_SOLVESETUP"|1E-10|250|10|"E_SOLVESETUP"|)"
      R"("B_FORMAT"|)" +
      format + format +
      R"("E_FORMAT"|)"
      R"("B_NOTES"|"Solved with Morvane version )" +
      kVersion +
      R"("|"E_NOTES"|)"
      R"("B_DATA"|"B_INPUT"|4|2,0|1,2.5|0,0|1,-0.5|"E_INPUT"|"B_USERDEFINED"|"E_USERDEFINED"|)"
      R"("B_INTERPOLATIONCLASS"|"Cubic Spline Interpolation"|"Cubic Spline"|0|#FALSE#|#TRUE#|)"
      R"("Cubic Spline Interpolation"|3|0,0,0|1,1,-3|2,0,0|0|2|0|1|#FALSE#|#FALSE#|)"
      R"("E_INTERPOLATIONCLASS"|"E_DATA"|)";

  const ScratchFile file;
  spline.SaveTSL(file.path(), 8, 0);
  EXPECT_EQ(file.Read(),
            WithLineBreaks(R"("B_HEADER"|   "Tessaly:  Version 8.0"|)" + after_version));
  // Saves over the first file, so an exact match also shows that nothing of the old content is
  // left.
  spline.SaveTSL(file.path(), 7, 1);
  EXPECT_EQ(file.Read(),
            WithLineBreaks(R"("B_HEADER"|   "Tessaly:  Version 7.1"|)" + after_version));
}

TEST(SplineFiles, SaveTSLRefusesBeforeItTouchesTheFile) {
  const ScratchFile file;
  CubicSpline spline;
  // Version 9.0 is invalid as well, so this fixes that the missing solution is reported first.
  EXPECT_ERROR(spline.SaveTSL(file.path(), 9, 0), mrvErrorNotSolved);
  spline.Fit({0, 1, 2}, {0, 1, 0});
  EXPECT_ERROR(spline.SaveTSL(file.path(), 8, 1), mrvErrorTSLVersion);
  EXPECT_ERROR(spline.SaveTSL(file.path(), 7, 0), mrvErrorTSLVersion);
  EXPECT_FALSE(file.Exists());
}

TEST(SplineFiles, AFailedOpenOrWriteIsAnError) {
  CubicSpline spline;
  spline.Fit({0, 1, 2}, {0, 1, 0});
  const ScratchFile missing_folder;
  const std::string path = missing_folder.path() + "/spline";
  EXPECT_ERROR(spline.SaveLog(path), mrvErrorFileWrite);
  EXPECT_ERROR(spline.SaveTSL(path, 8, 0), mrvErrorFileWrite);
  if (std::filesystem::exists(kFullDisk)) {
    EXPECT_ERROR(spline.SaveLog(kFullDisk, true), mrvErrorFileWrite);
    EXPECT_ERROR(spline.SaveTSL(kFullDisk, 7, 1), mrvErrorFileWrite);
  }
}

}  // namespace
}  // namespace morvane
