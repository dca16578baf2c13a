/*
 * Assigns the series of a collection to their roles in a regression by looking up their keys, then
 * makes sure that their lengths agree with that of y.
 */
#include "data/regression_series.h"

#include <string>
#include <unordered_map>

#include "platform/text.h"

namespace morvane::internal {

RegressionSeries LocateRegressionSeries(const DataCollection& data,
                                        std::optional<std::size_t> numbered_variables) {
  // Of several series with one key, the first plays the role.
  std::unordered_map<std::string, std::shared_ptr<const DataSeries>> by_key;
  // Keys are lowered here because the lookups below use lower case, so "X1" and "x1" name the same
  // role.
  for (const auto& series : data) by_key.try_emplace(ToLowerAscii(series->RegressionKey()), series);

  RegressionSeries found;
  if (numbered_variables) {
    for (std::size_t variable = 0; variable < *numbered_variables; ++variable) {
      const std::string number = std::to_string(variable + 1);
      // Looking up an absent key yields a null pointer, which the next line tests. For two
      // variables the keys are x1 and x2.
      found.x.push_back(by_key["x" + number]);
      if (!found.x.back()) throw Error(mrvErrorMissingSeriesXn, " X" + number);
    }
  } else {
    found.x.push_back(by_key["x"]);
    if (!found.x.back()) throw Error(mrvErrorMissingSeriesX);
  }
  found.y = by_key["y"];
  if (!found.y) throw Error(mrvErrorMissingSeriesY);
  // Stays null when no series has this key, and the length check then skips it.
  found.standard_deviations = by_key["sd"];

  const auto require_length_of_y = [&](const DataSeries& series) {
    if (series.NumObservations() != found.y->NumObservations()) {
      throw Error(mrvErrorObservationCountMismatch);
    }
  };
  for (const auto& x : found.x) require_length_of_y(*x);
  if (found.standard_deviations) require_length_of_y(*found.standard_deviations);
  return found;
}

}  // namespace morvane::internal
