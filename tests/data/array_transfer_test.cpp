/*
 * Moves numbers between arrays and series, for one series at a time and for a whole collection.
 * The tests settle which array bounds an import accepts, how variants convert, and which fault is
 * reported when there are several. A refused import must leave the old data as it was, so the
 * failing cases end by comparing the contents with those from before. Counting gives each cell its
 * own number, so an expected result shows which cells were read.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "data/tables.h"
#include "support/errors.h"

namespace morvane {
namespace {

using Variants = std::vector<Variant>;

// An array that holds 1, 2, 3, ... column by column.
Array<double> Counting(std::vector<Bounds> bounds) {
  // Both bounds are inclusive: {-1, 1} makes three elements.
  Array<double> array(std::move(bounds));
  std::iota(array.begin(), array.end(), 1);
  return array;
}

TEST(SeriesArrays, AreReadFromIndexZero) {
  const auto series = SeriesOf({9});
  // The indices -1, 0 and 1 hold 1, 2 and 3. Reading starts at 0, so 2 and 3 replace the 9.
  series->ImportFromArray(Counting({{-1, 1}}));
  // Text is parsed as a number, an empty variant counts as 0 and true as -1.
  series->ImportFromArrayAlt(Variants{1, "2.5", {}, true}, /*append_data=*/true);
  series->ImportFromArray(Values{}, /*append_data=*/true);
  EXPECT_EQ(series->ExportToArray(), (Values{2, 3, 1, 2.5, 0, -1}));

  // An array that ends below index 0 is no fault. It has nothing to read, so the series becomes
  // empty.
  series->ImportFromArray(Counting({{-5, -3}}));
  EXPECT_EQ(series->NumObservations(), 0);
}

TEST(SeriesArrays, ThatCannotBeReadChangeNothing) {
  const auto series = SeriesOf({8, 9});
  // In turn: no dimensions, a first index above 0, one very far above it, and two dimensions.
  const Array<double> misshapen[] = {
      {}, Counting({{1, 3}}), Counting({{2'000'000'000, 2'000'000'001}}), Array<double>(2, 2)};
  for (const Array<double>& array : misshapen) {
    EXPECT_ERROR(series->ImportFromArray(array), mrvErrorSubscriptOutOfRange);
    EXPECT_ERROR(series->ImportFromArrayAlt(array), mrvErrorSubscriptOutOfRange);
  }
  EXPECT_ERROR(series->ImportFromArrayAlt(5), mrvErrorExpectedVariantArray);
  // The 1 converts before "abc" fails, so the series may be changed only after the whole array has
  // converted.
  EXPECT_ERROR_TEXT(series->ImportFromArrayAlt(Variants{1, "abc"}), "General Error: Type mismatch");
  EXPECT_EQ(series->ExportToArray(), (Values{8, 9}));
}

TEST(SeriesArrays, AreExportedAsVariants) {
  const Variant exported = SeriesOf({1.5, 2})->ExportToArrayAlt();
  ASSERT_EQ(exported.AsArray().size(), 2u);
  EXPECT_EQ(*exported.AsArray()(1).GetIf<double>(), 2);
  // A series without observations is exported as an empty variant, not as an array of length 0.
  EXPECT_TRUE(SeriesOf({})->ExportToArrayAlt().IsEmpty());
}

TEST(CollectionArrays, ReplaceSeriesOfTheSameName) {
  DataCollection data = CollectionOf({{"P", {9}}, {"q", {8}}});
  const auto replaced = data.Item("P");
  // Rows are observations and columns are series, so "r" takes 1 to 3 and "p" takes 4 to 6. The
  // third name has no column and is ignored. "p" matches "P" despite its case: the old series
  // leaves and the new one goes to the end, after "q".
  data.ImportSeriesFromArray(Counting({{0, 2}, {0, 1}}), {"r", "p", "unused"});
  EXPECT_EQ(TableOf(data), (Table{{"q", {8}}, {"r", {1, 2, 3}}, {"p", {4, 5, 6}}}));
  // The replaced series is not overwritten: a handle taken earlier still sees its 9.
  EXPECT_EQ(replaced->ExportToArray(), Values{9});
}

TEST(CollectionArrays, MayBeStoredRowByRow) {
  const double rows[] = {1, 2, 3, 4, 5, 6};
  const Bounds bounds[] = {{0, 2}, {0, 1}};
  // Cell (i, j) lies at rows[2*i + j], so (1, 0) is rows[2], which holds 3.
  const std::ptrdiff_t strides[] = {2, 1};
  DataCollection data;
  data.ImportSeriesFromArray(ArrayView<const double>(rows, bounds, strides), {"a", "b"});
  EXPECT_EQ(TableOf(data), (Table{{"a", {1, 3, 5}}, {"b", {2, 4, 6}}}));
}

