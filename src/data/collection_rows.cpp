/*
 * Sorts, prunes and compares the series of a collection. Sort and Prune treat each series by
 * itself, so values that shared a row may end up in different rows. SortOnSeries and PruneOnSeries
 * derive a row order or a set of marks from one key series and apply it to all, which keeps rows
 * together and so requires equal lengths. The correlation and the covariance look up two series,
 * check that they form pairs and leave the collection unchanged.
 */
#include <algorithm>
#include <numeric>

#include "data/selection.h"
#include "data/statistics.h"
#include "morvane/data_collection.h"
#include "platform/checked_arithmetic.h"
#include "platform/traps.h"

namespace morvane {
namespace {

// Different lengths are reported ahead of short ones: 1 against 3 observations is a mismatch, 1
// against 1 is too few.
void RequirePairs(const DataSeries& x, const DataSeries& y) {
  if (x.NumObservations() != y.NumObservations()) throw Error(mrvErrorObservationCountMismatch);
  if (x.NumObservations() < 2) throw Error(mrvErrorTooFewObservations);
}

// Whether two valid indexes are the same text or the same number.
bool IsSameIndex(const Variant& first, const Variant& second) {
  const auto* first_name = first.GetIf<std::string>();
  const auto* second_name = second.GetIf<std::string>();
  if (first_name != nullptr && second_name != nullptr) return *first_name == *second_name;
  const internal::CheckedArithmetic arithmetic;
  // A name and a number do not count as the same, even if they lead to one series. The correlation
  // is then computed in the usual way.
  return first_name == nullptr && second_name == nullptr && first.ToDouble() == second.ToDouble();
}

}  // namespace

void DataCollection::Sort(SortTypeEnum sort_direction) {
  RequireWritable();
  // A short series would let an unknown direction pass.
  internal::ToSortOrder(sort_direction);
  for (const auto& series : items_) series->Sort(sort_direction);
}

void DataCollection::Prune(double value, LogicalTypeEnum logical_operator) {
  RequireWritable();
  for (const auto& series : items_) series->Prune(value, logical_operator);
}

void DataCollection::SortOnSeries(const Variant& series_index, SortTypeEnum sort_direction) {
  RequireWritable();
  // Converted before the lengths and the key are looked at, so an unknown direction is reported
  // first.
  const internal::SortOrder order = internal::ToSortOrder(sort_direction);
  RequireEqualLengths();
  internal::PassOwnCodes([&] {
    const internal::CheckedArithmetic arithmetic;
    DataSeries& key = *Find(series_index);
    // A copy, because the key series is among items_ and is itself reordered by the loop below.
    std::vector<double> sorted = key.observations_;
    std::vector<std::int32_t> old_rows(sorted.size());
    std::iota(old_rows.begin(), old_rows.end(), 0);
    // Moves the row numbers along with the values, so old_rows[i] is the row that belongs at i. A
    // key of 30, 10, 20 in ascending order gives 1, 2, 0, and a column 7, 8, 9 becomes 8, 9, 7.
    internal::SortPairs(sorted, old_rows, order);

    // Nothing is allocated from here on, so no failure can leave the rows out of line.
    for (const auto& series : items_) {
      for (std::size_t i = 0; i < sorted.size(); ++i)
        sorted[i] = series->observations_[old_rows[i]];
      // From the first series on, sorted is just a buffer. The swap leaves it with the old values
      // of this series, which the next one overwrites. That works because all lengths are equal.
      series->observations_.swap(sorted);
    }
    key.statistics_.reset();
  });
}

void DataCollection::PruneOnSeries(const Variant& series_index, double value,
                                   LogicalTypeEnum logical_operator) {
  RequireWritable();
  RequireEqualLengths();
  internal::MapFailure(SubscriptRangeError, mrvErrorArraySizeExceeded, [&] {
    // The marks are complete before the first removal, since the key is one of the series that the
    // loop shortens.
    const std::vector<bool> marks =
        internal::MarkRelated(Find(series_index)->observations_, logical_operator, value);
    // Only a removal makes the statistics of the series stale.
    if (std::ranges::find(marks, true) == marks.end()) return;
    for (const auto& series : items_) series->RemoveMarked(marks);
  });
}

double DataCollection::CalculateCorrelation(const Variant& series_index1,
                                            const Variant& series_index2) const {
  return internal::PassOwnCodes([&] {
    const DataSeries& x = *Find(series_index1);
    const DataSeries& y = *Find(series_index2);
    RequirePairs(x, y);
    // Comes after the lookup and the check for pairs, so an unknown or too short series fails here
    // too. The exact 1 avoids rounding, and holds even for a series of constant values.
    if (IsSameIndex(series_index1, series_index2)) return 1.0;
    return internal::ComputeCorrelation(x.observations_, y.observations_);
  });
}

double DataCollection::CalculateCovariance(const Variant& series_index1,
                                           const Variant& series_index2) const {
  return internal::PassOwnCodes([&] {
    const DataSeries& x = *Find(series_index1);
    const DataSeries& y = *Find(series_index2);
    RequirePairs(x, y);
    // Has no shortcut for equal indexes, as the covariance of a series with itself is its variance
    // and has to be computed.
    return internal::ComputeCovariance(x.observations_, y.observations_);
  });
}

}  // namespace morvane
