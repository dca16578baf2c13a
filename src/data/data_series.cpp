/*
 * Stores the observations of one series and guards changes to them. Writers check read_only_
 * first, then the index or count, and only then touch the vector. Whoever changes observations_
 * must also reset statistics_, which caches figures derived from them. Bulk replacements and
 * additions go through Store, which does both the count check and the reset.
 */
#include "morvane/data_series.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "data/statistics.h"
#include "platform/checked_arithmetic.h"
#include "platform/display_pattern.h"
#include "platform/traps.h"

namespace morvane {
namespace {

// A host counts observations in 32 bits.
void RequireCountable(std::size_t count) {
  // Up to 2147483647 observations pass; one more throws OverflowError.
  if (count > std::size_t{std::numeric_limits<std::int32_t>::max()}) throw Error(OverflowError);
}

}  // namespace

DataSeries::DataSeries(std::string name, std::vector<double> observations)
    : name_(std::move(name)), observations_(std::move(observations)) {
  RequireCountable(observations_.size());
}

// Defined here, where data/statistics.h is included, so that the type behind statistics_ is
// complete when it is destroyed.
DataSeries::~DataSeries() = default;

void DataSeries::SetRegressionKey(const std::string& key) {
  RequireWritable();
  regression_key_ = key;
}

double DataSeries::GetObservation(std::int32_t observation_index) const {
  RequireIndex(observation_index);
  return observations_[observation_index];
}

void DataSeries::SetObservation(std::int32_t observation_index, double value) {
  RequireWritable();
  RequireIndex(observation_index);
  observations_[observation_index] = value;
  // The cached figures describe the old value; the next request computes them anew.
  statistics_.reset();
}

void DataSeries::AddObservation(double value) {
  RequireWritable();
  internal::WrapFailures([&] {
    // Checked before the push, so a full series is left unchanged.
    RequireCountable(observations_.size() + 1);
    observations_.push_back(value);
  });
  statistics_.reset();
}

void DataSeries::RemoveObservation(std::int32_t observation_index) {
  RequireWritable();
  // On an empty series mrvLast does nothing, whereas a plain index throws below. With five
  // observations it becomes index 4.
  if (observation_index == mrvLast) {
    if (observations_.empty()) return;
    observation_index = NumObservations() - 1;
  }
  RequireIndex(observation_index);
  // Later observations move down by one, so indexes the caller holds beyond this one shift.
  observations_.erase(observations_.begin() + observation_index);
  statistics_.reset();
}

void DataSeries::RemoveAllObservations() {
  RequireWritable();
  Store({}, /*append=*/false);
}

std::string DataSeries::GetObservationFormatted(std::int32_t observation_index) const {
  const internal::CheckedArithmetic arithmetic;
  return internal::FormatWithPattern(GetObservation(observation_index), number_display_format_,
                                     internal::CurrentLocale());
}

// Returns a zero-based index, the first one among equals: the minimum of 3, 1, 1 is at 1. Only
// mrvValue uses search_value, which must match exactly; if nothing does, the result is -1.
std::int32_t DataSeries::GetObservationIndex(SearchTypeEnum search_type,
                                             double search_value) const {
  if (observations_.empty()) throw Error(mrvErrorTooFewObservations);
  const internal::CheckedArithmetic arithmetic;
  const auto index_of = [&](auto found) {
    return found == observations_.end() ? -1
                                        : static_cast<std::int32_t>(found - observations_.begin());
  };
  switch (search_type) {
    case mrvMinimum:
      return index_of(std::ranges::min_element(observations_));
    case mrvMaximum:
      return index_of(std::ranges::max_element(observations_));
    case mrvValue:
      return index_of(std::ranges::find(observations_, search_value));
  }
  // Reached only by a search type outside the cases above.
  throw Error(mrvErrorInvalidArgument);
}

void DataSeries::Fill(double start_value, double increment, std::int32_t num_observations,
                      bool append_data) {
  RequireWritable();
  if (num_observations <= 0) throw Error(mrvErrorInvalidArgument);
  internal::WrapFailures([&] {
    const internal::CheckedArithmetic arithmetic;
    // Each value is computed from its index instead of from its predecessor, so rounding errors do
    // not pile up. A start of 10 and an increment of 0.5 give 10, 10.5, 11.
    const auto value_at = [&](std::int32_t j) { return j * increment + start_value; };
    // The values run one way, so the last one fails if any does.
    arithmetic.Check(value_at(num_observations - 1));
    // Built apart from observations_, so a failure on the way leaves the series as it was.
    std::vector<double> values(num_observations);
    for (std::int32_t j = 0; j < num_observations; ++j) values[j] = value_at(j);
    Store(std::move(values), append_data);
  });
}

void DataSeries::RequireWritable() const {
  if (read_only_) throw Error(mrvErrorReadOnly);
}

void DataSeries::RequireIndex(std::int32_t observation_index) const {
  // Valid indexes run from 0 to the count less one, so an empty series has none.
  if (observation_index < 0 || observation_index >= NumObservations()) {
    throw Error(mrvErrorObservationIndex);
  }
}

void DataSeries::Store(std::vector<double> values, bool append) {
  // The final size counts, so an append adds the present observations. This comes before any
  // change.
  RequireCountable(values.size() + (append ? observations_.size() : 0));
  if (append) {
    observations_.insert(observations_.end(), values.begin(), values.end());
  } else {
    observations_ = std::move(values);
  }
  statistics_.reset();
}

// Expects one mark for each observation. The kept ones close up in their old order: 4, 7, 9 with
// the second marked becomes 4, 9. Writing in place works because kept never passes i.
void DataSeries::RemoveMarked(const std::vector<bool>& marks) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    if (!marks[i]) observations_[kept++] = observations_[i];
  }
  observations_.resize(kept);
  statistics_.reset();
}

}  // namespace morvane
