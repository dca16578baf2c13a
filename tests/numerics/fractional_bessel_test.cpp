/*
 * Checks BesselJY, BesselIK, SphericalBessel and Airy, each of which returns two solutions and
 * their slopes as a SolutionPair. Tables and closed forms supply the expected pairs, and
 * ExpectPair compares them member by member. The tolerances differ by function, from 1e-12 for the
 * Bessel tables to 5e-8 for Airy.
 */
#include "numerics/fractional_bessel.h"

#include <cmath>

#include "numerics/airy.h"
#include "numerics/checked.h"
#include "support/errors.h"

// The tables were computed with 30 digits.
namespace morvane::internal {
namespace {

using FractionalBessel = CheckedTest;

// `order` comes first here, while BesselJY and BesselIK take x first.
struct Row {
  double order;
  double x;
  SolutionPair expected;
};

// The tolerance is relative to each expected member, so an expected 0 would demand exactly 0.
void ExpectPair(const SolutionPair& actual, const SolutionPair& expected, double tolerance) {
  EXPECT_RELATIVE(actual.first, expected.first, tolerance);
  EXPECT_RELATIVE(actual.second, expected.second, tolerance);
  EXPECT_RELATIVE(actual.first_slope, expected.first_slope, tolerance);
  EXPECT_RELATIVE(actual.second_slope, expected.second_slope, tolerance);
}

TEST_F(FractionalBessel, JAndY) {
  constexpr Row kRows[] = {
      {0, 1, {0.765197686557967, 0.088256964215677, -0.440050585744934, 0.781212821300289}},
      {0.5, 1.99, {0.516631501217388, 0.230220167014994, -0.360027076868609, 0.458787238148294}},
      {0.3, 2, {0.425694061981414, 0.363482807826092, -0.472885310692741, 0.343965816652317}},
      {2.7, 0.01, {1.46896736015198e-7, -802560.293717568, 3.96619202147154e-5, 216688918.782649}},
      {1.000000000001,
       1.5,
       {0.557936507909793, -0.412308626974533, 0.139869999796285, 0.657321341780252}},
      {15.25, 4, {1.1696485767226e-8, -1849629.48777963, 4.31321694685895e-8, 6786346.95502301}},
      {1.5, 60, {0.0975813927153292, 0.033032539244771, -0.0338369960004036, 0.0972788702539186}},
  };
  for (const Row& row : kRows) ExpectPair(BesselJY(row.x, row.order), row.expected, 1e-12);
}

TEST_F(FractionalBessel, IAndK) {
  constexpr Row kRows[] = {
      {0, 1, {1.26606587775201, 0.421024438240708, 0.565159103992485, -0.601907230197235}},
      {0.5, 1.99, {2.03019475296765, 0.121447165002722, 1.59741123534365, -0.151961528068733}},
      {0.3, 2, {2.17763798955374, 0.116036974348119, 1.61746491356894, -0.143418817458829}},
      {2.7, 0.01, {1.46898721119638e-7, 1260621.68374896, 3.96628532138022e-5, -340371562.245307}},
      {1.000000000001,
       1.5,
       {0.981666428577087, 0.277387800456986, 0.992278904053964, -0.398730762952368}},
      {15.25, 4, {1.91376833114925e-8, 1656956.28518806, 7.52850919972782e-8, -6544987.26911893}},
      {1.5,
       60,
       {5.7836781331406e+24, 1.44043605586929e-27, 5.73711462274667e+24, -1.4528332514321e-27}},
  };
  for (const Row& row : kRows) ExpectPair(BesselIK(row.x, row.order), row.expected, 1e-12);
  EXPECT_RELATIVE(BesselIK(700, 0.5).first, std::sinh(700) / std::sqrt(350 * std::acos(-1)), 1e-12);
}

// Order 1/2 has elementary closed forms. For tiny x, sin x is about x, so the value falls like
// sqrt(x): at 1e-30 it is about 8e-16, and only a relative tolerance can judge it.
TEST_F(FractionalBessel, OrderOneHalfBesideZero) {
  for (const double x : {1e-30, 1e-15, 9e-5, 2e-4}) {
    const double factor = std::sqrt(2 / std::acos(-1) / x);
    EXPECT_RELATIVE(BesselJY(x, 0.5).first, factor * std::sin(x), 1e-11);
    EXPECT_RELATIVE(BesselIK(x, 0.5).first, factor * std::sinh(x), 1e-11);
  }
}

TEST_F(FractionalBessel, Spherical) {
  for (const double x : {0.5, 7.0}) {
    const double j0 = std::sin(x) / x;
    const double y0 = -std::cos(x) / x;
    // Order 1 follows from order 0: j1 = sin x / x² - cos x / x, and y1 = -cos x / x² - sin x / x.
    const double j1 = j0 / x + y0;
    const double y1 = y0 / x - j0;
    ExpectPair(SphericalBessel(0, x), {j0, y0, -j1, -y1}, 4e-8);
    // The slopes come from f1' = f0 - 2 f1 / x, which holds for j and y alike; for order 0, f0' =
    // -f1.
    ExpectPair(SphericalBessel(1, x), {j1, y1, j0 - 2 * j1 / x, y0 - 2 * y1 / x}, 4e-8);
  }
}

TEST_F(FractionalBessel, AiryOnBothSidesOfZero) {
  // The point 0.3 - 0.2 - 0.1 is not 0 in doubles but about -2.8e-17, which takes the negative
  // side and must still agree with the values at 0.
  constexpr struct {
    double x;
    SolutionPair expected;
  } kRows[] = {
      {-10, {0.040241238486, -0.31467982964, 0.99626504413, 0.1194141134}},
      {-1, {0.53556088329, 0.1039973895, -0.010160567117, 0.59237562642}},
      {0.3 - 0.2 - 0.1, {0.35502805389, 0.61492662745, -0.25881940379, 0.44828835735}},
      {0, {0.35502805389, 0.61492662745, -0.25881940379, 0.44828835735}},
      {1, {0.13529241631, 1.207423595, -0.1591474413, 0.93243593339}},
      {5, {0.00010834442814, 657.79204417, -0.00024741389087, 1435.8190802}},
  };
  for (const auto& row : kRows) ExpectPair(Airy(row.x), row.expected, 5e-8);
}

// Below 1.7718548704178436e-113 the Bessel functions of order 2/3 overflow, so there the values at
// 0 stand in. Beside 0 the Taylor series, Ai(x) = Ai(0) + Ai'(0) x and Ai'(x) = Ai'(0) + Ai(0)
// x²/2, gives the values at 0 to far beyond double precision.
TEST_F(FractionalBessel, AiryBesideZeroHasItsValuesAtZero) {
  // Bi(0) is sqrt(3) Ai(0) and Bi'(0) is -sqrt(3) Ai'(0), hence the divisions by 1 / sqrt(3) and
  // the change of sign.
  constexpr SolutionPair kEightDigitsAtZero = {0.35502805, 0.35502805 / 0.57735027, -0.2588194,
                                               0.2588194 / 0.57735027};
  constexpr SolutionPair kAtZero = {0.355028053887817239, 0.614926627446000735,
                                    -0.258819403792806798, 0.448288357353826358};
  constexpr double kLowestOfTheBesselFunctions = 1.7718548704178436e-113;
  // nextafter gives the double just below the bound, so the first two sizes stand on either side
  // of the switch.
  for (const double size : {std::nextafter(kLowestOfTheBesselFunctions, 0.0),
                            kLowestOfTheBesselFunctions, 2e-113, 1e-150, 1e-300, 5e-324}) {
    for (const double x : {size, -size}) {
      SCOPED_TRACE(x);
      const SolutionPair airy = Airy(x);
      ExpectPair(airy, kEightDigitsAtZero, 2e-8);
      // At 1e-300 and below this underflows to 0. That is no fault to CheckedTest, and the series
      // then keeps only its linear terms.
      const double half_square = x * x / 2;
      ExpectPair(
          airy,
          {kAtZero.first + kAtZero.first_slope * x, kAtZero.second + kAtZero.second_slope * x,
           kAtZero.first_slope + kAtZero.first * half_square,
           kAtZero.second_slope + kAtZero.second * half_square},
          5e-8);
    }
  }
}

TEST_F(FractionalBessel, Failures) {
  for (const auto function : {BesselJY, BesselIK}) {
    EXPECT_ERROR(function(0, 1), NumericFailureError);
    EXPECT_ERROR(function(1, -0.5), NumericFailureError);
    EXPECT_ERROR(function(1e9, 1), NumericFailureError);
    EXPECT_ERROR(function(1, 40000), OverflowError);
    // Y and K of order 200 at 0.1 grow like 199! 20^200, far beyond a double. These arguments are
    // within the limits, so the failure is a fault in the flags and not an error.
    EXPECT_FAULT(function(0.1, 200).second);
  }
  EXPECT_ERROR(SphericalBessel(-1, 1), NumericFailureError);
}

}  // namespace
}  // namespace morvane::internal
