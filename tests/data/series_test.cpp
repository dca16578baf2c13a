/*
 * Checks one DataSeries at a time: editing, filling, searching, formatting, sorting, pruning and
 * arithmetic on its observations. Series come from SeriesOf and are read back with ExportToArray.
 * A recurring rule is that an operation which fails partway leaves the observations as they were,
 * which is why several tests compare the contents after the errors. Others pin which check comes
 * first when the series is empty or has one value.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <numbers>
#include <type_traits>

#include "data/tables.h"
#include "support/errors.h"

namespace morvane {
namespace {

// A series can be neither created on its own nor moved, so code holds it through a pointer or
// reference.
static_assert(!std::is_default_constructible_v<DataSeries>);
static_assert(!std::is_move_constructible_v<DataSeries> && !std::is_move_assignable_v<DataSeries>);

TEST(Series, AddsChangesAndRemovesObservations) {
  const auto series = SeriesOf({});
  // Without an index, removal from an empty series does nothing; with one, it is an error.
  series->RemoveObservation();
  EXPECT_ERROR(series->RemoveObservation(0), mrvErrorObservationIndex);

  // From 10, 20, 30, 40 the third becomes 35, the first goes, and then the last, 40, leaving 20
  // and 35.
  for (const double value : {10, 20, 30, 40}) series->AddObservation(value);
  series->SetObservation(2, 35);
  series->RemoveObservation(0);
  series->RemoveObservation();
  EXPECT_EQ(series->ExportToArray(), (Values{20, 35}));
  EXPECT_EQ(series->GetObservation(1), 35);

  // Two observations remain, so 2 is the first index past the end.
  for (const std::int32_t index : {-2, 2, std::numeric_limits<std::int32_t>::max()}) {
    EXPECT_ERROR(series->GetObservation(index), mrvErrorObservationIndex);
    EXPECT_ERROR(series->GetObservationFormatted(index), mrvErrorObservationIndex);
    EXPECT_ERROR(series->SetObservation(index, 0), mrvErrorObservationIndex);
    EXPECT_ERROR(series->RemoveObservation(index), mrvErrorObservationIndex);
  }
  // A read does not accept mrvLast as an index, although removal without an index takes the last
  // observation.
  EXPECT_ERROR(series->GetObservation(mrvLast), mrvErrorObservationIndex);

  series->RemoveAllObservations();
  EXPECT_EQ(series->NumObservations(), 0);
}

TEST(Series, FillsOrChangesNothing) {
  const auto series = SeriesOf({7, 8});
  // Appends 1, 1.5 and 2. The failing fills that follow do not append, so a fill that cleared the
  // series before checking its values would lose all five.
  series->Fill(1, 0.5, 3, /*append_data=*/true);
  EXPECT_ERROR(series->Fill(1, 1, 0), mrvErrorInvalidArgument);
  // The third value would be 2e308, beyond the largest double, although start and step are both
  // finite.
  EXPECT_ERROR_TEXT(series->Fill(0, 1e308, 3), "General Error: Overflow");
  EXPECT_ERROR(series->Fill(1, kInfinity, 1), mrvErrorGeneral);
  EXPECT_ERROR(series->Fill(kNaN, 1, 2), mrvErrorGeneral);
  EXPECT_EQ(series->ExportToArray(), (Values{7, 8, 1, 1.5, 2}));

  // Values must come from start plus index times step: 10 * 0.1 rounds to exactly 1, while a
  // running sum does not reach it. This fill also replaces the old contents.
  series->Fill(0, 0.1, 11);
  EXPECT_EQ(series->NumObservations(), 11);
  EXPECT_EQ(series->GetObservation(10), 1) << "adding 0.1 ten times falls short of 1";
}

TEST(Series, FindsTheFirstMatch) {
  const auto series = SeriesOf({3, 0, 5, 0, 5});
  EXPECT_EQ(series->GetObservationIndex(mrvMinimum), 1);
  EXPECT_EQ(series->GetObservationIndex(mrvMaximum), 2);
  // Without a value to look for, the search is for 0, first found at index 1.
  EXPECT_EQ(series->GetObservationIndex(mrvValue), 1);
  EXPECT_EQ(series->GetObservationIndex(mrvValue, 5), 2);
  EXPECT_EQ(series->GetObservationIndex(mrvValue, 4), -1);
  EXPECT_ERROR(series->GetObservationIndex(SearchTypeEnum{3}), mrvErrorInvalidArgument);
  // An empty series is reported before the search type is checked.
  EXPECT_ERROR(SeriesOf({})->GetObservationIndex(SearchTypeEnum{3}), mrvErrorTooFewObservations);
}

TEST(Series, FormatsAnObservation) {
  const auto series = SeriesOf({1.5});
  EXPECT_EQ(series->NumberDisplayFormat(), "General");
  for (const auto& [pattern, text] : {std::pair{"0.00", "1.50"}, {"GENERAL", "1.5"}, {"", "1.5"}}) {
    series->SetNumberDisplayFormat(pattern);
    EXPECT_EQ(series->GetObservationFormatted(0), text);
  }
}

