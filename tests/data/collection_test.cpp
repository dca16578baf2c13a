/*
 * Exercises a collection of series: lookup by position or name, unique names, removal, settings
 * applied to all series, and moving. Item returns a handle that shares the series with the
 * collection, so several tests keep one and check that it outlives removal or still names the same
 * object after a move.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "data/item_index.h"
#include "data/tables.h"
#include "support/errors.h"

namespace morvane {
namespace {

// A collection can be handed on only by moving it, as MovesItsSeries does.
static_assert(!std::is_copy_constructible_v<DataCollection>);
static_assert(!std::is_copy_assignable_v<DataCollection>);

TEST(Collection, SelectsByPositionOrName) {
  const DataCollection data = CollectionOf({{"Größe", {}}, {"1", {}}, {"", {}}});
  // A number is a position from 1 and text is a name. Fractions round half to even, so 1.5 and 2.5
  // both select position 2. Case is ignored beyond ASCII too.
  const std::pair<Variant, std::string> found[] = {{1, "Größe"}, {"GRÖßE", "Größe"}, {"1", "1"},
                                                   {1.5, "1"},   {2.5, "1"},         {"", ""}};
  for (const auto& [index, name] : found) EXPECT_EQ(data.Item(index)->Name(), name);

  // 2^32 + 1 would become the valid position 1 if it were cut to 32 bits. The text "2" finds
  // nothing, because text is never taken as a position.
  const Variant absent[] = {0,    4,  std::int64_t{1} << 32 | 1, 1e300,      kNaN, "2",
                            true, {}, Variant::Null{},           Values{1.0}};
  for (const Variant& index : absent) EXPECT_ERROR(data.Item(index), mrvErrorInvalidKey);

  const std::vector items(data.begin(), data.end());
  EXPECT_ERROR(internal::FindItem(items, "", internal::EmptyName::kIsNoKey), InvalidArgumentError);
}

TEST(Collection, KeepsNamesUnique) {
  DataCollection data;
  EXPECT_EQ(data.AddSeries("abc", 100)->NumObservations(), 0);
  EXPECT_ERROR(data.AddSeries("ABC"), mrvErrorDuplicateName);
  // A trailing space makes a different name, and a negative second argument is accepted.
  data.AddSeries("abc ", -5);
  EXPECT_EQ(data.Count(), 2);
}

TEST(Collection, RemovesSeriesThatTheHostMayKeep) {
  DataCollection data = CollectionOf({{"a", {1}}, {"b", {2}}, {"c", {3}}, {"d", {4}}, {"e", {5}}});
  const auto kept = data.Item("a");
  // Positions close up after each removal. Without "a" and "c" the rest is b, d, e, and the call
  // without an argument drops the last, e. Two remain, so position 3 is out of range.
  data.RemoveSeries(1);
  data.RemoveSeries("C");
  data.RemoveSeries();
  EXPECT_ERROR_TEXT(data.RemoveSeries(3), "General Error: Subscript out of range");
  EXPECT_ERROR(data.RemoveSeries("a"), mrvErrorGeneral);
  EXPECT_EQ(TableOf(data), (Table{{"b", {2}}, {"d", {4}}}));
  EXPECT_EQ(kept->GetObservation(0), 1);

  data.RemoveAllSeries();
  EXPECT_ERROR(data.RemoveSeries(), mrvErrorGeneral);
}

TEST(Collection, ReachesEverySeries) {
  EXPECT_EQ(DataCollection().NumObservationsMin(), 0);
  EXPECT_EQ(DataCollection().NumObservationsMax(), 0);

  DataCollection data = CollectionOf({{"a", Values(5)}, {"b", Values(3)}, {"c", Values(7)}});
  EXPECT_EQ(data.NumObservationsMin(), 3);
  EXPECT_EQ(data.NumObservationsMax(), 7);

  // Iterating yields the series themselves, so the change shows through Item.
  for (const auto& series : data) series->SetRegressionKey("Y ");
  EXPECT_EQ(data.Item(3)->RegressionKey(), "Y ");
  data.ClearRegressionKeys();
  data.SetNumberDisplayFormats("0.0");
  for (const auto& series : data) {
    EXPECT_EQ(series->RegressionKey(), "");
    EXPECT_EQ(series->NumberDisplayFormat(), "0.0");
  }
}

TEST(Collection, MovesItsSeries) {
  DataCollection source = CollectionOf({{"a", {1}}});
  const auto series = source.Item(1);
  DataCollection target = CollectionOf({{"b", {2}}, {"c", {3}}});
  // The assignment discards "b" and "c" of the target.
  target = DataCollection(std::move(source));
  EXPECT_EQ(target.Count(), 1);
  // Compares handles, not contents: the move must not copy the series.
  EXPECT_EQ(target.Item(1), series);
}

}  // namespace
}  // namespace morvane
