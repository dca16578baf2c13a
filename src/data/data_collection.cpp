/*
 * Keeps an ordered list of shared series and finds them by name or one-based position. Lookups
 * meet in FindSeries, whose zero-based result indexes items_ directly because it throws when
 * nothing matches. Methods that change the list first call RequireWritable, which throws while
 * read_only_ is set.
 */
#include "morvane/data_collection.h"

#include <algorithm>
#include <utility>

#include "data/data_access.h"
#include "data/item_index.h"
#include "platform/traps.h"

namespace morvane {
namespace {

std::size_t FindSeries(const internal::SeriesList& items, const Variant& series_index) {
  return internal::FindItem(items, series_index, internal::EmptyName::kIsKey);
}

std::int32_t LengthOf(const std::shared_ptr<DataSeries>& series) {
  return series->NumObservations();
}

}  // namespace

// Goes through the assignment so that a read-only source is refused here too; moving can therefore
// throw.
DataCollection::DataCollection(DataCollection&& other) { *this = std::move(other); }

DataCollection& DataCollection::operator=(DataCollection&& other) {
  RequireWritable();
  other.RequireWritable();
  // Both checks have passed by now, so a refusal leaves both collections as they were. The
  // exchange empties the source, and a self-move keeps its items.
  items_ = std::exchange(other.items_, {});
  return *this;
}

std::shared_ptr<DataSeries> DataCollection::Item(const Variant& series_index) const {
  // An unknown name and a position out of range both reach the caller as mrvErrorInvalidKey.
  return internal::ReportFailuresAs(mrvErrorInvalidKey, [&] { return Find(series_index); });
}

std::shared_ptr<DataSeries> DataCollection::AddSeries(const std::string& name,
                                                      std::int32_t pre_allocation) {
  RequireWritable();
  return internal::PassOwnCodes([&] {
    auto series = internal::DataAccess::NewSeries(name, {});
    // A negative size would turn into a huge unsigned one. Reserving adds no observations, so the
    // series still starts empty.
    if (pre_allocation > 0) series->observations_.reserve(pre_allocation);
    internal::DataAccess::Append(*this, series);
    return series;
  });
}

void DataCollection::RemoveSeries(const Variant& series_index) {
  RequireWritable();
  internal::WrapFailures([&] {
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(FindSeries(items_, series_index)));
  });
}

// Positions count from one, so the count is also the index of the last series: with three series,
// index 3 erases items_[2].
void DataCollection::RemoveSeries() { RemoveSeries(Count()); }

void DataCollection::RemoveAllSeries() {
  RequireWritable();
  items_.clear();
}

std::int32_t DataCollection::NumObservationsMax() const {
  // An empty list has no element to dereference, so its length is given as 0.
  return items_.empty() ? 0 : LengthOf(*std::ranges::max_element(items_, {}, LengthOf));
}

std::int32_t DataCollection::NumObservationsMin() const {
  return items_.empty() ? 0 : LengthOf(*std::ranges::min_element(items_, {}, LengthOf));
}

void DataCollection::ClearRegressionKeys() {
  RequireWritable();
  for (const auto& series : items_) series->SetRegressionKey("");
}

void DataCollection::SetNumberDisplayFormats(const std::string& format_string) {
  internal::WrapFailures([&] {
    for (const auto& series : items_) series->SetNumberDisplayFormat(format_string);
  });
}

const std::shared_ptr<DataSeries>& DataCollection::Find(const Variant& series_index) const {
  return items_[FindSeries(items_, series_index)];
}

void DataCollection::RequireWritable() const {
  if (read_only_) throw Error(mrvErrorReadOnly);
}

void DataCollection::RequireEqualLengths() const {
  // The longest and the shortest agree only if all lengths do. An empty collection passes, as 0
  // equals 0.
  if (NumObservationsMax() != NumObservationsMin()) throw Error(mrvErrorObservationCountMismatch);
}

}  // namespace morvane
