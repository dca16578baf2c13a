// I and K of orders 0 and 1.

#include <array>
#include <cmath>

#include "numerics/bessel.h"
#include "numerics/elementary.h"
#include "numerics/polynomial.h"

namespace morvane::internal {
namespace {

// Below its split a function uses a polynomial in (x/split)^2, and beyond it one in split/x.
constexpr double kSplitOfI = 3.75;
// The split itself belongs to the near form: at x = 2 the logarithm in K0 and K1 is 0 and the
// polynomial alone, taken at 1, gives the value.
constexpr double kSplitOfK = 2;

// Coefficients run from the constant term up: at x = 0 only the first is left, so I0(0) = 1.
constexpr std::array kI0Near = {1.0,       3.5156229, 3.0899424, 1.2067492,
                                0.2659732, 0.0360768, 0.0045813};
constexpr std::array kI0Far = {0.39894228,  0.01328592, 0.00225319,  -0.00157565, 0.00916281,
                               -0.02057706, 0.02635537, -0.01647633, 0.00392377};
constexpr std::array kI1Near = {0.5,        0.87890594, 0.51498869, 0.15084934,
                                0.02658733, 0.00301532, 0.00032411};
constexpr std::array kI1Far = {0.39894228, -0.03988024, -0.00362018, 0.00163801, -0.01031555,
                               0.02282967, -0.02895312, 0.01787654,  -0.00420059};
constexpr std::array kK0Near = {-0.57721566, 0.42278420, 0.23069756, 0.03488590,
                                0.00262698,  0.00010750, 0.00000740};
constexpr std::array kK0Far = {1.25331414, -0.07832358, 0.02189568, -0.01062446,
                               0.00587872, -0.00251540, 0.00053208};
constexpr std::array kK1Near = {1.0,         0.15443144,  -0.67278579, -0.18156897,
                                -0.01919402, -0.00110404, -0.00004686};
constexpr std::array kK1Far = {1.25331414,  0.23498619, -0.03655620, 0.01504268,
                               -0.00780353, 0.00325614, -0.00068245};

// Needs x > 0, which both callers ensure by passing a magnitude of 3.75 or more.
double GrowingForm(std::span<const double> coefficients, double x) {
  return Exp(x) / Sqrt(x) * PolynomialEvaluate(coefficients, kSplitOfI / x);
}

double DecayingForm(std::span<const double> coefficients, double x) {
  return Exp(-x) / Sqrt(x) * PolynomialEvaluate(coefficients, kSplitOfK / x);
}

}  // namespace

double BesselI0(double x) {
  // I0 is even, so squaring may drop the sign: -1.875 gives (-0.5)^2 = 0.25, as 1.875 does.
  if (std::abs(x) < kSplitOfI) return PolynomialEvaluate(kI0Near, Square(x / kSplitOfI));
  return GrowingForm(kI0Far, std::abs(x));
}

double BesselI1(double x) {
  if (std::abs(x) < kSplitOfI) return x * PolynomialEvaluate(kI1Near, Square(x / kSplitOfI));
  // I1 is odd: the sign that the magnitude lost is put back here, while the near form gets it from
  // its factor x.
  return std::copysign(GrowingForm(kI1Far, std::abs(x)), x);
}

// Needs x > 0. Zero and negative arguments reach the near form, where Log raises a fault.
double BesselK0(double x) {
  if (x > kSplitOfK) return DecayingForm(kK0Far, x);
  return -Log(x / 2) * BesselI0(x) + PolynomialEvaluate(kK0Near, Square(x / kSplitOfK));
}

double BesselK1(double x) {
  if (x > kSplitOfK) return DecayingForm(kK1Far, x);
  // Only the polynomial is divided by x, and this quotient dominates near 0, where K1 grows like
  // 1/x.
  return Log(x / 2) * BesselI1(x) + PolynomialEvaluate(kK1Near, Square(x / kSplitOfK)) / x;
}

}  // namespace morvane::internal