TEST(Series, Sorts) {
  const auto series = SeriesOf({3, 1, 2});
  series->Sort();
  EXPECT_EQ(series->ExportToArray(), (Values{1, 2, 3}));
  series->Sort(mrvSortDescending);
  EXPECT_EQ(series->ExportToArray(), (Values{3, 2, 1}));
  EXPECT_ERROR(series->Sort(SortTypeEnum{5}), mrvErrorInvalidArgument);
  // With one observation there is nothing to order, and the direction goes unchecked.
  EXPECT_NO_THROW(SeriesOf({1})->Sort(SortTypeEnum{5}));
}

TEST(Series, Prunes) {
  // The second member is what remains: observations that stand in the relation to 2 are removed.
  // Less than 2, for example, removes only the 1 from 2, 3, 1, 2.
  const std::pair<LogicalTypeEnum, Values> cases[] = {
      {mrvLogicalLessThan, {2, 3, 2}},       {mrvLogicalLessThanOrEqualTo, {3}},
      {mrvLogicalEqualTo, {3, 1}},           {mrvLogicalGreaterThan, {2, 1, 2}},
      {mrvLogicalGreaterThanOrEqualTo, {1}},
  };
  for (const auto& [relation, left] : cases) {
    const auto series = SeriesOf({2, 3, 1, 2});
    series->Prune(2, relation);
    EXPECT_EQ(series->ExportToArray(), left) << relation;
  }
  // Unlike sorting, pruning checks its relation even when the series is empty.
  EXPECT_ERROR(SeriesOf({})->Prune(2, LogicalTypeEnum{7}), mrvErrorInvalidArgument);
}

TEST(Series, TransformsOrChangesNothing) {
  const struct {
    TransformTypeEnum transformation;
    double of_four;
    // Inputs whose result is undefined or too large. The inverse of 1e-320 overflows, as does the
    // inverse square of 1e-200, and ln 1 is 0, which has no inverse.
    Values failing;
  } cases[] = {
      {mrvTransformSquare, 16, {1e200, kInfinity}},
      {mrvTransformSquareRoot, 2, {-1}},
      {mrvTransformNaturalLog, 2 * std::numbers::ln2, {0, -1}},
      {mrvTransformInvert, 0.25, {0, 1e-320}},
      {mrvTransformInvertSquare, 0.0625, {0, 1e-200}},
      {mrvTransformInvertSquareRoot, 0.5, {0, -1}},
      {mrvTransformInvertNaturalLog, 0.5 / std::numbers::ln2, {1, 0, -1}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.transformation);
    const auto series = SeriesOf({4});
    series->Transform(test.transformation);
    EXPECT_DOUBLE_EQ(series->GetObservation(0), test.of_four);

    for (const double value : test.failing) {
      // The 4 transforms without trouble before the second value fails, so writing results
      // straight into the series would leave it half changed.
      series->ImportFromArray({4, value});
      EXPECT_ERROR(series->Transform(test.transformation), mrvErrorGeneral) << value;
      EXPECT_EQ(series->ExportToArray(), (Values{4, value}));
    }
    EXPECT_ERROR(SeriesOf({kNaN})->Transform(test.transformation), mrvErrorGeneral);
  }
  EXPECT_ERROR(SeriesOf({1})->Transform(TransformTypeEnum{9}), mrvErrorInvalidArgument);
  // With no observations the transformation is not checked.
  EXPECT_NO_THROW(SeriesOf({})->Transform(TransformTypeEnum{9}));
}

TEST(Series, ATinyResultIsNoFailure) {
  // The inverse squares are 1e-400, which rounds to 0, and 2^-1040, which is subnormal. Squaring
  // the latter gives 0 as well, and none of this counts as an error.
  const auto series = SeriesOf({1e200, 0x1p520});
  series->Transform(mrvTransformInvertSquare);
  EXPECT_EQ(series->ExportToArray(), (Values{0, 0x1p-1040}));
  series->Transform(mrvTransformSquare);
  EXPECT_EQ(series->ExportToArray(), (Values{0, 0}));
}

TEST(Series, TranslatesAndMultipliesOrChangesNothing) {
  const auto series = SeriesOf({1, 5e307});
  series->Translate(2);
  series->Multiply(2);
  // The first observation, 6, could take the shift, but the second would reach 2e308, so neither
  // changes.
  EXPECT_ERROR(series->Translate(1e308), mrvErrorGeneral);
  EXPECT_ERROR(series->Multiply(2), mrvErrorGeneral);
  EXPECT_EQ(series->ExportToArray(), (Values{6, 1e308}));
}

TEST(Series, LeavesTheFloatingPointFlagsOfTheHostAlone) {
  // NaN can raise the invalid flag in ordered comparisons, and inverting 0 raises division by
  // zero.
  const auto series = SeriesOf({2, kNaN, 0, 1e308});
  // Flags are sticky, so any left from earlier work must go first or the final check would blame
  // these calls.
  std::feclearexcept(FE_ALL_EXCEPT);
  series->GetObservationIndex(mrvMaximum);
  series->GetObservationFormatted(1);
  series->Sort();
  series->Prune(-1, mrvLogicalLessThan);
  EXPECT_ERROR(series->Transform(mrvTransformInvert), mrvErrorGeneral);
  EXPECT_ERROR(series->Mean(), mrvErrorStatisticMath);
  // The inexact and underflow flags are not covered by this check.
  EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);
}

}  // namespace
}  // namespace morvane
