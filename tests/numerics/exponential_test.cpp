/*
 * Compares Exp with ExpOfColumn bit for bit, and with a wider exponential where long double has 64
 * digits or more, then tries both ends of the range.
 */
#include "numerics/exponential.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

#include "platform/checked_arithmetic.h"

namespace morvane::internal {
namespace {

TEST(Exp, IsAlmostCorrectlyRoundedAndTheSameInAColumn) {
  if (std::numeric_limits<long double>::digits < 64)
    GTEST_SKIP() << "no wider type to compare with";
  std::mt19937 random(1);
  for (const double limit : {1e-9, 1.0, 30.0, 640.0, 708.0}) {
    std::vector<double> x(20001);
    for (double& value : x) value = std::uniform_real_distribution(-limit, limit)(random);
    std::vector<double> column(x.size());
    const CheckedArithmetic arithmetic;
    ExpOfColumn(x, column.data());
    for (std::size_t i = 0; i < x.size(); ++i) {
      ASSERT_EQ(column[i], Exp(x[i])) << x[i];
      // Beyond this bound only the equality of the two functions is checked, not the accuracy.
      if (limit > kMaxModerateExponent) continue;
      const long double exact = std::exp(static_cast<long double>(x[i]));
      // One unit in the last place of a double near `exact`. Perfect rounding errs by at most 0.5
      // of it, so 0.52 leaves 0.02.
      const long double last_place = std::ldexp(1.0L, std::ilogb(exact) - 52);
      ASSERT_LT(std::abs(column[i] - exact) / last_place, 0.52) << x[i];
    }
    EXPECT_FALSE(arithmetic.Failed());
  }
}

TEST(Exp, FailsOnOverflowAndNotOnUnderflow) {
  const CheckedArithmetic arithmetic;
  EXPECT_EQ(Exp(0), 1);
  EXPECT_EQ(Exp(-1e300), 0);
  EXPECT_NEAR(Exp(709.78) / 1.7928227943945155e308, 1, 1e-13);
  EXPECT_FALSE(arithmetic.Failed());
  const double x[] = {1, 709.79};
  double results[2];
  // ln of the largest double is about 709.783, so one overflowing element must mark the whole
  // column.
  ExpOfColumn(x, results);
  EXPECT_TRUE(arithmetic.Failed());
}

}  // namespace
}  // namespace morvane::internal