TEST(CollectionArrays, ThatCannotBeReadChangeNothing) {
  const Table before = {{"a", {9}}};
  DataCollection data = CollectionOf(before);
  // In turn: no dimensions, only one, observations from 1, series from -1, and twice more columns
  // than the two names. A lower bound of -1, which a single series accepts, is refused here for
  // the columns.
  const Array<double> misshapen[] = {{},
                                     Array<double>(2),
                                     Counting({{1, 2}, {0, 1}}),
                                     Counting({{0, 1}, {-1, 0}}),
                                     Array<double>(2, 3),
                                     Array<double>(0, 2'000'000'000)};
  for (const Array<double>& array : misshapen) {
    EXPECT_ERROR(data.ImportSeriesFromArray(array, {"a", "b"}), mrvErrorSubscriptOutOfRange);
  }
  EXPECT_ERROR(data.ImportSeriesFromArray(Array<double>(2, 2), {"a", "A"}), mrvErrorDuplicateName);

  Array<Variant> cells(2, 2);
  const Variant names = Variants{"a", "b"};
  EXPECT_ERROR(data.ImportSeriesFromArrayAlt(5, names), mrvErrorExpectedVariantArray);
  EXPECT_ERROR(data.ImportSeriesFromArrayAlt(cells, "a"), mrvErrorExpectedVariantArray);
  // Spoils the last cell, so the rest has already converted when the import fails.
  cells(1, 1) = "abc";
  EXPECT_ERROR(data.ImportSeriesFromArrayAlt(cells, names), mrvErrorGeneral);
  EXPECT_EQ(TableOf(data), before);
}

TEST(CollectionArrays, ReportARepeatedNameInTheOrderOfTheColumns) {
  const Table before = {{"a", {9}}};
  DataCollection data = CollectionOf(before);
  // The third column has no name, but the repeated name in column 1 is met first and decides the
  // error.
  EXPECT_ERROR(data.ImportSeriesFromArray(Array<double>(2, 3), {"a", "A"}), mrvErrorDuplicateName);

  // Column 1 repeats the name of column 0: a fault of a later column comes after that, one of an
  // earlier column or name before it.
  Array<Variant> text_in_0(2, 3), text_in_1(2, 3);
  text_in_0(1, 0) = "abc";
  text_in_1(1, 1) = "abc";
  // The first three cases meet the repeated name first. In the last two, the text in column 0 or
  // the null name in column 1 comes before it.
  const struct {
    Variant data;
    Variants names;
    ErrorCodeEnum error;
  } cases[] = {
      {Array<Variant>(2, 3), {"a", "A"}, mrvErrorDuplicateName},
      {Array<Variant>(2, 3), {"a", "A", Variant::Null{}}, mrvErrorDuplicateName},
      {text_in_1, {"a", "A", "b"}, mrvErrorDuplicateName},
      {text_in_0, {"a", "A", "b"}, mrvErrorGeneral},
      {Array<Variant>(2, 3), {"a", Variant::Null{}, "A"}, mrvErrorGeneral},
  };
  for (const auto& one : cases) {
    // The pointer difference prints the index of the failing case.
    EXPECT_ERROR(data.ImportSeriesFromArrayAlt(one.data, one.names), one.error) << &one - cases;
  }
  EXPECT_EQ(TableOf(data), before);
}

TEST(CollectionArrays, AreExportedByObservationAndSeries) {
  const Table table = {{"a", {1, 2, 3}}, {"7", {4, 5, 6}}};
  const DataCollection data = CollectionOf(table);
  const Array<double> array = data.ExportSeriesToArray();
  EXPECT_EQ(array.rows(), 3u);
  EXPECT_EQ(array.columns(), 2u);
  EXPECT_EQ(array(1, 1), 5);

  DataCollection copy;
  // The number 7 serves as the name "7", so the copy equals the original table.
  copy.ImportSeriesFromArrayAlt(data.ExportSeriesToArrayAlt(), Variants{"a", 7});
  EXPECT_EQ(TableOf(copy), table);
}

TEST(CollectionArrays, NeedEquallyLongSeries) {
  DataCollection data = CollectionOf({{"a", {}}, {"b", {}}});
  EXPECT_EQ(data.ExportSeriesToArray().rank(), 0u);
  EXPECT_TRUE(data.ExportSeriesToArrayAlt().IsEmpty());
  // Positions count from 1, so this lengthens "b" and leaves "a" empty.
  data.Item(2)->AddObservation(1);
  EXPECT_ERROR(data.ExportSeriesToArray(), mrvErrorObservationCountMismatch);
  EXPECT_ERROR(data.ExportSeriesToArrayAlt(), mrvErrorObservationCountMismatch);
}

}  // namespace
}  // namespace morvane
