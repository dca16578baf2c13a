#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/result_tables.h"
#include "spline/knots.h"
#include "spline/natural_spline.h"

namespace morvane::internal {

// Observations in the host's order, and the names of their result series.
struct SplineInput {
  std::vector<double> x;
  std::vector<double> y;
  std::string x_name = "X";
  std::string y_name = "Y";
};

// What the log says about a fit. The text is made only when the host asks for it.
struct SplineLog {
  std::chrono::system_clock::time_point started;
  bool averaged_duplicates = false;
  std::string_view outcome;  // empty when the fit ended before the solve did
};

// The last fit of a CubicSpline.
class SplineFit {
 public:
  // Replaces the fit. `check_input` runs while the old result tables still stand, since they may be
  // the input, and its errors pass unchanged. Any later failure throws mrvErrorGeneral.
  void Run(const std::function<void()>& check_input,
           const std::function<SplineInput()>& read_input);

  // Keeps the log and the last error.
  void ResetSolution();

  bool is_solved() const { return solution_.has_value(); }
  const std::string& last_error() const { return last_error_; }
  const std::optional<SplineLog>& log() const { return log_; }
  const std::shared_ptr<DataCollection>& tables() const { return tables_.collection(); }

  // These throw mrvErrorNotSolved. The views last until the solution is reset.
  NaturalSpline Spline() const;
  std::span<const double> ObservedX() const { return ObservationsOf(*solution().observed_x); }
  std::span<const double> ObservedY() const { return ObservationsOf(*solution().observed_y); }

 private:
  struct Solution {
    // Series of the result tables, which the host cannot change.
    std::shared_ptr<const DataSeries> observed_x;
    std::shared_ptr<const DataSeries> observed_y;

    // Absent when the observations serve as the knots, which saves two copies.
    std::optional<Knots> knots;
    std::vector<double> second_derivatives;
  };

  const Solution& solution() const;
  void Begin();
  void Solve(SplineInput input);
  void GiveUp(std::string_view reason);

  std::optional<Solution> solution_;
  ResultTables tables_;
  std::optional<SplineLog> log_;
  std::string last_error_;
};

}  // namespace morvane::internal
