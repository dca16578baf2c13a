#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "morvane/array.h"
#include "morvane/variant.h"

namespace morvane {

class DataCollection;

namespace internal {
class DataAccess;
struct SeriesStatistics;
}  // namespace internal

enum General : std::int32_t {
  mrvLast = -1,  // the index of the last observation
};

enum SortTypeEnum : std::int32_t {
  mrvSortAscending,
  mrvSortDescending,
};

// How an observation x stands to a given value.
enum LogicalTypeEnum : std::int32_t {
  mrvLogicalLessThan,
  mrvLogicalLessThanOrEqualTo,
  mrvLogicalEqualTo,  // exactly
  mrvLogicalGreaterThan,
  mrvLogicalGreaterThanOrEqualTo,
};

enum TransformTypeEnum : std::int32_t {
  mrvTransformSquare,            // x^2
  mrvTransformSquareRoot,        // sqrt(x)
  mrvTransformNaturalLog,        // ln(x)
  mrvTransformInvert,            // 1 / x
  mrvTransformInvertSquare,      // 1 / x^2
  mrvTransformInvertSquareRoot,  // 1 / sqrt(x)
  mrvTransformInvertNaturalLog,  // 1 / ln(x)
};

enum SearchTypeEnum : std::int32_t {
  mrvMinimum,
  mrvMaximum,
  mrvValue,
};

// A named series of observations, indexed from 0. A DataCollection makes it, and it stays valid for
// as long as someone holds it.
//
// The series of a result table are read-only: every member that would change the observations or
// the regression key throws mrvErrorReadOnly before it looks at its arguments. A member that throws
// leaves the series as it was. Use a series from one thread at a time, also for reading statistics.
class DataSeries {
 public:
  ~DataSeries();
  DataSeries(const DataSeries&) = delete;
  DataSeries& operator=(const DataSeries&) = delete;

  // Its key in the collection.
  std::string Name() const { return name_; }
  bool IsReadOnly() const { return read_only_; }

  // The role of the series in FitCollection, in any letter case: "x" (or "x1", "x2", ... for
  // several variables), "y" or "sd". Any other text gives it none.
  std::string RegressionKey() const { return regression_key_; }
  void SetRegressionKey(const std::string& key);

  // The display pattern of GetObservationFormatted and of formatted exports, such as "0.00" or
  // "yyyy-mm-dd". "General", which a series starts with, and "" mean none.
  std::string NumberDisplayFormat() const { return number_display_format_; }
  void SetNumberDisplayFormat(const std::string& pattern) { number_display_format_ = pattern; }

  // Free text of the host.
  std::string Tag() const { return tag_; }
  void SetTag(const std::string& tag) { tag_ = tag; }

  // Observations. An index outside 0 to NumObservations() - 1 throws mrvErrorObservationIndex.

  std::int32_t NumObservations() const { return static_cast<std::int32_t>(observations_.size()); }
  double GetObservation(std::int32_t observation_index) const;
  void SetObservation(std::int32_t observation_index, double value);
  void AddObservation(double value);

  // With mrvLast, an empty series is no error.
  void RemoveObservation(std::int32_t observation_index = mrvLast);
  void RemoveAllObservations();

  // An observation as text in the user's locale, in the NumberDisplayFormat.
  std::string GetObservationFormatted(std::int32_t observation_index) const;

  // The index of the first minimum, the first maximum, or the first observation that equals
  // `search_value` (-1 when none does). Throws mrvErrorTooFewObservations when the series is empty
  // and mrvErrorInvalidArgument for an unknown search type.
  std::int32_t GetObservationIndex(SearchTypeEnum search_type, double search_value = 0) const;

  // Replaces the observations by, or appends, start_value + j * increment for j from 0 to
  // num_observations - 1. Throws mrvErrorInvalidArgument for a count below 1, and mrvErrorGeneral
  // when a value is not finite.
  void Fill(double start_value, double increment, std::int32_t num_observations,
            bool append_data = false);

