#pragma once

#include <span>
#include <string>
#include <vector>

#include "fitting/fit_start.h"
#include "fitting/normal_equations.h"
#include "fitting/observations.h"
#include "platform/checked_arithmetic.h"

namespace morvane::internal {

// The Levenberg-Marquardt method (D. W. Marquardt, 1963): each step solves the normal equations
// with their diagonal raised by the factor 1 + lambda. Lambda falls tenfold after a step that
// lowers the merit function and rises tenfold after one that does not, which is then dropped.
//
// Every member throws an Error when the solve cannot go on. What went wrong, where there are words
// for it, is stored in `last_solve_error`; so is a failed evaluation that only cost a step.
class Marquardt {
 public:
  // `parameters` holds the starting values, and from then on the best so far. The arguments must
  // outlive the object, which is a CheckedArithmetic scope and so belongs on the stack.
  Marquardt(const FitStart& start, const Observations& observations, const ExternalEvents& events,
            std::vector<double>& parameters, std::string& last_solve_error);

  void MarquardtStep();

  // The merit function of the best parameters so far.
  double chi_square() const { return accepted_.chi_square(); }

  // The inverse of the curvature there, over all parameters.
  Matrix Covariance() &&;

 private:
  // Leaves the step in `step_` and the inverse in `work_`.
  void SolveDamped(double lambda);
  bool TrialImproves();
  bool BuildAt(std::span<const double> parameters, NormalEquations& equations);
  void RaiseLambda();

  CheckedArithmetic arithmetic_;
  const FitStart& start_;
  const Observations& observations_;
  std::vector<double>& parameters_;
  std::string& last_solve_error_;

  NormalEquationsBuilder builder_;
  NormalEquations accepted_;
  NormalEquations tried_;
  Matrix work_;

  // One allocation for three vectors: allocations are a sixth of the time of a small fit.
  Matrix vectors_;
  const std::span<double> step_ = vectors_.Column(0).first(start_.fitted.size());
  const std::span<double> trial_ = vectors_.Column(1);
  const std::span<double> last_trial_ = vectors_.Column(2);

  double lambda_;
};

}  // namespace morvane::internal
