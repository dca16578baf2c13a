/*
 * Minimises the weighted sum of squared residuals by damped steps, of which only improvements are
 * kept. Each step is solved from the sums in accepted_, and the sums at the trial parameters go to
 * tried_; the two trade places when chi-square falls, so accepted_ belongs to parameters_ between
 * calls. The constructor builds the first sums, so steps can follow at once. Covariance gives away
 * the work matrix and therefore comes last.
 */
#include "fitting/marquardt.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "morvane/error.h"
#include "numerics/gauss_jordan.h"
#include "platform/number_text.h"
#include "platform/text_file.h"

namespace morvane::internal {
namespace {

constexpr double kFirstLambda = 0.001;
constexpr double kLambdaAfterSuccess = 0.1;
constexpr double kLambdaAfterFailure = 10;

// However long a run of successes or failures is, lambda stays positive, and neither it nor the
// raised diagonal overflows.
constexpr double kMinLambda = std::numeric_limits<double>::min();
constexpr double kMaxRaisedDiagonal = 1e300;

// The row counts from the start of the data, not of a block, so it indexes x directly. Variables
// are numbered from 1 in the text: column 0 is written as X1.
std::string DescribeFailure(RowFailure failure, Dialect dialect, const Matrix& x) {
  const bool in_value = failure.kind == RowFailure::kEvaluation;
  const auto value_line = [&](std::size_t variable) {
    return FormatGeneral(x(failure.row, variable), CurrentLocale()).append(kLineBreak);
  };

  std::string text =
      in_value ? "Error evaluating the function at " : "Error taking parameter derivatives at ";
  if (dialect == Dialect::kSingleVariable) return text + "X = " + value_line(0);

  text += in_value ? "the following X Values:" : "the following X values:";
  text += kLineBreak;
  for (std::size_t variable = 0; variable < x.columns(); ++variable) {
    text += 'X' + std::to_string(variable + 1) + " = " + value_line(variable);
  }
  return text;
}

}  // namespace

Marquardt::Marquardt(const FitStart& start, const Observations& observations,
                     const ExternalEvents& events, std::vector<double>& parameters,
                     std::string& last_solve_error)
    : start_(start),
      observations_(observations),
      parameters_(parameters),
      last_solve_error_(last_solve_error),
      builder_(start, observations, events),
      accepted_(start.fitted.size()),
      tried_(start.fitted.size()),
      work_(start.fitted.size(), start.fitted.size()),
      vectors_(parameters.size(), 3),
      lambda_(kFirstLambda) {
  // All parameters are copied, held ones too, because a step writes only the fitted positions of
  // the trial.
  std::ranges::copy(parameters_, trial_.begin());
  std::ranges::copy(parameters_, last_trial_.begin());
  // There is no earlier point to fall back on, so a model that cannot be evaluated here ends the
  // solve. Later the same failure costs just the step.
  if (!BuildAt(parameters_, accepted_)) throw Error(NumericFailureError);
  builder_.MendDrownedDerivatives(parameters_, accepted_);
}

void Marquardt::MarquardtStep() {
  SolveDamped(lambda_);
  for (std::size_t rank = 0; rank < step_.size(); ++rank) {
    const std::size_t position = start_.fitted[rank];
    trial_[position] = parameters_[position] + step_[rank];
  }
  // Checked before the model sees the trial, so that a failure in the solve or the additions is
  // not mistaken for a poor step.
  arithmetic_.Check();

  if (TrialImproves()) {
    std::ranges::copy(trial_, parameters_.begin());
    // The sums at the trial become the accepted ones without a copy. The old ones may be
    // overwritten, as every build starts its sums afresh.
    std::swap(accepted_, tried_);
    builder_.MendDrownedDerivatives(parameters_, accepted_);
    lambda_ = std::max(lambda_ * kLambdaAfterSuccess, kMinLambda);
  } else {
    RaiseLambda();
  }
}

// With lambda at 0 the diagonal is not raised, so the inverse is that of the curvature itself. It
// covers the fitted parameters alone and is expanded to all positions when some are held.
Matrix Marquardt::Covariance() && {
  SolveDamped(0);
  arithmetic_.Check();
  if (start_.fitted.size() == parameters_.size()) return std::move(work_);
  return ExpandCovarianceMatrix(work_, start_.fitted, parameters_.size());
}

// Works on copies, since the solve overwrites both arguments and a rejected step needs the same
// sums again with a larger lambda. With lambda 0.001, a diagonal element of 50 becomes 50.05; the
// others stay as they are.
void Marquardt::SolveDamped(double lambda) {
  for (std::size_t j = 0; j < step_.size(); ++j) {
    for (std::size_t i = 0; i < step_.size(); ++i) work_(i, j) = accepted_.curvature(i, j);
    work_(j, j) *= 1 + lambda;
    step_[j] = accepted_.gradient(j);
  }
  if (GaussJordanSolve(work_, step_)) return;
  arithmetic_.Check();
  last_solve_error_ = "Singular matrix encountered in gaussian elimination.";
  throw Error(NumericFailureError);
}

// A tie counts as a failure, and so does a chi-square that is NaN, because the comparison is then
// false. A model that is not repeatable is evaluated again even at known parameters, for it may
// answer differently.
bool Marquardt::TrialImproves() {
  // At the minimum the steps vanish in rounding, and pass after pass tries the same parameters.
  // They cannot do better than they did.
  const bool is_known =
      std::ranges::equal(trial_, parameters_) || std::ranges::equal(trial_, last_trial_);
  if (is_known && builder_.IsRepeatable()) return false;
  std::ranges::copy(trial_, last_trial_.begin());
  return BuildAt(trial_, tried_) && tried_.chi_square() < accepted_.chi_square();
}

// Returns false when the model cannot be evaluated.
bool Marquardt::BuildAt(std::span<const double> parameters, NormalEquations& equations) {
  const std::optional<RowFailure> failure =
      builder_.BuildNormalEquations(parameters, equations, arithmetic_);
  if (!failure) return true;
  last_solve_error_ = DescribeFailure(*failure, start_.model->dialect, observations_.x);
  // Failed derivatives end the solve even at a trial point; a failed value makes the trial a
  // rejected one.
  if (failure->kind == RowFailure::kDerivative) throw Error(NumericFailureError);
  return false;
}

// Leaves lambda alone where the raised diagonal would pass the limit. With a largest curvature of
// 1e290 the cap is 1e10, so a lambda of 1e10 is not raised to 1e11. Values up to 1 are admitted
// whatever the curvature, as they at most double the diagonal.
void Marquardt::RaiseLambda() {
  double largest = 1;
  for (std::size_t j = 0; j < step_.size(); ++j) {
    largest = std::max(largest, accepted_.curvature(j, j));
  }
  const double raised = lambda_ * kLambdaAfterFailure;
  if (raised <= std::max(1.0, kMaxRaisedDiagonal / largest)) lambda_ = raised;
}

}  // namespace morvane::internal
