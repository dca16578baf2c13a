/*
 * Drives the special functions through CallEach with extreme arguments. Finite ones must end in a
 * finite number, an error or an arithmetic fault; infinities and NaN need only end. CallEach
 * passes closures instead of results, so each test decides what surrounds the evaluation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "numerics/airy.h"
#include "numerics/bessel.h"
#include "numerics/beta.h"
#include "numerics/gamma.h"
#include "numerics/legendre.h"
#include "platform/checked_arithmetic.h"
#include "support/errors.h"

namespace morvane::internal {
namespace {

using Limits = std::numeric_limits<double>;

constexpr double kFinite[] = {0,    5e-324, 1e-300, 1e-20, 0.5,   1,      -1,
                              -6.5, 800,    4e4,    3e9,   1e160, -1e300, Limits::max()};
constexpr double kNotFinite[] = {Limits::infinity(), -Limits::infinity(), Limits::quiet_NaN()};
constexpr std::int16_t kOrders[] = {-32768, 0, 2, 819, 32767};

// Hands `check` a call of each special function.
template <typename Check>
void CallEach(double a, double b, Check check) {
  // A braced list deduces one type, so functions are grouped by signature.
  for (const auto function : {GammaLn, Erf, Erfc, Factorial, FactorialLn, BesselJ0, BesselJ1,
                              BesselY0, BesselY1, BesselI0, BesselI1, BesselK0, BesselK1}) {
    check([&] { return function(a); });
  }
  for (const auto function : {GammaP, GammaQ, Beta}) check([&] { return function(a, b); });
  for (const auto function : {BesselJY, BesselIK}) check([&] { return function(a, b).first; });
  check([&] { return Airy(a).first; });
  check([&] { return BetaIncomplete(a, b, 0.3); });
  // Here `a` and `b` are the second parameter and the point, so most points lie outside 0 to 1.
  check([&] { return BetaIncomplete(2, a, b); });
  for (const std::int16_t n : kOrders) {
    for (const auto function : {BesselJn, BesselYn, BesselIn, BesselKn}) {
      check([&] { return function(n, a); });
    }
    check([&] { return SphericalBessel(n, a).first; });
    check([&] { return LegendreP(n, 2, a); });
    check([&] { return InverseStudentT(a, n); });
  }
}

TEST(ExtremeArguments, GiveANumberAnErrorOrAFault) {
  for (const double a : kFinite) {
    for (const double b : kFinite) {
      CallEach(a, b, [&](auto call) {
        // Made anew for each call, so that a fault belongs to the call being judged.
        const CheckedArithmetic arithmetic;
        // call() runs before Failed() is read. If it raises an error, the expectation is never
        // judged, and ErrorNumberOf takes the error.
        ErrorNumberOf(
            [&] { EXPECT_TRUE(std::isfinite(call()) || arithmetic.Failed()) << a << ", " << b; });
      });
    }
  }
}

// The sanitizers watch the conversions to integers.
TEST(ExtremeArguments, CallsEndWhenTheyAreNotFinite) {
  const CheckedArithmetic arithmetic;
  const auto run = [](auto call) { ErrorNumberOf(call); };
  for (const double a : kNotFinite) {
    for (const double b : {a, 1.0, 5.0}) {
      // Both orders put the value that is not finite in either position, beside an ordinary number
      // or itself.
      CallEach(a, b, run);
      CallEach(b, a, run);
    }
  }
}

}  // namespace
}  // namespace morvane::internal
