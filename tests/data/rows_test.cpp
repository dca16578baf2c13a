/*
 * Checks operations on a whole collection, where the observations at one index across the series
 * form a row. SortOnSeries and PruneOnSeries let one series decide and move or remove whole rows,
 * while Sort and Prune treat the series independently and so break the rows up. Failed calls must
 * leave the table unchanged.
 */
#include <gtest/gtest.h>

#include "data/tables.h"
#include "support/errors.h"

namespace morvane {
namespace {

const Table kRows = {{"p", {1, 2, 3}}, {"q", {10, 30, 20}}, {"r", {6, 5, 4}}};

TEST(Rows, SortTogether) {
  DataCollection data = CollectionOf(kRows);
  // The values 10, 30, 20 put the rows in the order first, third, second, and p and r follow.
  data.SortOnSeries("Q");
  EXPECT_EQ(TableOf(data), (Table{{"p", {1, 3, 2}}, {"q", {10, 20, 30}}, {"r", {6, 4, 5}}}));
  data.SortOnSeries(1, mrvSortDescending);
  EXPECT_EQ(TableOf(data), (Table{{"p", {3, 2, 1}}, {"q", {20, 30, 10}}, {"r", {4, 5, 6}}}));
}

TEST(Rows, WithEqualKeysComeOutInAFixedOrder) {
  DataCollection data = CollectionOf({{"key", Values(8)}, {"row", {1, 2, 3, 4, 5, 6, 7, 8}}});
  data.SortOnSeries("key");
  // The sort is not stable, but its order for ties is repeatable. This pins that order, so a
  // different sorting algorithm would fail here.
  EXPECT_EQ(data.Item("row")->ExportToArray(), (Values{1, 6, 7, 4, 5, 2, 3, 8}));
}

TEST(Rows, ArePrunedTogether) {
  DataCollection data = CollectionOf(kRows);
  // Only the second row has a q above 20, so p loses 2 and r loses 5 with it.
  data.PruneOnSeries("q", 20, mrvLogicalGreaterThan);
  EXPECT_EQ(TableOf(data), (Table{{"p", {1, 3}}, {"q", {10, 20}}, {"r", {6, 4}}}));
}

TEST(Rows, ComeApartWhenEachSeriesIsSortedOrPruned) {
  DataCollection data = CollectionOf(kRows);
  data.Sort(mrvSortDescending);
  // Values below 5 go: all of p, none of q, and the 4 of r.
  data.Prune(5, mrvLogicalLessThan);
  EXPECT_EQ(TableOf(data), (Table{{"p", {}}, {"q", {30, 20, 10}}, {"r", {6, 5}}}));
}

TEST(Rows, StayAsTheyAreAfterABadArgument) {
  constexpr SortTypeEnum kBadDirection{2};
  constexpr LogicalTypeEnum kBadRelation{5};
  // On an empty collection Sort still checks the direction, but Prune does not look at the
  // relation.
  EXPECT_ERROR(DataCollection().Sort(kBadDirection), mrvErrorInvalidArgument);
  EXPECT_NO_THROW(DataCollection().Prune(0, kBadRelation));

  DataCollection data = CollectionOf(kRows);
  EXPECT_ERROR(data.Prune(0, kBadRelation), mrvErrorInvalidArgument);
  EXPECT_ERROR(data.PruneOnSeries(1, 0, kBadRelation), mrvErrorInvalidArgument);
  // The relation is bad here too, but the lookup of the series fails first.
  EXPECT_ERROR(data.PruneOnSeries(4, 0, kBadRelation), mrvErrorArraySizeExceeded);
  EXPECT_ERROR(data.PruneOnSeries("absent", 0, kBadRelation), mrvErrorGeneral);
  EXPECT_ERROR(data.SortOnSeries(4), mrvErrorGeneral);

  data.AddSeries("short");
  // Three faults at once show the order of checks: direction, then equal lengths, then the index.
  // For pruning, the lengths come before both the relation and the index.
  EXPECT_ERROR(data.SortOnSeries(9, kBadDirection), mrvErrorInvalidArgument);
  EXPECT_ERROR(data.SortOnSeries(9), mrvErrorObservationCountMismatch);
  EXPECT_ERROR(data.PruneOnSeries(9, 0, kBadRelation), mrvErrorObservationCountMismatch);
  data.RemoveSeries();
  EXPECT_EQ(TableOf(data), kRows);
}

}  // namespace
}  // namespace morvane
