// J and Y of orders 0 and 1.

#include "numerics/bessel.h"

#include <array>
#include <cmath>

#include "numerics/elementary.h"
#include "numerics/polynomial.h"

namespace morvane::internal {
namespace {

// Both the border between the two forms and the numerator of the ratio in which AsymptoticForm
// expands, so its coefficients hold for this value only.
constexpr double kAsymptoticFrom = 8;
constexpr double kTwoOverPi = 0.636619772;

// A ratio of polynomials in x^2.
struct EvenRational {
  double operator()(double x) const {
    // Coefficients start with the constant term: at 0, kJ0 gives 57568490574 / 57568490411, which
    // is 1 to about 3e-9.
    return PolynomialEvaluate(numerator, Square(x)) / PolynomialEvaluate(denominator, Square(x));
  }

  std::array<double, 6> numerator;
  // Only kY1 fills all seven. The others end in 1 at the sixth, and the last is 0.
  std::array<double, 7> denominator;
};

constexpr EvenRational kJ0 = {
    {57568490574, -13362590354, 651619640.7, -11214424.18, 77392.33017, -184.9052456},
    {57568490411, 1029532985, 9494680.718, 59272.64853, 267.8532712, 1}};
constexpr EvenRational kJ1 = {
    {72362614232, -7895059235, 242396853.1, -2972611.439, 15704.4826, -30.16036606},
    {144725228442, 2300535178, 18583304.74, 99447.43394, 376.9991397, 1}};
constexpr EvenRational kY0 = {
    {-2957821389, 7062834065, -512359803.6, 10879881.29, -86327.92757, 228.4622733},
    {40076544269, 745249964.8, 7189466.438, 47447.2647, 226.1030244, 1}};
constexpr EvenRational kY1 = {
    {-4.900604943e12, 1.27527439e12, -51534381390, 734926455.1, -4237922.726, 8511.937935},
    {2.49958057e13, 4.244419664e11, 3733650367, 22459040.02, 102042.605, 354.9632885, 1}};

// Hankel's form for large x: a damped wave, whose two amplitudes are polynomials in (8/x)^2.
struct AsymptoticForm {
  struct Values {
    double j;
    double y;
  };

  Values operator()(double x) const {
    // At most 1 in size, since callers come here from x = 8 on.
    const double ratio = kAsymptoticFrom / x;
    const double p = PolynomialEvaluate(in_phase, Square(ratio));
    const double q = ratio * PolynomialEvaluate(in_quadrature, Square(ratio));
    const double cosine = std::cos(x - phase);
    const double sine = std::sin(x - phase);
    const double envelope = Sqrt(kTwoOverPi / x);
    // J and Y share both amplitudes and differ by a quarter of a wave.
    return {envelope * (cosine * p - sine * q), envelope * (sine * p + cosine * q)};
  }

  // pi/4 for order 0 and 3 pi/4 for order 1.
  double phase;
  std::array<double, 5> in_phase;
  std::array<double, 5> in_quadrature;
};

constexpr AsymptoticForm kOrder0 = {
    0.785398164,
    {1, -0.001098628627, 0.00002734510407, -2.073370639e-6, 2.093887211e-7},
    {-0.01562499995, 0.0001430488765, -6.91114765e-6, 7.621095161e-7, -9.34945152e-8}};
constexpr AsymptoticForm kOrder1 = {
    2.356194491,
    {1, 0.00183105, -3.516396496e-5, 2.457520174e-6, -2.40337019e-7},
    {0.04687499995, -0.0002002690873, 8.449199096e-6, -8.8228987e-7, 1.05787412e-7}};

}  // namespace

double BesselJ0(double x) {
  // J0 is even, so the size of x is enough.
  return std::abs(x) < kAsymptoticFrom ? kJ0(x) : kOrder0(std::abs(x)).j;
}

double BesselJ1(double x) {
  // J1 is odd. The factor x gives the sign here, while the asymptotic form takes a positive x and
  // has its sign set afterwards.
  if (std::abs(x) < kAsymptoticFrom) return x * kJ1(x);
  return x < 0 ? -kOrder1(-x).j : kOrder1(x).j;
}

double BesselY0(double x) {
  if (x >= kAsymptoticFrom) return kOrder0(x).y;
  // The logarithm carries the singularity at 0, which leaves a smooth rest for the rational form.
  // An x of -20 also comes here, not to the asymptotic form, and so reaches Log.
  return kY0(x) + kTwoOverPi * BesselJ0(x) * Log(x);
}

double BesselY1(double x) {
  if (x >= kAsymptoticFrom) return kOrder1(x).y;
  // Besides the logarithm, Y1 has a pole at 0, split off as -2 / (pi x).
  return x * kY1(x) + kTwoOverPi * (BesselJ1(x) * Log(x) - 1 / x);
}

}  // namespace morvane::internal
