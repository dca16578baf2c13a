/*
 * Sums series and continued fractions for Bessel functions of real order, each until a further
 * term no longer matters. FirstKindSlope and HankelSlope give ratios, which leave the size of the
 * functions open, while SecondKindSeries and BesselKFraction give values at two adjacent orders.
 * None of them checks its range of x and order, so the caller must choose the right one.
 */
#include "numerics/bessel_expansions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "morvane/error.h"
#include "numerics/continued_fraction.h"
#include "numerics/elementary.h"
#include "numerics/polynomial.h"

namespace morvane::internal {
namespace {

// As FirstKindSlope takes about x terms, this also keeps it to x of about 10,000 at most.
constexpr int kMaxTerms = 10000;
// Below the gap between 1 and its neighbours (1.1e-16 downward), so a real factor compared with 1
// passes only when it has rounded to exactly 1.
constexpr double kTolerance = 1e-16;

using Complex = std::complex<double>;

// The limit at 0, where the quotient would be 0/0.
double SineOverArgument(double x) { return std::abs(x) < kTolerance ? 1 : std::sin(x) / x; }
double SinhOverArgument(double x) { return std::abs(x) < kTolerance ? 1 : std::sinh(x) / x; }

// 1/Gamma(1 - x) = even + x odd and 1/Gamma(1 + x) = even - x odd.
struct ReciprocalGamma {
  double odd;
  double even;
};

// For |x| <= 1/2.
ReciprocalGamma GammaChebyshevTerms(double x) {
  constexpr std::array kOdd = {-1.14202268037117, 0.00651651126707, 0.000308709017308,
                               -3.470626964e-06,  6.943764e-09,     3.678e-11,
                               -1.36e-13};
  constexpr std::array kEven = {
      1.84374058730091, -0.076852840844786, 0.001271927136655, -4.971736704e-06,
      -3.312612e-08,    2.4231e-10,         -1.7e-13,          -1e-15};
  // Takes |x| from 0 to 1/2 onto the Chebyshev range from -1 to 1. Both parts are even in x, so
  // the square is enough.
  const double mapped = 8 * x * x - 1;
  return {ChebyshevEvaluate(kOdd, mapped), ChebyshevEvaluate(kEven, mapped)};
}

double TaxicabLength(Complex z) { return std::abs(z.real()) + std::abs(z.imag()); }
double SquaredLength(Complex z) { return Square(z.real()) + Square(z.imag()); }
// Keeps the method of Lentz going when a partial denominator vanishes, by putting a tiny number in
// its place.
Complex Divisor(Complex z) { return TaxicabLength(z) < kSmallestDivisor ? kSmallestDivisor : z; }
Complex Quotient(double a, Complex z) { return std::conj(z) * (a / SquaredLength(z)); }
Complex Reciprocal(Complex z) { return std::conj(z) / SquaredLength(z); }

}  // namespace

LogarithmicSlope FirstKindSlope(BesselKind kind, double x, double order) {
  const double reciprocal = 1 / x;
  // The leading term is order / x. It is 0 for order 0, and the fraction is built up by factors,
  // so it needs a start other than 0.
  ContinuedFraction fraction(std::max(order * reciprocal, kSmallestDivisor));
  double denominator = 2 * reciprocal * order;
  double sign = 1;
  for (int i = 1; i <= kMaxTerms; ++i) {
    denominator += 2 * reciprocal;
    const double change = fraction.Append(static_cast<int>(kind), denominator);
    // A ratio does not tell the sign of the function itself, so that is followed through the
    // denominators.
    if (fraction.DenominatorChangedSign()) sign = -sign;
    if (change < kTolerance) return {fraction.value(), sign};
  }
  throw Error(NumericFailureError);
}

// The series of Y is that of K with alternating signs, a further part in each term, and the factor
// -2/pi. The letters f, p and q are Temme's (J. Comput. Phys. 19, 1975, and 21, 1976).
AdjacentOrders SecondKindSeries(BesselKind kind, double x, double order) {
  const bool is_y = kind == BesselKind::kOrdinary;
  const double half_angle = kPi * order / 2;
  // This is 2 sin^2(pi order / 2) / order, written so that order 0 gives 0 instead of 0/0.
  const double weight_of_q = is_y ? kPi * half_angle * Square(SineOverArgument(half_angle)) : 0;
  const double factor = is_y ? -2 / kPi : 1;
  const double variable = static_cast<int>(kind) * Square(x / 2);

  const double logarithm = -Log(x / 2);
  const double exponent = order * logarithm;
  const double power = Exp(exponent);
  const auto [odd, even] = GammaChebyshevTerms(order);
  // The quotient helpers keep order 0 finite: f is then odd + even * logarithm, or -ln(x/2) -
  // 0.5772.
  double f = (odd * std::cosh(exponent) + even * SinhOverArgument(exponent) * logarithm) /
             SineOverArgument(kPi * order);
  // By the identities at ReciprocalGamma, p is power * Gamma(1 + order) / 2 and q is Gamma(1 -
  // order) / (2 * power).
  double p = 0.5 * power / (even - order * odd);
  double q = 0.5 / (power * (even + order * odd));

  double coefficient = 1;
  double sum = f + weight_of_q * q;
  double next_sum = p;
  for (int i = 1; i <= kMaxTerms; ++i) {
    // Needs p and q of the term before, so it must precede their update. With |order| <= 1/2 and i
    // >= 1 no divisor here is 0.
    f = (i * f + p + q) / (Square(i) - Square(order));
    p /= i - order;
    q /= i + order;
    coefficient *= variable / i;
    const double term = coefficient * (f + weight_of_q * q);
    sum += term;
    next_sum += coefficient * p - i * term;
    // Only the sum at the order itself is tested. Equality counts, so a term of 0 ends the loop.
    if (std::abs(term) <= std::abs(sum) * kTolerance) {
      return {factor * sum, factor * next_sum * (2 / x)};
    }
  }
  throw Error(NumericFailureError);
}

// -1/(2x) + i + (i/x) a1/(b1 + a2/(b2 + ...)) with ak = (k - 1/2)^2 - order^2 and bk = 2 (x + ki),
// by the method of Lentz.
Complex HankelSlope(double x, double order) {
  double numerator = 0.25 - Square(order);
  Complex denominator(2 * x, 2);
  Complex slope(-0.5 / x, 1);
  // The first step stands outside the loop because its numerator has the extra factor i/x. No
  // guard is needed, as neither divisor can be 0 for a positive x.
  Complex numerator_ratio = denominator + Complex(0, 1) * Quotient(numerator / x, slope);
  Complex denominator_ratio = Reciprocal(denominator);
  slope *= numerator_ratio * denominator_ratio;
  for (int i = 2; i <= kMaxTerms; ++i) {
    // The difference of (k - 1/2)^2 between neighbours: for order 0 the numerators run 0.25, 2.25,
    // 6.25.
    numerator += 2 * (i - 1);
    denominator += Complex(0, 2);
    denominator_ratio = Reciprocal(Divisor(denominator + numerator * denominator_ratio));
    numerator_ratio = Divisor(denominator + Quotient(numerator, numerator_ratio));
    const Complex factor = numerator_ratio * denominator_ratio;
    slope *= factor;
    if (TaxicabLength(factor - 1.0) < kTolerance) return slope;
  }
  throw Error(NumericFailureError);
}

// The fraction gives the ratio of the two orders. The sum that normalises them is gathered from its
// increments in the same pass (Thompson and Barnett, Comput. Phys. Commun. 47, 1987).
AdjacentOrders BesselKFraction(double x, double order) {
  const double first_numerator = 0.25 - Square(order);
  double numerator = first_numerator;
  double denominator = 2 * (1 + x);
  double denominator_ratio = 1 / denominator;
  double increment = denominator_ratio;
  double fraction = increment;

  double previous_solution = 0;
  double solution = 1;
  double coefficient = first_numerator;
  double weight = first_numerator;
  double normalizer = 1 + weight * increment;
  for (int i = 2; i <= kMaxTerms; ++i) {
    numerator += 2 * (i - 1);
    coefficient = numerator * coefficient / i;
    // Combines the new numerator with the previous denominator, so the denominator may only move
    // on below. The exchange keeps the old solution for the next round.
    previous_solution =
        std::exchange(solution, (denominator * solution - previous_solution) / numerator);
    weight += coefficient * solution;

    denominator += 2;
    denominator_ratio = 1 / (denominator - numerator * denominator_ratio);
    // Steed's method adds up increments where that of Lentz multiplies factors, and the normalizer
    // needs those increments too.
    increment *= denominator * denominator_ratio - 1;
    fraction += increment;
    normalizer += weight * increment;
    // For order 1/2 the first numerator is 0, so the weight stays 0 and the normalizer 1. The loop
    // ends at once with sqrt(pi / (2x)) exp(-x), and the next order is that times (x + 1) / x.
    if (std::abs(weight * increment / normalizer) < kTolerance) {
      const double value = Sqrt(kPi / (2 * x)) * Exp(-x) / normalizer;
      return {value, value * (order + x + 0.5 - first_numerator * fraction) / x};
    }
  }
  throw Error(NumericFailureError);
}

}  // namespace morvane::internal
