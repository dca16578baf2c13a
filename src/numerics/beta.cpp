#include "numerics/beta.h"

#include <cmath>

#include "morvane/error.h"
#include "numerics/continued_fraction.h"
#include "numerics/elementary.h"
#include "numerics/gamma.h"

namespace morvane::internal {
namespace {

// Abramowitz and Stegun 26.5.8. It converges quickly for x below (a + 1)/(a + b + 2).
double BetaContinuedFraction(double a, double b, double x) {
  auto fraction = ContinuedFraction::OfReciprocal(1);
  fraction.Append(-(a + b) * x / (a + 1), 1);
  for (int m = 1; m <= kDistributionMaxTerms; ++m) {
    const double middle = a + 2 * m;
    fraction.Append(m * (b - m) * x / ((middle - 1) * middle), 1);
    const double change = fraction.Append(-(a + m) * (a + b + m) * x / (middle * (middle + 1)), 1);
    if (change < kDistributionTolerance) return fraction.value();
  }
  throw Error(NumericFailureError);
}

// -log B(a, b)
double LogScale(double a, double b) { return GammaLn(a + b) - GammaLn(a) - GammaLn(b); }

// `log_scale` gives LogScale(a, b), which the ends of the range do not need.
template <typename GetLogScale>
double Incomplete(double a, double b, double x, GetLogScale log_scale) {
  if (!(x >= 0 && x <= 1)) throw Error(NumericFailureError);
  const double prefactor = x == 0 || x == 1 ? 0 : Exp(log_scale() + a * Log(x) + b * Log(1 - x));
  if (x < (a + 1) / (a + b + 2)) return prefactor * BetaContinuedFraction(a, b, x) / a;
  return 1 - prefactor * BetaContinuedFraction(b, a, 1 - x) / b;
}

// Where the incomplete beta function equals the upper tail of F.
double BetaArgument(double f, double dof_numerator, double dof_denominator) {
  return dof_denominator / (dof_denominator + dof_numerator * f);
}

// Where the rising function `excess` comes within `tolerance` of 0, or else the last midpoint.
template <typename Excess>
double Bisect(Excess excess, double lower, double upper, double tolerance) {
  constexpr int kMaxSteps = 100;
  double middle = 0;
  for (int step = 0; step < kMaxSteps; ++step) {
    middle = (lower + upper) / 2;
    const double value = excess(middle);
    if (std::abs(value) < tolerance) break;
    (value >= 0 ? upper : lower) = middle;
  }
  return middle;
}

double FindStudentT(double tail, double freedom) {
  constexpr double kUsualLowest = 0.25;
  constexpr double kUsualHighest = 320;
  // Inside the usual interval the search ends within this part of `tail`, which moves t by that
  // part of the tail over the density: less than 6e-8 of t.
  constexpr double kTailTolerance = 1e-8;
  // Certainty leaves no tail to measure against: the search then ends where the tail beyond t is
  // below this.
  constexpr double kCertaintyTolerance = 1e-7;

  // The tail beyond t less `tail`, which is rising in t and keeps the digits of a small tail.
  const FDistribution squared_t(1, freedom);
  const auto excess = [&](double t) { return tail - squared_t.UpperTail(t * t) / 2; };

  // Outside the usual interval the search has no tolerance: far out in the tail, one on the tail
  // would leave few digits of t.
  if (excess(kUsualLowest) > 0) return Bisect(excess, 0, kUsualLowest, 0);
  double highest = kUsualHighest;
  while (tail > 0 && excess(highest) < 0) highest *= 2;
  if (highest > kUsualHighest) return Bisect(excess, highest / 2, highest, 0);
  const double tolerance = tail > 0 ? kTailTolerance * tail : kCertaintyTolerance;
  return Bisect(excess, kUsualLowest, kUsualHighest, tolerance);
}

}  // namespace

double Beta(double z, double w) { return Exp(GammaLn(z) + GammaLn(w) - GammaLn(z + w)); }

double BetaIncomplete(double a, double b, double x) {
  return Incomplete(a, b, x, [=] { return LogScale(a, b); });
}

double UpperTailOfF(double f, double dof_numerator, double dof_denominator) {
  return BetaIncomplete(dof_denominator / 2, dof_numerator / 2,
                        BetaArgument(f, dof_numerator, dof_denominator));
}

FDistribution::FDistribution(double dof_numerator, double dof_denominator)
    : dof_numerator_(dof_numerator),
      dof_denominator_(dof_denominator),
      log_scale_(LogScale(dof_denominator / 2, dof_numerator / 2)) {}

double FDistribution::UpperTail(double f) const {
  return Incomplete(dof_denominator_ / 2, dof_numerator_ / 2,
                    BetaArgument(f, dof_numerator_, dof_denominator_),
                    [this] { return log_scale_; });
}

double InverseStudentT(double tail, std::int32_t degrees_of_freedom) {
  constexpr double kFourDecimals = 10000;
  if (degrees_of_freedom <= 0) throw Error(InvalidArgumentError);
  const double t = FindStudentT(tail, degrees_of_freedom);
  return std::floor(t * kFourDecimals + 0.5) / kFourDecimals;
}

}  // namespace morvane::internal
