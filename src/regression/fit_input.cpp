/*
 * Copies the host's observations into a FitInput, either from arrays or from a data collection.
 * The array path checks the shape and the counts before it reads any element, because the readers
 * and the search for the first bad element index by those sizes. The collection path first locates
 * its series and then appends them one by one, y ahead of x, as the number of observations is
 * taken from y. Weights are not set on either path.
 */
#include "regression/fit_input.h"

#include <utility>

#include "data/array_input.h"
#include "data/regression_series.h"
#include "data/result_tables.h"

namespace morvane::internal {
namespace {

// Gathers the variables column after column: 3 observations of 2 variables give the three values
// of the first variable, then the three of the second. Without rows no column is read and the
// matrix is 0 by num_variables.
template <typename T>
Matrix ReadVariables(const Model& model, ArrayView<const T> x) {
  const std::size_t rows = CountOf(x);
  if (model.dialect == Dialect::kSingleVariable) return Matrix(rows, 1, ReadVector(x));

  std::vector<double> elements;
  for (std::size_t variable = 0; rows > 0 && variable < model.num_variables; ++variable) {
    const std::vector<double> column = ReadColumn(x, variable);
    // Has an effect on the first pass only, when it makes room for the whole matrix.
    elements.reserve(rows * model.num_variables);
    elements.insert(elements.end(), column.begin(), column.end());
  }
  return Matrix(rows, model.num_variables, std::move(elements));
}

// Of several bad elements the host is told about that of the first observation.
template <typename T>
void ThrowFirstBadElement(const Model& model, ArrayView<const T> x, ArrayView<const T> y,
                          std::optional<ArrayView<const T>> standard_deviations) {
  for (std::int64_t row = 0; row <= y.bounds(0).upper; ++row) {
    for (std::int64_t column = 0; std::cmp_less(column, model.num_variables); ++column) {
      // The result is dropped; the conversion is run only for the error it throws.
      ToDouble(model.dialect == Dialect::kSingleVariable ? x(row) : x(row, column));
    }
    ToDouble(y(row));
    if (standard_deviations) ToDouble((*standard_deviations)(row));
  }
}

void Append(const DataSeries& series, std::vector<double>& values) {
  const std::span<const double> observations = ObservationsOf(series);
  values.insert(values.end(), observations.begin(), observations.end());
}

}  // namespace

template <typename T>
FitInput ReadFitInput(const Model& model, ArrayView<const T> x, ArrayView<const T> y,
                      std::optional<ArrayView<const T>> standard_deviations) {
  // The rank is tested first, so that a second dimension is asked for only where there is one.
  // Surplus columns are ignored: a model of 2 variables takes a table of 5 columns and reads the
  // first two.
  if (model.dialect == Dialect::kMultiVariable &&
      (x.rank() < 2 || CountOf(x, 1) < model.num_variables)) {
    throw Error(mrvErrorInvalidArrayDimensions);
  }
  // For an unweighted fit y stands in for the standard deviations, which then agree with y by
  // themselves.
  CheckObservationCounts({x, y, standard_deviations.value_or(y)});

  FitInput input;
  try {
    input.observations.x = ReadVariables(model, x);
    input.observations.y = ReadVector(y);
    if (standard_deviations) input.standard_deviations = ReadVector(*standard_deviations);
  } catch (const Error&) {
    // The reads above go column by column and would report a bad x(5, 0) before a bad x(2, 1);
    // this pass goes row by row and reports row 2. If it finds nothing, the first error is thrown
    // on.
    ThrowFirstBadElement(model, x, y, standard_deviations);
    throw;
  }
  return input;
}

template FitInput ReadFitInput(const Model&, ArrayView<const double>, ArrayView<const double>,
                               std::optional<ArrayView<const double>>);
template FitInput ReadFitInput(const Model&, ArrayView<const Variant>, ArrayView<const Variant>,
                               std::optional<ArrayView<const Variant>>);

FitInput ReadFitInput(const Model& model, const DataCollection& data) {
  const RegressionSeries series = LocateRegressionSeries(
      data,
      model.dialect == Dialect::kMultiVariable ? std::optional(model.num_variables) : std::nullopt);

  FitInput input;
  Append(*series.y, input.observations.y);
  input.names.y = series.y->Name();

  std::vector<double> x;
  x.reserve(input.observations.size() * series.x.size());
  for (const auto& variable : series.x) {
    Append(*variable, x);
    input.names.x.push_back(variable->Name());
  }
  // Only y is filled in so far, so size() is the number of y values, and each x series has to
  // supply as many.
  input.observations.x = Matrix(input.observations.size(), series.x.size(), std::move(x));

  if (series.standard_deviations) {
    Append(*series.standard_deviations, input.standard_deviations);
    input.names.standard_deviations = series.standard_deviations->Name();
  }
  return input;
}

}  // namespace morvane::internal
