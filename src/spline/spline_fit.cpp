#include "spline/spline_fit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "fitting/outcome_texts.h"
#include "morvane/error.h"
#include "numerics/column_arithmetic.h"
#include "platform/checked_arithmetic.h"
#include "platform/traps.h"

namespace morvane::internal {

void SplineFit::Run(const std::function<void()>& check_input,
                    const std::function<SplineInput()>& read_input) {
  const CheckedArithmetic arithmetic;
  try {
    check_input();
  } catch (const Error& refusal) {
    Begin();
    last_error_ = refusal.what();
    throw;
  }
  Begin();
  try {
    WrapFailures([&] { Solve(read_input()); });
  } catch (const Error& failure) {
    last_error_ = failure.what();
    throw;
  }
}

void SplineFit::ResetSolution() {
  solution_.reset();
  tables_.Clear();
}

NaturalSpline SplineFit::Spline() const {
  const Solution& solved = solution();
  if (solved.knots) return {solved.knots->x, solved.knots->y, solved.second_derivatives};
  return {ObservedX(), ObservedY(), solved.second_derivatives};
}

const SplineFit::Solution& SplineFit::solution() const {
  if (!solution_) throw Error(mrvErrorNotSolved);
  return *solution_;
}

void SplineFit::Begin() {
  last_error_.clear();
  ResetSolution();
  log_.emplace().started = std::chrono::system_clock::now();
}

void SplineFit::Solve(SplineInput input) {
  // Such data never make a spline. Too few distinct x values are still the reason that comes first,
  // as they are for finite data.
  if (!AllFinite(input.x) || !AllFinite(input.y)) {
    const std::size_t knots = CountKnots(input.x);
    log_->averaged_duplicates = knots < input.x.size();
    return GiveUp(knots < kFewestKnots ? kNotEnoughData : kSolutionFailed);
  }

  // The spline passes through its knots, so the predictions need no evaluation.
  std::vector<double> predicted = input.y;
  Solution solved;
  if (!AscendsStrictly(input.x)) solved.knots = AverageDuplicates(input.x, input.y, predicted);
  const std::span<const double> knot_x = solved.knots ? solved.knots->x : input.x;
  const std::span<const double> knot_y = solved.knots ? solved.knots->y : input.y;
  log_->averaged_duplicates = knot_x.size() < input.x.size();
  if (knot_x.size() < kFewestKnots) return GiveUp(kNotEnoughData);

  // Fresh memory costs as much as the solve, which therefore borrows that of the residuals.
  std::vector<double> residuals(input.x.size());
  solved.second_derivatives.resize(knot_x.size());
  if (!CalculateSecondDerivatives(knot_x, knot_y, solved.second_derivatives, residuals)) {
    return GiveUp(kSolutionFailed);
  }
  log_->outcome = kSolutionComplete;

  // At a knot only the square of a width can overflow, which the host reads as "General Error:
  // Overflow".
  if (!CanEvaluateAtKnots({knot_x, knot_y, solved.second_derivatives})) {
    throw Error(OverflowError);
  }
  const CheckedArithmetic arithmetic;
  std::ranges::transform(input.y, predicted, residuals.begin(), std::minus());
  arithmetic.Check();

  tables_.Add(input.x_name, "X", std::move(input.x));
  tables_.Add(input.y_name, "Y", std::move(input.y));
  tables_.Add("Predicted Y", "", std::move(predicted));
  tables_.Add("Residuals", "", std::move(residuals));
  solved.observed_x = tables()->Item(1);
  solved.observed_y = tables()->Item(2);
  solution_ = std::move(solved);
}

void SplineFit::GiveUp(std::string_view reason) {
  log_->outcome = reason;
  last_error_ = reason;
}

}  // namespace morvane::internal
