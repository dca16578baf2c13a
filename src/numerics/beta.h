#pragma once

#include <cstdint>

// The beta function and its relatives. Arithmetic faults stay in the caller's CheckedArithmetic.
namespace morvane::internal {

// B(z, w) from GammaLn, and a fault where that is one. The relative error is below 1e-10 for
// arguments up to 100.
double Beta(double z, double w);

// The regularised incomplete beta function I_x(a, b), from a continued fraction, with an error
// below 1e-7 for a and b up to 300. Throws NumericFailureError unless 0 <= x <= 1, and when 100
// terms are not enough.
double BetaIncomplete(double a, double b, double x);

// The probability that Fisher's F exceeds `f`. Throws as BetaIncomplete does, so for a negative
// `f`.
double UpperTailOfF(double f, double dof_numerator, double dof_denominator);

// UpperTailOfF for many values at the same positive degrees of freedom.
class FDistribution {
 public:
  FDistribution(double dof_numerator, double dof_denominator);

  double UpperTail(double f) const;

 private:
  double dof_numerator_;
  double dof_denominator_;
  double log_scale_;
};

// The t >= 0 beyond which Student's distribution leaves the upper `tail`, which is at most 1/2. It
// is found by bisection, between 0.25 and 320 to 1e-8 of `tail`, and rounded to four decimals.
// Outside that interval the bisection runs its 100 steps, doubling the upper end first as far as a
// small tail needs. A tail of 0 gives the first midpoint of the search beyond which the tail is
// below 1e-7, or else 320. Throws InvalidArgumentError without a degree of freedom.
double InverseStudentT(double tail, std::int32_t degrees_of_freedom);

}  // namespace morvane::internal
