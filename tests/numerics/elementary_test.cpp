/*
 * Holds Atan2, Magnitude and LegendreP to library values, closed forms and expected failures.
 * EXPECT_FAULT contains the overflows, so CheckedTest still finds no fault at TearDown.
 */
#include "numerics/elementary.h"

#include <cmath>

#include "numerics/checked.h"
#include "numerics/legendre.h"
#include "support/errors.h"

namespace morvane::internal {
namespace {

using Elementary = CheckedTest;

TEST_F(Elementary, AngleInEveryDirection) {
  for (const double x : {-2, 0, 3}) {
    for (const double y : {-1, 0, 5}) EXPECT_NEAR(Atan2(x, y), std::atan2(y, x), 1e-14);
  }
  // x comes first, the reverse of std::atan2, which would give -pi for a y of -0.0.
  EXPECT_EQ(Atan2(-1, -0.0), 3.14159265358979);
}

TEST_F(Elementary, MagnitudeFailsWithItsSquares) {
  EXPECT_EQ(Magnitude(3, -4), 5);
  EXPECT_FAULT(Magnitude(1e155, 0));
}

TEST_F(Elementary, Legendre) {
  const double x = 0.6;
  const double sine = 0.8;
  EXPECT_EQ(LegendreP(0, 0, x), 1);
  EXPECT_NEAR(LegendreP(3, 0, x), (5 * x * x - 3) * x / 2, 1e-14);
  EXPECT_NEAR(LegendreP(3, 3, x), -15 * sine * sine * sine, 1e-14);
  EXPECT_NEAR(LegendreP(4, 2, x), 7.5 * (7 * x * x - 1) * sine * sine, 1e-14);
  EXPECT_EQ(LegendreP(16383, 0, -1), -1);
  EXPECT_ERROR(LegendreP(16385, 0, x), OverflowError);
  EXPECT_ERROR(LegendreP(2, 3, x), NumericFailureError);
  EXPECT_ERROR(LegendreP(2, -1, x), NumericFailureError);
  EXPECT_ERROR(LegendreP(2, 1, -1.5), NumericFailureError);
  // 399!! times 0.8^200 is about 1e414, beyond a double, though degree and order are valid.
  EXPECT_FAULT(LegendreP(200, 200, x));
}

}  // namespace
}  // namespace morvane::internal
