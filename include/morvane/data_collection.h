#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "morvane/array.h"
#include "morvane/data_series.h"
#include "morvane/variant.h"

namespace morvane {

enum DelimiterTypeEnum : std::int32_t {
  mrvDelimiterComma,
  mrvDelimiterTab,
  mrvDelimiterSpace,
  mrvDelimiterSemicolon,
};

// An ordered set of series, whose names differ by more than letter case.
//
//   morvane::DataCollection data;
//   data.ImportNamedSeriesFromFile("decay.csv");
//   data.Item("time")->SetRegressionKey("x");
//   for (const auto& series : data) std::cout << series->Name() << ' ' << series->Mean() << '\n';
//
// A series index is a position, counted from 1, or a name in any letter case. Text is always a
// name, also when it spells a number.
//
// The result tables of a fit are a read-only collection: every member that would change it throws
// mrvErrorReadOnly before it looks at its arguments.
class DataCollection {
 public:
  using const_iterator = std::vector<std::shared_ptr<DataSeries>>::const_iterator;

  DataCollection() = default;

  // Moving leaves `other` empty. Both throw mrvErrorReadOnly when either collection is read-only.
  DataCollection(DataCollection&& other);
  DataCollection& operator=(DataCollection&& other);

  bool IsReadOnly() const { return read_only_; }
  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }

  // Throws mrvErrorInvalidKey.
  std::shared_ptr<DataSeries> Item(const Variant& series_index) const;

  // The series in order. Adding or removing one invalidates the iterators.
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

  // Appends an empty series with room for `pre_allocation` observations. Throws
  // mrvErrorDuplicateName.
  std::shared_ptr<DataSeries> AddSeries(const std::string& name, std::int32_t pre_allocation = 0);

  // Removes a series, or the last one. Throws mrvErrorGeneral when there is no such series.
  void RemoveSeries(const Variant& series_index);
  void RemoveSeries();
  void RemoveAllSeries();

  // The lengths of the longest and the shortest series, or 0 when there is none.
  std::int32_t NumObservationsMax() const;
  std::int32_t NumObservationsMin() const;

  void ClearRegressionKeys();

  // Sets the NumberDisplayFormat of every series, in a read-only collection too.
  void SetNumberDisplayFormats(const std::string& format_string);

  // Sort and prune every series by its own values, so that rows no longer line up. They throw
  // mrvErrorInvalidArgument for an unknown enumeration value.
  void Sort(SortTypeEnum sort_direction = mrvSortAscending);
  void Prune(double value, LogicalTypeEnum logical_operator);

  // Sort and prune whole rows by the values of one series. Rows with equal values may change their
  // order. They also throw mrvErrorObservationCountMismatch when the series differ in length, and
  // mrvErrorGeneral for a bad index; PruneOnSeries reports a bad position as
  // mrvErrorArraySizeExceeded.
  void SortOnSeries(const Variant& series_index, SortTypeEnum sort_direction = mrvSortAscending);
  void PruneOnSeries(const Variant& series_index, double value, LogicalTypeEnum logical_operator);

  // With dx and dy the deviations of two series from their exact means, taken as DataSeries takes
  // them, so that series far from 0 with a small spread keep their digits. Both throw
  // mrvErrorObservationCountMismatch, mrvErrorTooFewObservations for fewer than two rows, and
  // mrvErrorGeneral for a bad index, an overflow or an observation that is not finite.

  // Pearson's sum(dx dy) / sqrt(sum(dx^2) sum(dy^2)), or 0 when a series is constant. The same
  // index given twice yields 1.
  double CalculateCorrelation(const Variant& series_index1, const Variant& series_index2) const;

  // sum(dx dy) / (n - 1).
  double CalculateCovariance(const Variant& series_index1, const Variant& series_index2) const;

  // Imports append one new series a column, and drop any earlier series of the same name. Two
  // columns of one name throw mrvErrorDuplicateName, an array that does not start at index 0 or
  // lacks an element throws mrvErrorSubscriptOutOfRange, and the Alt forms throw
  // mrvErrorExpectedVariantArray. The faults of one column, its name first, come before those of
  // the next. An import that throws leaves the collection as it was.

  // `data_array` is indexed (observation, series). In the Alt form an element that is not a number
  // throws mrvErrorGeneral.
  void ImportSeriesFromArray(ArrayView<const double> data_array,
                             ArrayView<const std::string> name_array);
  void ImportSeriesFromArrayAlt(const Variant& data_array, const Variant& name_array);

  // Read a delimited text file; see docs/data-files.md. A line is skipped unless it has a number or
  // a date for each series. An empty separator stands for the user's. With a `missing_qualifier`,
  // double quotes are ignored and a field that equals it is no number. They throw
  // mrvErrorInvalidArgument for an unknown delimiter, mrvErrorTypeMismatch for a qualifier that is
  // an array or an error value, mrvErrorFileRead, mrvErrorTempFileName or mrvErrorTempFileCreate.
  void ImportSeriesFromFile(const std::string& file_path, ArrayView<const std::string> name_array,
                            DelimiterTypeEnum delimiter = mrvDelimiterComma,
                            const std::string& decimal_separator = {},
                            const std::string& date_separator = {},
                            const Variant& missing_qualifier = {});
  void ImportSeriesFromFileAlt(const std::string& file_path, const Variant& name_array,
                               DelimiterTypeEnum delimiter = mrvDelimiterComma,
                               const std::string& decimal_separator = {},
                               const std::string& date_separator = {},
                               const Variant& missing_qualifier = {});

  // The same, with the names in the first line that is not empty.
  void ImportNamedSeriesFromFile(const std::string& file_path,
                                 DelimiterTypeEnum delimiter = mrvDelimiterComma,
                                 const std::string& decimal_separator = {},
                                 const std::string& date_separator = {},
                                 const Variant& missing_qualifier = {});

  // Exports throw mrvErrorObservationCountMismatch when the series differ in length.

  // Indexed (observation, series). Without observations, the array has no storage and the Variant
  // is Empty.
  Array<double> ExportSeriesToArray() const;
  Variant ExportSeriesToArrayAlt() const;

  // Writes one column a series; see docs/data-files.md. Throws mrvErrorFileWrite.
  void ExportSeriesToFile(const std::string& file_path, bool include_names = false,
                          bool save_formatted = false, bool append_data = false) const;

 private:
  friend class internal::DataAccess;

  const std::shared_ptr<DataSeries>& Find(const Variant& series_index) const;
  void RequireWritable() const;
  void RequireEqualLengths() const;
  void AddOrReplaceSeries(std::vector<std::shared_ptr<DataSeries>> imported);

  std::vector<std::shared_ptr<DataSeries>> items_;
  bool read_only_ = false;
};

}  // namespace morvane
