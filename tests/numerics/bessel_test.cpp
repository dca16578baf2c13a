#include "numerics/bessel.h"

#include <algorithm>
#include <cmath>

#include "numerics/checked.h"
#include "support/errors.h"

// The tables were computed with 30 digits.
namespace morvane::internal {
namespace {

using Bessel = CheckedTest;

TEST_F(Bessel, OrdersZeroAndOneOnBothSidesOfEachSplit) {
  constexpr struct {
    double x, j0, j1, y0, y1, i0, i1, k0, k1;
  } kRows[] = {
      {0.1, 0.99750156207, 0.049937526036, -1.5342386514, -6.4589510947, 1.0025015629,
       0.050062526047, 2.4270690247, 9.8538447809},
      {1, 0.76519768656, 0.44005058574, 0.088256964216, -0.7812128213, 1.2660658778, 0.56515910399,
       0.42102443824, 0.6019072302},
      {2, 0.22389077914, 0.57672480776, 0.51037567265, -0.10703243154, 2.2795853023, 1.5906368546,
       0.11389387275, 0.13986588182},
      {3.75, -0.40140605494, 0.03322934913, 0.085256756977, 0.41586877935, 9.1189458608,
       7.7800152298, 0.014774250877, 0.016638191755},
      {7.9, 0.19436184484, 0.21917939992, 0.20652094814, -0.18172107728, 389.40628328, 363.85394408,
       0.00016286766769, 0.00017288430649},
      {8, 0.17165080714, 0.23463634685, 0.22352148939, -0.15806046173, 427.56411572, 399.87313678,
       0.00014647070522, 0.00015536921181},
      {50, 0.055812327669, -0.097511828125, -0.09806499547, -0.056795668562, 2.9325537838e+20,
       2.9030785901e+20, 3.4101677498e-23, 3.4441022267e-23},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.x);
    for (const double sign : {1, -1}) {
      EXPECT_NEAR(BesselJ0(sign * row.x), row.j0, 1e-8);
      EXPECT_NEAR(BesselJ1(sign * row.x), sign * row.j1, 1e-8);
      EXPECT_RELATIVE(BesselI0(sign * row.x), row.i0, 6e-7);
      EXPECT_RELATIVE(BesselI1(sign * row.x), sign * row.i1, 6e-7);
    }
    EXPECT_NEAR(BesselY0(row.x), row.y0, 3e-8);
    EXPECT_NEAR(BesselY1(row.x), row.y1, 3e-8);
    EXPECT_RELATIVE(BesselK0(row.x), row.k0, 2e-7);
    EXPECT_RELATIVE(BesselK1(row.x), row.k1, 2e-7);
  }
  // The approximation misses the exact 1 by 2.8e-9, and this pins its own value, not the
  // mathematical one.
  EXPECT_NEAR(BesselJ0(0), 1.00000000283141, 1e-14);
}

TEST_F(Bessel, HigherOrdersBelowAndFarAboveTheArgument) {
  constexpr struct {
    std::int16_t n;
    double x, j, y, i, k;
  } kRows[] = {
      {2, 1, 0.11490348493, -1.6506826068, 0.13574766977, 1.6248388986},
      {3, 2.5, 0.21660039104, -0.75605549675, 0.47437040878, 0.26822714639},
      {5, 5, 0.26114054612, -0.45369482249, 2.1579745473, 0.032706273712},
      {5, 5.5, 0.32092473715, -0.32609738729, 4.2052382272, 0.015971102181},
      {20, 3, 1.2275946738e-15, -1.3113540042e+13, 1.5209660019e-15, 1.6254643952e+13},
      {2, 100, -0.021528757345, 0.076836867125, 1.0523843193e+42, 4.7502253039e-45},
      {3, 600, -0.023867246387, -0.022167552831, 6.1003424464e+258, 1.3660269296e-262},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(testing::Message() << row.n << ", " << row.x);
    for (const double sign : {1, -1}) {
      // Odd orders change sign with x and even ones do not: J of order 3 at -2.5 is -0.2166.
      const double parity = std::pow(sign, row.n);
      EXPECT_RELATIVE(BesselJn(row.n, sign * row.x), parity * row.j, 2e-7);
      EXPECT_RELATIVE(BesselIn(row.n, sign * row.x), parity * row.i, 6e-7);
    }
    EXPECT_RELATIVE(BesselYn(row.n, row.x), row.y, 2e-7);
    EXPECT_RELATIVE(BesselKn(row.n, row.x), row.k, 2e-7);
  }
  // At 0 the result is exact even for an order that is refused at other arguments below.
  EXPECT_EQ(BesselJn(900, 0), 0);
  EXPECT_EQ(BesselIn(900, 0), 0);
}

TEST_F(Bessel, Failures) {
  for (const auto function : {BesselY0, BesselY1, BesselK0, BesselK1}) {
    EXPECT_FAULT(function(0));
    EXPECT_FAULT(function(-9));
  }
  for (const auto function : {BesselJn, BesselYn, BesselIn, BesselKn}) {
    // These four start at order 2; orders 0 and 1 have functions of their own.
    EXPECT_ERROR(function(1, 0.5), NumericFailureError);
  }
  // At the same argument order 819 still works and 820 overflows, so the bound lies in the order,
  // not in the size of the result.
  for (const auto function : {BesselJn, BesselIn}) {
    EXPECT_GT(function(819, 700), 0);
    EXPECT_ERROR(function(820, 700), OverflowError);
  }
  EXPECT_FAULT(BesselI1(-710));
  EXPECT_FAULT(BesselIn(2, 710));
  // For small x, K grows like (n-1)!/2 * (2/x)^n, here about 1e632.
  EXPECT_FAULT(BesselKn(200, 0.1));
}

}  // namespace
}  // namespace morvane::internal
