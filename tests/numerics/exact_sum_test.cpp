#include "numerics/exact_sum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <vector>

namespace morvane::internal {
namespace {

constexpr double kLargest = std::numeric_limits<double>::max();
constexpr double kSmallestSubnormal = std::numeric_limits<double>::denorm_min();

struct MeanCase {
  const char* name;
  std::vector<double> values;
  int scale;
  double high;
  double low;
};

// Each mean in closed form: an IEEE quotient of exact doubles is rounded once, and so is a
// power of two times it.
TEST(ExactSum, RoundsTheMeanOnceAndKeepsTheRest) {
  const double third = 1.0 / 3;  // 0x15555555555555 2^-54, a third of 2^-54 below 1/3
  const double third_rest = 0x1p-54 / 3;
  const MeanCase cases[] = {
      // 0.2 is 3602879701896397 2^-54, a fifth of 2^-54 above 1/5.
      {"sum lost to rounding",
       {0x1p100, 1, 0x1p-60, -0x1p100, -1},
       0,
       0.2 * 0x1p-60,
       -0x1p-114 / 5},
      {"far from 0", {1e12, 1e12 + 1, 1e12, 1e12 + 1}, 0, 1e12 + 0.5, 0},
      {"a tie to even below", {1, 1 + 0x1p-52}, 0, 1, 0x1p-53},
      {"a tie to even above", {1 + 0x1p-52, 1 + 0x1p-51}, 0, 1 + 0x1p-51, -0x1p-53},
      // Just above a tie, by a part that lies beyond the first 129 bits of the quotient.
      {"a tie and a little", {3, 0x1.8p-52, 0x1p-1000}, 0, 1 + 0x1p-52, -0x1p-53},
      {"a third", {1, 0, 0}, 0, third, third_rest},
      {"negative", {-1, 0, 0}, 0, -third, -third_rest},
      {"zero", {-1.5, 1.5, 0x1p-1074, -0x1p-1074}, 0, 0, 0},
      {"subnormal, below half", {kSmallestSubnormal, 0, 0}, 0, 0, 0},
      {"subnormal, above half",
       {kSmallestSubnormal, kSmallestSubnormal, 0},
       0,
       kSmallestSubnormal,
       0},
      {"subnormal, a tie to even", {kSmallestSubnormal, 0}, 0, 0, 0},
      {"subnormal, a tie up", {3 * kSmallestSubnormal, 0}, 0, 2 * kSmallestSubnormal, 0},
      {"subnormal, magnified", {kSmallestSubnormal, 0, 0}, 1074, third, third_rest},
      {"largest", {kLargest, kLargest}, 0, kLargest, 0},
      // (2^53 - 1) 2^971 / 3 is 6004799503160660 2^970 and two thirds of 2^970.
      {"largest, a third", {-kLargest, kLargest, kLargest}, 0, kLargest / 3, -0x1p970 / 3},
  };
  for (const MeanCase& c : cases) {
    const PreciseMean mean = ExactSum(c.values).Quotient(c.values.size(), c.scale);
    EXPECT_EQ(mean.high, c.high) << c.name;
    EXPECT_NEAR(mean.low, c.low, std::abs(c.low) * 1e-15) << c.name;
    if (c.scale == 0) {
      // Ties, and sums beyond the range of a double, take the way of the exact sum here.
      EXPECT_EQ(ExactMean(c.values), c.high) << c.name;
    }
  }
}

// Whole numbers below 2^40 times a power of two: their sum is exact in integers, and an IEEE
// quotient of it rounds once.
TEST(ExactSum, MatchesTheQuotientOfAnExactSum) {
  std::mt19937_64 generator(7);
  std::uniform_int_distribution<std::int64_t> whole(-(std::int64_t{1} << 40),
                                                    std::int64_t{1} << 40);
  std::uniform_int_distribution<int> power(-1070, 960);
  std::uniform_int_distribution<int> count(1, 3000);
  for (int round = 0; round < 300; ++round) {
    const int unit = power(generator);
    std::vector<double> values(static_cast<std::size_t>(count(generator)));
    std::int64_t sum = 0;
    for (double& value : values) {
      const std::int64_t number = whole(generator);
      sum += number;
      value = std::ldexp(static_cast<double>(number), unit);
    }
    // Dividing before scaling keeps the quotient in the normal range, where scaling is exact.
    const double expected =
        std::ldexp(static_cast<double>(sum) / static_cast<double>(values.size()), unit);
    ASSERT_EQ(ExactSum(values).Quotient(values.size()).high, expected) << round;
    ASSERT_EQ(ExactMean(values), expected) << round;
  }
}

// The compensated sums behind ExactMean round where the exact sum does, far from 0 and near it,
// with a wide range of sizes and signs that cancel.
TEST(ExactSum, AgreesWithTheMeanFromCompensatedSums) {
  std::mt19937_64 generator(11);
  std::uniform_real_distribution<double> fraction(1, 2);
  std::uniform_int_distribution<int> power(-60, 60);
  std::uniform_int_distribution<int> count(1, 20'000);
  const std::function<double()> shapes[] = {
      [&] { return 1e12 + fraction(generator); },
      [&] { return -1e7 - fraction(generator) * 1e-5; },
      [&] { return std::ldexp(fraction(generator), power(generator)); },
      [&] { return std::ldexp(fraction(generator) - 1.5, power(generator)); },
  };
  for (int round = 0; round < 200; ++round) {
    std::vector<double> values(static_cast<std::size_t>(count(generator)));
    for (double& value : values) value = shapes[round % std::size(shapes)]();
    ASSERT_EQ(ExactMean(values), ExactSum(values).Quotient(values.size()).high) << round;
  }
}

// Values of sizes too far apart to be summed by exponent go to the limbs one by one. Negative ones
// leave a sign in the limbs that a carry must not spread beyond those in use.
TEST(ExactSum, CarriesBeforeItsLimbsOverflow) {
  const double large = -0x3p900;
  const double small = 0x1p-100;
  std::vector<double> block;
  for (int i = 0; i < (1 << 20); ++i) block.push_back(i % 2 == 0 ? large : small);
  constexpr std::uint64_t kBlocks = 520;  // more than 2^29 values in all
  const std::uint64_t count = kBlocks * block.size();
  ExactSum sum;
  for (std::uint64_t i = 0; i < kBlocks; ++i) sum.Add(block);
  EXPECT_EQ(sum.Quotient(count).high, large / 2);
  sum.Add(std::vector<double>{-large * static_cast<double>(count / 2)});
  // What is left is count / 2 times the small value, over count + 1: one rounding of a quotient
  // of whole numbers.
  EXPECT_EQ(sum.Quotient(count + 1).high,
            static_cast<double>(count / 2) / static_cast<double>(count + 1) * small);
}

TEST(ExactSum, TellsOfValuesThatAreNotFinite) {
  const double infinity = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(ExactSum(std::vector<double>{1, -kLargest}).AllFinite());
  EXPECT_FALSE(ExactSum(std::vector<double>{1, infinity}).AllFinite());
  EXPECT_FALSE(ExactSum(std::vector<double>{std::nan(""), 2}).AllFinite());
}

}  // namespace
}  // namespace morvane::internal