  // Statistics of the n observations x, with d = x - mean. They are computed together and kept
  // until the observations change. So when one overflows, or an observation is not finite, each of
  // them throws mrvErrorStatisticMath. The spreads and shape overflow once the fourth powers of the
  // deviations, summed, or n s^4 reach 2^1024 as they are rounded: with two observations n s^4 is
  // 4 sum(d^4), so from a sum of 2^1022.
  //
  // Mean is the exact mean of the observations, rounded once to nearest, while Sum adds them in
  // storage order and rounds at each step, so that Mean need not be Sum / n. The deviations are
  // taken from Mean, which makes them exact where the observations lie within a factor of 2 of it,
  // and the mean of the deviations moves each sum of their powers to the exact mean;
  // MeanAbsoluteDeviation takes the rest of the exact mean off each deviation instead. So
  // observations far from 0 with a small spread keep the digits of their spreads and shape: for up
  // to 100,003 observations of 1e7 to 1e15 in size with a range of 1e-5 to 30,000, each spread is
  // within 1e-9 of itself, and the skewness and kurtosis within 1e-9.
  //
  // Tiny observations lose nothing to underflow but a last rounding. Take whole numbers of at most
  // 2^53 in magnitude times a power of two u, from 2^-1074 up to where the statistics overflow:
  // each spread is the one that the whole numbers give, times u (u^2 for the squared ones) and
  // rounded once, and the shape is exactly theirs. Every observation of at most 2^-1021 in
  // magnitude is such a number times 2^-1074, so any series of them has this property; multiples
  // of a unit that is no power of two, such as 1e-320, have it as multiples of 2^-1074, not of
  // their unit.

  // These throw mrvErrorTooFewObservations when the series is empty.
  double Maximum() const;
  double Minimum() const;
  double Range() const;  // maximum - minimum
  double Sum() const;
  double Mean() const;
  double Median() const;  // for an even n, the mean of the middle two

  // These throw mrvErrorTooFewObservations when n is below 2.
  double MeanAbsoluteDeviation() const;  // sum(|d|) / n
  double SumOfSquaredDeviation() const;  // sum(d^2)
  double MeanSquareDeviation() const;    // sum(d^2) / n
  double RootMeanSquare() const;         // sqrt(sum(d^2) / n): of the deviations, not of x
  double Variance() const;               // s^2 = sum(d^2) / (n - 1)
  double StandardDeviation() const;      // s
  double Skewness() const;               // sum(d^3) / (n s^3), or 0 when s is 0
  double Kurtosis() const;               // sum(d^4) / (n s^4) - 3, or 0 when s is 0

  // Changes to all observations. An unknown enumeration value throws mrvErrorInvalidArgument,
  // though Sort and Transform return before that when they have nothing to do.

  void Sort(SortTypeEnum sort_direction = mrvSortAscending);

  // Removes each observation that stands in the given relation to `value`.
  void Prune(double value, LogicalTypeEnum logical_operator);

  // These throw mrvErrorGeneral when a result is undefined or not finite.
  void Transform(TransformTypeEnum transformation);
  void Translate(double factor);  // x + factor
  void Multiply(double factor);   // x * factor

  // Arrays and files. An import replaces the observations, or appends to them.

  // Reads from index 0 to the upper bound. Throws mrvErrorSubscriptOutOfRange for an array without
  // storage, without index 0, or of more than one dimension. The Alt form also throws
  // mrvErrorExpectedVariantArray, and mrvErrorGeneral for an element that is not a number.
  void ImportFromArray(ArrayView<const double> data_array, bool append_data = false);
  void ImportFromArrayAlt(const Variant& data_array, bool append_data = false);

  // The Alt form returns Empty when there are no observations.
  std::vector<double> ExportToArray() const;
  Variant ExportToArrayAlt() const;

  // Reads one number or date a line and skips every other line; see docs/data-files.md. An empty
  // separator stands for the user's. Throws mrvErrorFileRead, mrvErrorTempFileName or
  // mrvErrorTempFileCreate.
  void ImportFromFile(const std::string& file_path, bool append_data = false,
                      const std::string& decimal_separator = {},
                      const std::string& date_separator = {});

  // Writes one observation a line, after the quoted name if that is asked for. An empty series
  // leaves the file alone. Throws mrvErrorFileWrite.
  void ExportToFile(const std::string& file_path, bool include_name = false,
                    bool save_formatted = false, bool append_data = false) const;

 private:
  friend class DataCollection;
  friend class internal::DataAccess;

  DataSeries(std::string name, std::vector<double> observations);

  void RequireWritable() const;
  void RequireIndex(std::int32_t observation_index) const;
  void Store(std::vector<double> values, bool append);
  void RemoveMarked(const std::vector<bool>& marks);
  const internal::SeriesStatistics& Statistics(std::int32_t fewest_observations) const;

  std::string name_;
  std::vector<double> observations_;
  std::string regression_key_;
  std::string number_display_format_ = "General";
  std::string tag_;
  bool read_only_ = false;
  mutable std::unique_ptr<const internal::SeriesStatistics> statistics_;  // null when stale
};

}  // namespace morvane
