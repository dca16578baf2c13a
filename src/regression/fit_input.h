#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fitting/observations.h"
#include "model/model.h"
#include "morvane/array.h"
#include "morvane/data_collection.h"
#include "morvane/variant.h"

namespace morvane::internal {

// The names of a fit's result series.
struct SeriesNames {
  std::vector<std::string> x;  // empty where the variables go by their keys
  std::string y = "Y";
  std::string standard_deviations = "Standard Deviation";
};

// A copy of what the host gave to a fit. The observations have no weights yet.
struct FitInput {
  Observations observations;
  std::vector<double> standard_deviations;  // empty for an unweighted fit
  SeriesNames names;
};

// Each throws the error of the first check that fails. T is double or Variant.
template <typename T>
FitInput ReadFitInput(const Model& model, ArrayView<const T> x, ArrayView<const T> y,
                      std::optional<ArrayView<const T>> standard_deviations);
FitInput ReadFitInput(const Model& model, const DataCollection& data);

}  // namespace morvane::internal
