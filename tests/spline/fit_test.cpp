/*
 * Checks what CubicSpline::Fit, FitAlt and FitCollection do with their input and leave behind. A
 * fit sorts the points, averages those with equal x into knots and solves for the cubics, while
 * the result tables list the points in input order. Data that have no solution end quietly with a
 * reason in LastSolveError, whereas unusable arguments and overflows throw and leave the same text
 * there. Either way the old solution is gone. The remaining tests cover what survives ClearFit and
 * a move.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "morvane/cubic_spline.h"
#include "support/errors.h"

namespace morvane {
namespace {

using testing::ElementsAre;
using Values = std::vector<double>;

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The key tells FitCollection the role of a series, and the name is free, so the tests can vary
// them apart.
void AddSeries(DataCollection& data, const std::string& name, const std::string& key,
               const Values& values) {
  const auto series = data.AddSeries(name);
  series->SetRegressionKey(key);
  series->ImportFromArray(values);
}

// "name:key" of each result series.
std::vector<std::string> Headings(const CubicSpline& spline) {
  std::vector<std::string> headings;
  for (const auto& series : *spline.ResultTables()) {
    headings.push_back(series->Name() + ":" + series->RegressionKey());
  }
  return headings;
}

Values Column(const CubicSpline& spline, int position) {
  // Positions start at 1: X, Y, predicted Y, residuals.
  return spline.ResultTables()->Item(position)->ExportToArray();
}

TEST(SplineFit, SortsAndAveragesButReportsInInputOrder) {
  CubicSpline spline;
  // Taken before the fit to show below that a fit refills this same collection, so a caller's
  // pointer stays current.
  const auto tables = spline.ResultTables();
  // The three points at x = 2 average to (1 + 2 + 6) / 3 = 3, so five observations give the knots
  // (1, 5), (2, 3) and (3, 9). A residual is y less the prediction, such as 1 - 3 = -2 for the
  // first point.
  spline.Fit({2, 3, 2, 1, 2}, {1, 9, 2, 5, 6});

  EXPECT_EQ(spline.LastSolveError(), "No errors");
  EXPECT_EQ(spline.NumObservations(), 5);
  EXPECT_EQ(spline.NumIntervals(), 2);
  EXPECT_THAT(spline.PredictArray({1, 2, 3}), ElementsAre(5, 3, 9));
  EXPECT_THAT(Headings(spline), ElementsAre("X:X", "Y:Y", "Predicted Y:", "Residuals:"));
  EXPECT_THAT(Column(spline, 1), ElementsAre(2, 3, 2, 1, 2));
  EXPECT_THAT(Column(spline, 2), ElementsAre(1, 9, 2, 5, 6));
  EXPECT_THAT(Column(spline, 3), ElementsAre(3, 9, 3, 5, 3));
  EXPECT_THAT(Column(spline, 4), ElementsAre(-2, 0, -1, 0, 3));
  EXPECT_EQ(spline.ResultTables(), tables);
  // Callers share the spline's own collection, so it must refuse changes from outside.
  EXPECT_ERROR(tables->AddSeries("more"), mrvErrorReadOnly);
}

TEST(SplineFit, MergesOnlyEqualX) {
  CubicSpline spline;
  // The third x is the next double after 1 and stays a knot of its own. The two points at 1
  // average to 1, so all three knots have the ordinate 1 and the residuals are -1, 1, 0 and 0.
  spline.Fit({1, 1, std::nextafter(1.0, 2.0), 2}, {0, 2, 1, 1});
  EXPECT_EQ(spline.NumIntervals(), 2);
  EXPECT_THAT(Column(spline, 4), ElementsAre(-1, 1, 0, 0));
}

TEST(SplineFit, SumsEqualXInTheOrderOfTheSort) {
  // The sort of nine pairs, worked by hand, turns the middle run of these around although x
  // already ascends. Summed in input order, the first mean would be 0.20000000000000004, and the
  // second sum would overflow.
  const Values x = {100, 100, 100, 200, 200, 200, 300, 300, 300};
  CubicSpline spline;
  spline.Fit(x, {0, 0, 0, 0.1, 0.2, 0.3, 0, 0, 0});
  const double mean = (0.3 + 0.2 + 0.1) / 3;
  EXPECT_EQ(spline.PredictValue(200), mean);
  EXPECT_THAT(Column(spline, 3), ElementsAre(0, 0, 0, mean, mean, mean, 0, 0, 0));

  // Summed from the last to the first, -1e308 and 1e308 cancel before the other 1e308 is added, so
  // the running sum stays finite.
  spline.Fit(x, {0, 0, 0, 1e308, 1e308, -1e308, 0, 0, 0});
  EXPECT_EQ(spline.PredictValue(200), 1e308 / 3);
}

TEST(SplineFit, AscendingDataPredictThemselves) {
  CubicSpline spline;
  spline.Fit({0, 1, 3, 4}, {0.1, 7, -2, 5});
  EXPECT_THAT(Column(spline, 3), ElementsAre(0.1, 7, -2, 5));
  EXPECT_THAT(Column(spline, 4), ElementsAre(0, 0, 0, 0));
  // These series are the knots too.
  EXPECT_ERROR(spline.ResultTables()->Item(1)->ImportFromArray({1.0}), mrvErrorReadOnly);
}

TEST(SplineFit, DataWithoutASolutionAreNoError) {
  const std::string too_few = "Solution failed: not enough data points";
  const std::string failed = "Solution failed";
  // Equal x are merged before the knots are counted, so two infinities make one knot, while three
  // NaNs make three and fail later for their values. Infinities of opposite sign at x = 3 average
  // to NaN. At knots 1e-200 apart the second derivative would be near 1e400, and the outer knots
  // at -1e308 and 1e308 are 2e308 apart, both beyond the largest double of about 1.8e308.
  const struct {
    Values x, y;
    std::string reason;
  } cases[] = {
      {{}, {}, too_few},
      {{1, 2}, {1, 2}, too_few},
      {{2, 1, 1, 2}, {1, 2, 3, 4}, too_few},
      {{1, kNan, 3, 4}, {1, 2, 3, 4}, failed},
      {{1, 2, kInfinity}, {1, 2, 3}, failed},
      {{1, 2, 3}, {1, kNan, 3}, failed},
      {{1, 2, 3, 3}, {1, 2, kInfinity, -kInfinity}, failed},
      {{0, 1e-200, 2e-200}, {0, 1, 0}, failed},
      {{-1e308, 0, 1e308}, {0, 1, 0}, failed},  // An overflow that a division hides.
      // Too few distinct x come first; each NaN differs from every x, itself included.
      {{1, kNan}, {1, 2}, too_few},
      {{1, 1, 2}, {kNan, 1, 2}, too_few},
      {{kInfinity, 1, kInfinity}, {1, 2, 3}, too_few},
      {{kNan, kNan, kNan}, {1, 2, 3}, failed},
  };
  for (const auto& [x, y, reason] : cases) {
    SCOPED_TRACE(testing::PrintToString(x) + testing::PrintToString(y));
    CubicSpline spline;
    // A good fit comes first, so a solution or tables left over from it would show.
    spline.Fit({0, 1, 2}, {0, 1, 0});
    spline.Fit(x, y);
    EXPECT_FALSE(spline.IsSolved());
    EXPECT_EQ(spline.LastSolveError(), reason);
    EXPECT_EQ(spline.ResultTables()->Count(), 0);
  }
}

TEST(SplineFit, AnErrorDropsTheOldSolutionAndIsRemembered) {
  const Values three = {1, 2, 3};
  // Its subscripts run from 1 to 3, while Fit reads arrays from 0.
  const Array<double> from_one(std::vector<Bounds>{{1, 3}});
  const std::vector<Variant> with_text = {1, "two", 3};
  DataCollection only_x, uneven_sd;
  AddSeries(only_x, "t", "x", three);
  AddSeries(uneven_sd, "t", "x", three);
  AddSeries(uneven_sd, "v", "y", three);
  // One standard deviation for three points, so the counts differ.
  AddSeries(uneven_sd, "s", "SD", {1});

  CubicSpline spline;
  const auto general = [](const char* detail) { return Error(mrvErrorGeneral, detail); };
  // Pairs a call with the error it must throw. The error's number is compared with the one thrown,
  // and its full text with LastSolveError.
  const std::pair<std::function<void()>, Error> cases[] = {
      {[&] { spline.Fit(three, ArrayView<const double>()); }, Error(mrvErrorNoObservations)},
      {[&] {
         spline.Fit(three, {1, 2, 3, 4});
       },
       Error(mrvErrorArrayDimensionMismatch)},
      {[&] { spline.Fit(from_one, from_one); }, general("Subscript out of range")},
      {[&] { spline.Fit(Array<double>(3, 1), three); }, general("Subscript out of range")},
      {[&] {
         // The mean at x = 1 needs the sum 2e308, which is beyond the largest double.
         spline.Fit({1, 1, 2, 3}, {1e308, 1e308, 0, 0});
       },
       general("Overflow")},
      {[&] {
         // The knots are 1e200 apart, and the square of that is beyond the largest double.
         spline.Fit({0, 1e200, 2e200}, three);
       },
       general("Overflow")},
      {[&] { spline.FitAlt(Array<Variant>(), 5); }, Error(mrvErrorExpectedVariantArray)},
      {[&] { spline.FitAlt(Array<Variant>(), three); }, Error(mrvErrorNoObservations)},
      {[&] { spline.FitAlt(three, with_text); }, general("Type mismatch")},
      {[&] { spline.FitCollection(DataCollection()); }, Error(mrvErrorMissingSeriesX)},
      {[&] { spline.FitCollection(only_x); }, Error(mrvErrorMissingSeriesY)},
      {[&] { spline.FitCollection(uneven_sd); }, Error(mrvErrorObservationCountMismatch)},
  };
  for (const auto& [fit, error] : cases) {
    SCOPED_TRACE(error.what());
    // Solves again before each case, so that there is a solution to lose and "No errors" to
    // overwrite.
    spline.Fit(three, three);
    EXPECT_EQ(spline.LastSolveError(), "No errors");
    EXPECT_EQ(ErrorNumberOf(fit), error.Number());
    EXPECT_EQ(spline.LastSolveError(), error.what());
    EXPECT_FALSE(spline.IsSolved());
    EXPECT_EQ(spline.ResultTables()->Count(), 0);
  }
}

TEST(SplineFit, KnotsSoFarApartThatTheSquareOfTheirDistanceOverflowsAreAnOverflow) {
  // The square of 2^512 overflows, and that of the double below it does not.
  const double below = std::nextafter(0x1p512, 0.0);
  CubicSpline spline;
  // Doubling is exact, so both intervals are exactly `below` wide.
  spline.Fit({0, below, 2 * below}, {1, -1, 1});
  ASSERT_TRUE(spline.IsSolved());
  EXPECT_THAT(spline.PredictArray({0, below, 2 * below}), ElementsAre(1, -1, 1));

  EXPECT_ERROR_TEXT(spline.Fit({0, 0x1p512, 0x1p513}, {1, -1, 1}), "General Error: Overflow");
  EXPECT_FALSE(spline.IsSolved());
  EXPECT_EQ(spline.LastSolveError(), "General Error: Overflow");
}

TEST(SplineFit, ConvertsVariants) {
  CubicSpline spline;
  // True converts to -1, an empty Variant to 0 and the text to 2, so the x values already ascend.
  spline.FitAlt(std::vector<Variant>{true, Variant(), "2"}, std::vector<Variant>{1, 2.5, 4});
  EXPECT_THAT(Column(spline, 1), ElementsAre(-1, 0, 2));
  EXPECT_THAT(Column(spline, 3), ElementsAre(1, 2.5, 4));
}

TEST(SplineFit, TakesACollectionByItsKeysEvenItsOwnTables) {
  DataCollection data;
  // The y series comes first and the keys differ in case, so neither position nor case may matter.
  // The sd values, a NaN and a 0 among them, must not disturb the fit.
  AddSeries(data, "Speed", "y", {0, 1, 0});
  AddSeries(data, "Noise", "sd", {kNan, 5, 0});
  AddSeries(data, "Time", "X", {0, 1, 2});
  CubicSpline spline;
  // The second round passes the spline the tables that the first one filled, so the fit must read
  // its input before it clears them. The value at 0.5 is 1.5 * 0.5 - 0.5 * 0.125 = 0.6875 both
  // times.
  for (const DataCollection* input : {&data, spline.ResultTables().get()}) {
    spline.FitCollection(*input);
    EXPECT_THAT(Headings(spline), ElementsAre("Time:X", "Speed:Y", "Predicted Y:", "Residuals:"));
    EXPECT_EQ(spline.PredictValue(0.5), 0.6875);
  }
}

TEST(SplineFit, AnInputNamedLikeAResultFailsAndKeepsTheSeriesBeforeIt) {
  DataCollection data;
  AddSeries(data, "t", "x", {0, 1, 2});
  // Names are compared without case, so this one collides with "Residuals", the last series a fit
  // adds. The three before it are already in place and stay, though the spline counts as unsolved.
  AddSeries(data, "residuals", "y", {0, 1, 0});
  CubicSpline spline;
  EXPECT_ERROR_TEXT(spline.FitCollection(data),
                    "General Error: " + Error(mrvErrorDuplicateName).Description());
  EXPECT_FALSE(spline.IsSolved());
  EXPECT_THAT(Headings(spline), ElementsAre("t:X", "residuals:Y", "Predicted Y:"));
  EXPECT_TRUE(spline.ResultTables()->IsReadOnly());
}

TEST(SplineFit, ClearFitKeepsTheReasonTheTagAndWhatWasHandedOut) {
  CubicSpline spline;
  spline.SetTag("mine");
  spline.Fit({0, 1, 2}, {0, 1, 0});
  // The cubic and the series are held across ClearFit, so they must not depend on the solution it
  // drops.
  const auto cubic = spline.GetCubicByInterval(1);
  const auto y = spline.ResultTables()->Item("Y");
  spline.ClearFit();
  EXPECT_FALSE(spline.IsSolved());
  EXPECT_EQ(spline.ResultTables()->Count(), 0);
  EXPECT_EQ(cubic->a(), -0.5);
  EXPECT_THAT(y->ExportToArray(), ElementsAre(0, 1, 0));

  // Two points are too few but throw nothing, so LastSolveError is the place to find out, even
  // after ClearFit.
  spline.Fit({0, 1}, {0, 1});
  spline.ClearFit();
  EXPECT_EQ(spline.LastSolveError(), "Solution failed: not enough data points");
  EXPECT_EQ(spline.Tag(), "mine");
}

TEST(SplineFit, MovingLeavesANewObjectBehind) {
  CubicSpline first;
  first.SetTag("mine");
  first.Fit({0, 1, 2}, {0, 1, 0});
  CubicSpline second(std::move(first));
  CubicSpline third;
  third = std::move(second);
  // A moved-from spline is like a new one: unsolved, without a tag and ready for another fit.
  // Fitting both here also shows that they share nothing with `third`, which keeps its 0.6875.
  for (CubicSpline* left_behind : {&first, &second}) {
    EXPECT_FALSE(left_behind->IsSolved());
    EXPECT_EQ(left_behind->Tag(), "");
    left_behind->Fit({0, 1, 2}, {0, 1, 2});
    EXPECT_EQ(left_behind->PredictValue(0.5), 0.5);
  }
  EXPECT_EQ(third.PredictValue(0.5), 0.6875);
  EXPECT_EQ(third.Tag(), "mine");
}

}  // namespace
}  // namespace morvane
