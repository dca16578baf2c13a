#pragma once

#include <cmath>

namespace morvane::internal {

// What stands in for a divisor that has vanished.
inline constexpr double kSmallestDivisor = 1e-30;

// The expansions of the incomplete gamma and beta functions end at this relative change, and fail
// after this many terms.
inline constexpr double kDistributionTolerance = 3e-7;
inline constexpr int kDistributionMaxTerms = 100;

// Evaluates b0 + a1/(b1 + a2/(b2 + ...)) from the front by the modified method of Lentz, which
// carries the ratios of successive numerators and denominators because those themselves overflow.
class ContinuedFraction {
 public:
  // Starts at b0, which is not 0.
  explicit ContinuedFraction(double first) : ContinuedFraction(first, first, 0) {}

  // Starts at 0 + 1/b1.
  static ContinuedFraction OfReciprocal(double denominator) {
    const double value = 1 / Divisor(denominator);
    return {value, 1 / kSmallestDivisor, value};
  }

  // Adds the next a and b. Returns the relative change of the value.
  double Append(double numerator, double denominator) {
    denominator_ratio_ = 1 / Divisor(denominator + numerator * denominator_ratio_);
    numerator_ratio_ = Divisor(denominator + numerator / numerator_ratio_);
    const double factor = numerator_ratio_ * denominator_ratio_;
    value_ *= factor;
    return std::abs(factor - 1);
  }

  double value() const { return value_; }

  // Whether the last term changed the sign of the denominator.
  bool DenominatorChangedSign() const { return denominator_ratio_ < 0; }

 private:
  ContinuedFraction(double value, double numerator_ratio, double denominator_ratio)
      : value_(value), numerator_ratio_(numerator_ratio), denominator_ratio_(denominator_ratio) {}

  static double Divisor(double x) { return std::abs(x) < kSmallestDivisor ? kSmallestDivisor : x; }

  double value_;
  double numerator_ratio_;    // the latest over the one before
  double denominator_ratio_;  // the one before over the latest
};

}  // namespace morvane::internal
