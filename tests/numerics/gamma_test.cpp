/*
 * Compares the gamma functions with the C++ library, with closed forms and with fixed constants,
 * each within a tolerance suited to the function. The bad arguments matter as much as the values:
 * some must end in an arithmetic fault, others in NumericFailureError, and the tests fix which is
 * which.
 */
#include "numerics/gamma.h"

#include <cmath>
#include <numbers>

#include "numerics/checked.h"
#include "support/errors.h"

namespace morvane::internal {
namespace {

using Gamma = CheckedTest;

TEST_F(Gamma, LogarithmHoldsWhereGammaIsPositive) {
  for (const double x : {1e-5, 0.5, 1.0, 7.3, 170.0}) {
    EXPECT_NEAR(GammaLn(x), std::lgamma(x), 1e-9) << x;
  }
  // Gamma is positive again between -2 and -1: at -1.5 it is 4 * sqrt(pi) / 3, about 2.363.
  EXPECT_NEAR(GammaLn(-1.5), std::log(4 * std::sqrt(std::numbers::pi) / 3), 1e-8);
  for (const double x : {0.0, -0.5, -2.0, -5.5, -7.5}) EXPECT_FAULT(GammaLn(x)) << x;
}

// For a whole a, Q is a sum of Poisson probabilities.
TEST_F(Gamma, IncompleteOnBothSidesOfTheSplit) {
  for (const int a : {1, 4, 30}) {
    // The points a + 0.99 and a + 1.0 lie just below and on the split. At 0 the sum is 1, as
    // pow(0, 0) is 1; at 2000 exp(-x) underflows, so Q must come out as 0.
    for (const double x : {0.0, 0.2 * a, a + 0.99, a + 1.0, 3.0 * a, 2000.0}) {
      double upper = 0;
      for (int k = 0; k < a; ++k) upper += std::exp(-x) * std::pow(x, k) / std::tgamma(k + 1);
      EXPECT_RELATIVE(GammaQ(a, x), upper, 1e-6) << a << ", " << x;
      EXPECT_NEAR(GammaP(a, x), 1 - upper, 3e-7) << a << ", " << x;
    }
  }
  EXPECT_ERROR(GammaP(0, 1), NumericFailureError);
  EXPECT_ERROR(GammaQ(1, -1), NumericFailureError);
  // A huge a is tried at x = a and at x = a + 1, so that both sides of the split must report
  // failure instead of returning a value.
  EXPECT_ERROR(GammaP(1e6, 1e6), NumericFailureError);
  EXPECT_ERROR(GammaP(1e6, 1e6 + 1), NumericFailureError);
}

TEST_F(Gamma, ErrorFunction) {
  // Erf(x) is P(1/2, x * x), and the split at 1.5 falls between the squares of 1.2 and 1.3, 1.44
  // and 1.69. The square of 1e150 is still finite.
  for (const double x : {-3.0, -0.4, 0.0, 1e-9, 1.2, 1.3, 10.0, 1e150}) {
    EXPECT_RELATIVE(Erf(x), std::erf(x), 3e-7) << x;
    EXPECT_RELATIVE(Erfc(x), std::erfc(x), 3e-7) << x;
  }
}

TEST_F(Gamma, Factorials) {
  EXPECT_EQ(Factorial(0), 1);
  EXPECT_EQ(Factorial(2.7), 2);
  EXPECT_RELATIVE(Factorial(32), 2.631308369336935e35, 1e-15);
  EXPECT_RELATIVE(Factorial(170), 7.257415615307999e306, 2e-10);
  EXPECT_FAULT(Factorial(171));
  // Arguments are cut to whole numbers, 2.7 to 2, but a negative one must be refused before that,
  // or -0.5 would pass as 0 and give 1.
  EXPECT_ERROR(Factorial(-0.5), NumericFailureError);
  EXPECT_NEAR(FactorialLn(5.9), std::log(120), 1e-12);
  EXPECT_FAULT(FactorialLn(-1));
}

TEST_F(Gamma, DigammaFailsAtItsPoles) {
  EXPECT_NEAR(Digamma(1), -std::numbers::egamma, 1e-10);
  EXPECT_NEAR(Digamma(10), 2.2517525891, 1e-10);
  EXPECT_ERROR(Digamma(0), NumericFailureError);
  EXPECT_ERROR(Digamma(-3), NumericFailureError);
}

}  // namespace
}  // namespace morvane::internal
