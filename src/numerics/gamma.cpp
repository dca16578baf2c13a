/*
 * Computes ln Gamma and builds most of the rest on it: it scales both expansions of the incomplete
 * gamma function, whose case a = 1/2 gives the error functions, and its exponential gives large
 * factorials. IncompleteGamma picks one expansion by x and takes the other tail as the complement.
 */
#include "numerics/gamma.h"

#include <array>
#include <cmath>

#include "morvane/error.h"
#include "numerics/continued_fraction.h"
#include "numerics/elementary.h"

namespace morvane::internal {
namespace {

// x^a exp(-x) / Gamma(a), the factor in front of both expansions.
double GammaPrefactor(double a, double x) { return Exp(a * Log(x) - x - GammaLn(a)); }

// P(a, x)
double GammaSeries(double a, double x) {
  // The prefactor would need the logarithm of 0.
  if (x == 0) return 0;
  double term = 1 / a;
  double sum = term;
  for (int i = 1; i <= kDistributionMaxTerms; ++i) {
    term = term * x / (a + i);
    sum += term;
    // With a > 0 and x > 0 every term is positive, so this bounds the relative size of the last
    // one without taking absolute values.
    if (term < sum * kDistributionTolerance) return sum * GammaPrefactor(a, x);
  }
  throw Error(NumericFailureError);
}

// Q(a, x)
double GammaContinuedFraction(double a, double x) {
  // At least 2, as IncompleteGamma comes here only for x >= a + 1.
  double denominator = x + 1 - a;
  auto fraction = ContinuedFraction::OfReciprocal(denominator);
  for (int i = 1; i <= kDistributionMaxTerms; ++i) {
    denominator += 2;
    if (fraction.Append(-i * (i - a), denominator) < kDistributionTolerance) {
      return GammaPrefactor(a, x) * fraction.value();
    }
  }
  throw Error(NumericFailureError);
}

struct GammaTails {
  double lower;
  double upper;
};

GammaTails IncompleteGamma(double a, double x) {
  // Written as a negation so that a NaN is refused too.
  if (!(a > 0 && x >= 0)) throw Error(NumericFailureError);
  if (x < a + 1) {
    const double lower = GammaSeries(a, x);
    return {lower, 1 - lower};
  }
  const double upper = GammaContinuedFraction(a, x);
  return {1 - upper, upper};
}

}  // namespace

double GammaLn(double x) {
  constexpr std::array kResidues = {76.1800917294715,  -86.5053203294168,   24.0140982408309,
                                    -1.23173957245015, 0.00120865097386618, -5.395239384953e-06};
  constexpr double kConstantTerm = 1.00000000019001;
  constexpr double kRootOfTwoPi = 2.506628274631;

  double series = kConstantTerm;
  double divisor = x;
  for (const double residue : kResidues) series += residue / ++divisor;
  const double shifted = x + 5.5;
  // The series and the shifted power give Gamma(x + 1); dividing by x brings that down to
  // Gamma(x).
  return Log(series * kRootOfTwoPi / x) + ((x + 0.5) * Log(shifted) - shifted);
}

double GammaP(double a, double x) { return IncompleteGamma(a, x).lower; }

double GammaQ(double a, double x) { return IncompleteGamma(a, x).upper; }

double Erf(double x) {
  const double magnitude = GammaP(0.5, Square(x));
  return x < 0 ? -magnitude : magnitude;
}

// Neither branch subtracts from 1 for large |x|: at x = 3, GammaQ(0.5, 9) gets the tiny tail
// straight from the fraction, where 1 - Erf(x) would lose its digits.
double Erfc(double x) { return x < 0 ? 1 + GammaP(0.5, Square(x)) : GammaQ(0.5, Square(x)); }

double Factorial(double n) {
  constexpr double kLongestProduct = 32;
  if (!(n >= 0)) throw Error(NumericFailureError);
  if (std::floor(n) > kLongestProduct) return Exp(FactorialLn(n));
  double product = 1;
  // Stops at the floor of n: 4.7 gives 2 * 3 * 4 = 24, and 0 or 1 leaves the product at 1.
  for (int factor = 2; factor <= n; ++factor) product *= factor;
  return product;
}

double FactorialLn(double n) { return GammaLn(std::floor(n) + 1); }

double Digamma(std::int16_t n) {
  constexpr double kEulerConstant = 0.5772156649;
  if (n <= 0) throw Error(NumericFailureError);
  double harmonic_sum = 0;
  // Runs to n - 1: n = 3 gives 1 + 1/2, and n = 1 an empty sum.
  for (int i = 1; i < n; ++i) harmonic_sum += 1.0 / i;
  return harmonic_sum - kEulerConstant;
}

}  // namespace morvane::internal
