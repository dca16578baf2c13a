/*
 * Runs fits from arrays and from data collections and checks the result tables, the errors and the
 * lock that holds during a fit. Fitting drops the old solution, reads the input, iterates and then
 * builds tables for the input, predictions and residuals. A failure can therefore leave no
 * solution, or a solution with incomplete tables, depending on the step it strikes. TablesOf
 * condenses the tables to names and keys, and Add builds the input series.
 */
#include <gmock/gmock.h>

#include <functional>

#include "support/errors.h"
#include "support/fits.h"

namespace morvane {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pointwise;

// "name/key" of each result series.
std::vector<std::string> TablesOf(const Regression& fit) {
  std::vector<std::string> tables;
  for (const auto& series : *fit.ResultTables()) {
    tables.push_back(series->Name() + '/' + series->RegressionKey());
  }
  return tables;
}

// The key ties a series to a variable of the model; the name is free and is used to label the
// results.
void Add(DataCollection& data, const char* name, const char* key, ArrayView<const double> values) {
  const auto series = data.AddSeries(name);
  series->SetRegressionKey(key);
  series->ImportFromArray(values);
}

TEST(Fit, FillsTheResultTables) {
  NonlinearRegression fit = FittedLine();
  const auto tables = fit.ResultTables();
  EXPECT_THAT(TablesOf(fit), ElementsAre("X/X", "Y/Y", "Predicted Y/", "Residuals/"));
  EXPECT_EQ(tables->Item("X")->ExportToArray(), kLineX);
  EXPECT_THAT(tables->Item("Predicted Y")->ExportToArray(),
              Pointwise(DoubleNear(1e-8), {2.8, 3.4, 4.0, 4.6, 5.2}));
  // This handle is held across the next fit to see what becomes of a table that has been replaced.
  const auto residuals = tables->Item("Residuals");
  EXPECT_ERROR(residuals->AddObservation(1), mrvErrorReadOnly);

  fit.FitWeightedAlt(kLineX, kLineY, std::vector{1, 2, 3, 4, 5});
  // The weights add a table before the predictions, at position 3 counted from 1.
  EXPECT_EQ(tables->Item(3)->Name(), "Standard Deviation");
  EXPECT_EQ(tables->Item(3)->ExportToArray(), kLineX);
  // These are still the residuals of the first, unweighted fit: the new fit made new tables, and
  // the old one, now detached, can be written to.
  EXPECT_THAT(residuals->ExportToArray(),
              Pointwise(DoubleNear(1e-8), {-0.8, 0.6, 1.0, -0.6, -0.2}));
  EXPECT_FALSE(residuals->IsReadOnly());
}

TEST(Fit, ReadsOnlyTheColumnsOfTheModel) {
  MultipleNonlinearRegression fit = FittedSurface();
  // The inner lists are columns. The third, all nines, has no variable in the model and gets no
  // table.
  fit.FitAlt(Table({{1, 2, 3, 4}, {1, 0, 2, 5}, {9, 9, 9, 9}}), kSurfaceY);
  EXPECT_THAT(TablesOf(fit), ElementsAre("X1/X1", "X2/X2", "Y/Y", "Predicted Y/", "Residuals/"));
  EXPECT_THAT(fit.ResultTables()->Item("X2")->ExportToArray(), ElementsAre(1, 0, 2, 5));
  EXPECT_NEAR(ParameterOf(fit, "b").Value(), 2, 1e-10);
}

TEST(Fit, RefusesBadArraysAfterDroppingTheSolution) {
  // Indices run from 1 to 4, so reading at index 0 fails although the array has data.
  const Array<double> from_one(std::vector<Bounds>{{1, 4}});
  const Variant bad_first = std::vector<Variant>{Variant::Null(), 2};
  // Used as x, with bad_first as y, this shows that the input is read row by row. Row 0 meets the
  // Null in y before row 1 reaches "two" in x, so the Null is reported.
  const Variant bad_second = std::vector<Variant>{1, "two"};
  const struct {
    std::function<void(Regression&)> call;
    const char* error;
  } cases[] = {
      {[](auto& fit) { fit.Fit(kLineX, {}); }, "Array does not contain any observations"},
      {[](auto& fit) {
         fit.FitWeighted(kLineX, kLineY, {1, 2});
       },
       "The array dimensions must be equal to perform the requested operation"},
      {[&](auto& fit) { fit.Fit(from_one, kLineY); }, "General Error: Subscript out of range"},
      {[](auto& fit) { fit.Fit(kSurfaceX, kSurfaceY); }, "General Error: Subscript out of range"},
      {[](auto& fit) { fit.FitWeightedAlt(kLineX, kSurfaceY, 1); }, "Expected variant array"},
      {[&](auto& fit) { fit.FitAlt(bad_second, bad_first); }, "General Error: Invalid use of Null"},
  };
  for (const auto& bad : cases) {
    NonlinearRegression fit = FittedLine();
    EXPECT_ERROR_TEXT(bad.call(fit), bad.error);
    // The same text is thrown and kept as the last solve error.
    EXPECT_EQ(fit.LastSolveError(), bad.error);
    EXPECT_FALSE(fit.IsSolved());
    EXPECT_EQ(fit.ResultTables()->Count(), 0);
  }

  MultipleNonlinearRegression surface = FittedSurface();
  EXPECT_ERROR(surface.Fit(kSurfaceY, kSurfaceY), mrvErrorInvalidArrayDimensions);
  EXPECT_ERROR(surface.Fit(Table({kSurfaceY}), kSurfaceY), mrvErrorInvalidArrayDimensions);
  // No rows but two columns passes the check of the shape, so the fault is found only in solving
  // and is reported without a throw.
  surface.Fit(Array<double>(0, 2), std::vector<double>());
  EXPECT_EQ(surface.LastSolveError(), "Solution failed: not enough data points");
}

TEST(Fit, LocksTheObjectWhileItRuns) {
  NonlinearRegression fit = FittedLine();
  bool checked = false;
  fit.OnIterationComplete([&](std::int32_t, double, bool&) {
    EXPECT_ERROR(fit.DefineUserModel("a*x"), mrvErrorLocked);
    EXPECT_ERROR(fit.DefineInternalModel(1), mrvErrorLocked);
    EXPECT_ERROR(fit.DefineExternalModelAlt(1), mrvErrorLocked);
    // 0 is not a valid value either, yet the lock is reported: it is tested before the arguments,
    // as for the 1 that is no array above.
    EXPECT_ERROR(fit.SetMaxIterations(0), mrvErrorLocked);
    EXPECT_ERROR(fit.ClearFit(), mrvErrorLocked);
    EXPECT_ERROR(fit.SaveTSL("unused", 1, 1), mrvErrorLocked);
    EXPECT_ERROR(fit.Fit(kLineX, kLineY), mrvErrorLocked);
    // Reading is not locked, but the old solution is already gone and the new one is not there
    // yet.
    EXPECT_ERROR(fit.PredictValue(1), mrvErrorNotSolved);
    EXPECT_THAT(LogOf(fit), testing::EndsWith("Beginning non-linear iterations\r\n\r\n"));
    checked = true;
  });
  fit.Fit(kLineX, kLineY);
  // Without this the test would pass even if the handler were never called.
  EXPECT_TRUE(checked);
  EXPECT_EQ(fit.LastSolveError(), "No errors");
  // The refused calls must leave the running fit untouched, down to its sum of squares.
  EXPECT_NEAR(fit.SSE(), 2.4, 1e-10);
}

TEST(FitCollection, FindsItsSeriesByKeyAndNamesTheResultsAfterThem) {
  DataCollection data;
  Add(data, "depth", "y", kSurfaceY);
  Add(data, "east", "X1", {1, 2, 3, 4});
  MultipleNonlinearRegression fit = FittedSurface();
  // Series are found by key, so X2 is missing whatever the others are called. The solution from
  // before is dropped as well.
  EXPECT_ERROR(fit.FitCollection(data), mrvErrorMissingSeriesXn);
  EXPECT_EQ(fit.LastSolveError(), "Missing independent data series X2");
  EXPECT_FALSE(fit.IsSolved());

  Add(data, "north", "x2", {1, 0, 2, 5});
  // A series with this key is enough to make the fit weighted. Keys ignore case here, and the
  // results carry them in capitals.
  Add(data, "noise", "sd", {1, 1, 2, 2});
  fit.FitCollection(data);
  EXPECT_TRUE(fit.IsWeighted());
  EXPECT_NEAR(ParameterOf(fit, "b").Value(), 2, 1e-10);
  EXPECT_THAT(TablesOf(fit), ElementsAre("east/X1", "north/X2", "depth/Y", "noise/SD",
                                         "Predicted depth/", "Residuals/"));
}

TEST(FitCollection, TakesTheObjectsOwnResultTables) {
  NonlinearRegression fit = FittedLine();
  // The fit replaces the very tables it is given, so it has to read them before it drops them.
  fit.FitCollection(*fit.ResultTables());
  EXPECT_NEAR(fit.SSE(), 2.4, 1e-10);
}

TEST(FitCollection, ReportsAnInputSeriesNamedLikeAResult) {
  // The tables are made in order, x, y, predicted y and residuals, until a name repeats.
  const struct {
    const char* x_name;
    const char* y_name;
    // With "residuals" as y, three tables are made before "Residuals" repeats the name. With
    // "level" as y, "Predicted level" already clashes with x after two. Case is ignored.
    std::int32_t tables_made;
  } kCases[] = {{"time", "residuals", 3}, {"PREDICTED LEVEL", "level", 2}};
  for (const auto& names : kCases) {
    DataCollection data;
    Add(data, names.x_name, "x", kLineX);
    Add(data, names.y_name, "y", kLineY);
    NonlinearRegression fit = Defined("a*x+b");
    EXPECT_ERROR(fit.FitCollection(data), mrvErrorGeneral) << names.x_name;
    // The fit itself has succeeded; only the building of the tables stops, and the solution stays.
    EXPECT_TRUE(fit.IsSolved());
    EXPECT_EQ(fit.ResultTables()->Count(), names.tables_made);
    EXPECT_TRUE(fit.ResultTables()->IsReadOnly());
  }
}

}  // namespace
}  // namespace morvane
