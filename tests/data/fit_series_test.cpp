/*
 * Checks the read-only tables that hold results and the search that picks a regression's input
 * series by their keys. ResultTables owns a collection that callers can read and format but not
 * change, while Add and Clear still refill it behind the same pointer. LocateRegressionSeries
 * takes a collection and an optional count of independent variables, and returns pointers to the
 * x, y and standard deviation series or fails with an error specific to what is missing or
 * unequal.
 */
#include <gtest/gtest.h>

#include <functional>

#include "data/regression_series.h"
#include "data/result_tables.h"
#include "data/tables.h"
#include "support/errors.h"

namespace morvane::internal {
namespace {

TEST(ResultTables, RefuseEveryChangeBeforeAnyOtherCheck) {
  ResultTables tables;
  tables.Add("X", "X", {2, 1});
  DataCollection& data = *tables.collection();
  DataSeries& series = *data.Item(1);
  // Many of these calls carry a second fault, such as index 9 in a series of two or an enum value
  // of 9. They must still report the read-only error, so the protection has to be tested before
  // the arguments. The last two cover assignment to the collection and moving out of it, which
  // would also change its contents.
  const std::function<void()> changes[] = {
      [&] { series.SetRegressionKey("y"); },
      [&] { series.AddObservation(1); },
      [&] { series.SetObservation(9, 1); },
      [&] { series.RemoveObservation(9); },
      [&] { series.RemoveAllObservations(); },
      [&] { series.Fill(1, 1, 0); },
      [&] { series.Sort(SortTypeEnum{9}); },
      [&] { series.Prune(1, LogicalTypeEnum{9}); },
      [&] { series.Transform(TransformTypeEnum{9}); },
      [&] { series.Translate(1); },
      [&] { series.Multiply(2); },
      [&] { series.ImportFromArray({}); },
      [&] { series.ImportFromArrayAlt(5); },
      [&] { series.ImportFromFile(""); },
      [&] { data.AddSeries("X"); },
      [&] { data.RemoveSeries(); },
      [&] { data.RemoveAllSeries(); },
      [&] { data.ClearRegressionKeys(); },
      [&] { data.Sort(SortTypeEnum{9}); },
      [&] { data.Prune(1, mrvLogicalEqualTo); },
      [&] { data.SortOnSeries(9); },
      [&] { data.PruneOnSeries(9, 1, mrvLogicalEqualTo); },
      [&] { data.ImportSeriesFromArray({}, {}); },
      [&] { data.ImportSeriesFromArrayAlt(5, 5); },
      [&] { data.ImportSeriesFromFile("", {}); },
      [&] { data.ImportSeriesFromFileAlt("", 5); },
      [&] { data.ImportNamedSeriesFromFile("", DelimiterTypeEnum{9}); },
      [&] { data = DataCollection(); },
      [&] { const DataCollection thief(std::move(data)); },
  };
  // The pointer difference prints the position of the failing lambda in the list.
  for (const auto& change : changes) EXPECT_ERROR(change(), mrvErrorReadOnly) << &change - changes;
  EXPECT_EQ(TableOf(data), (Table{{"X", {2, 1}}}));
  EXPECT_EQ(series.RegressionKey(), "X");

  // Tags and display formats stay writable, since they leave the observations and keys as they
  // were.
  series.SetTag("mine");
  data.SetNumberDisplayFormats("0.0");
  EXPECT_EQ(series.Tag(), "mine");
  EXPECT_EQ(series.GetObservationFormatted(0), "2.0");
}

TEST(ResultTables, AreRefilledInPlace) {
  ResultTables tables;
  const auto data = tables.collection();
  EXPECT_TRUE(data->IsReadOnly());
  tables.Add("Y", "Y", {1});
  // Holds the series across the Clear below, which must drop it from the collection without
  // destroying it.
  const auto kept = data->Item(1);

  tables.Clear();
  tables.Add("Y", "", {2});
  // Names clash regardless of case. The failed Add must leave the earlier Y in place and the
  // collection read-only again.
  EXPECT_ERROR(tables.Add("y", "", {3}), mrvErrorDuplicateName);
  EXPECT_EQ(TableOf(*data), (Table{{"Y", {2}}}));
  EXPECT_TRUE(data->IsReadOnly() && data->Item(1)->IsReadOnly());

  // Once cleared out of the tables, a series that a caller still holds becomes an ordinary
  // writable one with its old values.
  kept->AddObservation(5);
  EXPECT_EQ(kept->ExportToArray(), (Values{1, 5}));
}

// Series of one observation, named by their positions.
DataCollection WithKeys(const std::vector<std::string>& keys) {
  DataCollection data;
  for (const std::string& key : keys) {
    // Count is read before the series is added, so the names run from 1 and match the positions
    // that Item takes.
    const auto series = data.AddSeries(std::to_string(data.Count() + 1));
    series->SetRegressionKey(key);
    series->AddObservation(0);
  }
  return data;
}

TEST(RegressionSeries, AreTheFirstWithEachKey) {
  // Position 1 has a leading space and position 4 a leading zero, so neither matches y or x1. Case
  // is ignored, which makes position 3 the first y and position 8 the standard deviations.
  const DataCollection data = WithKeys({" y", "X2", "Y", "x01", "y", "x1", "X", "sD"});
  const RegressionSeries single = LocateRegressionSeries(data, std::nullopt);
  ASSERT_EQ(single.x.size(), 1u);
  EXPECT_EQ(single.x[0], data.Item(7));
  EXPECT_EQ(single.y, data.Item(3));
  EXPECT_EQ(single.standard_deviations, data.Item(8));

  // The result follows the number in the key, not the position: x1 is at 6 and X2 at 2.
  EXPECT_EQ(LocateRegressionSeries(data, 2).x, (decltype(single.x){data.Item(6), data.Item(2)}));
  EXPECT_EQ(LocateRegressionSeries(WithKeys({"x", "y"}), {}).standard_deviations, nullptr);
}

TEST(RegressionSeries, MustBeThereAndEquallyLong) {
  // The two forms do not stand in for each other: without a count the key must be x, and with a
  // count of 1 it must be x1.
  EXPECT_ERROR(LocateRegressionSeries(WithKeys({"x1"}), {}), mrvErrorMissingSeriesX);
  EXPECT_ERROR(LocateRegressionSeries(WithKeys({"x"}), 1), mrvErrorMissingSeriesXn);
  EXPECT_ERROR(LocateRegressionSeries(WithKeys({"x"}), {}), mrvErrorMissingSeriesY);
  // The search must stop at the first gap, X2, and must not set aside room for the whole count
  // beforehand.
  EXPECT_ERROR_TEXT(LocateRegressionSeries(WithKeys({"x1", "x3"}), 2'000'000'000),
                    "Missing independent data series X2");

  // Lengthens one series at a time, so a length check that skips any of the four roles fails here.
  for (const int longer : {1, 2, 3, 4}) {
    const DataCollection data = WithKeys({"x1", "x2", "y", "sd"});
    data.Item(longer)->AddObservation(0);
    EXPECT_ERROR(LocateRegressionSeries(data, 2), mrvErrorObservationCountMismatch) << longer;
  }
}

}  // namespace
}  // namespace morvane::internal
