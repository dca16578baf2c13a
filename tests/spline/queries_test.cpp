#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "morvane/cubic_spline.h"
#include "support/errors.h"

namespace morvane {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::IsEmpty;
using Values = std::vector<double>;

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// 1.5 x - 0.5 x^3 from 0 to 1, and its mirror image from 1 to 2.
CubicSpline Arch() {
  CubicSpline spline;
  spline.Fit({0, 1, 2}, {0, 1, 0});
  return spline;
}

// Unevenly spaced, with ordinates that follow no curve.
struct RoughData {
  RoughData() {
    for (int i = 0; i < 300; ++i) {
      x.push_back(i + 0.45 * std::sin(i * i));
      y.push_back(std::cos(7.0 * i * i));
    }
  }
  Values x, y;
};

Values Members(const CubicInformation& cubic) {
  return {cubic.a(), cubic.b(), cubic.c(), cubic.d(), cubic.LowerBound(), cubic.UpperBound()};
}

double ValueOf(const CubicInformation& cubic, double x) {
  const double t = x - cubic.LowerBound();
  return ((cubic.a() * t + cubic.b()) * t + cubic.c()) * t + cubic.d();
}

TEST(SplineQueries, CubicsOfACaseWorkedByHand) {
  const CubicSpline spline = Arch();
  EXPECT_THAT(Members(*spline.GetCubicByInterval(1)), ElementsAre(-0.5, 0, 1.5, 0, 0, 1));
  EXPECT_THAT(Members(*spline.GetCubicByInterval(2)), ElementsAre(0.5, -1.5, 0, 1, 1, 2));
  for (const auto& [x, interval] : {std::pair(0.0, 1), {1.0, 1}, {1.001, 2}, {2.0, 2}}) {
    EXPECT_EQ(spline.GetCubicByValue(x)->Interval(), interval) << x;
  }
  EXPECT_ERROR(spline.GetCubicByInterval(0), mrvErrorSplineRange);
  EXPECT_ERROR(spline.GetCubicByInterval(3), mrvErrorSplineRange);
}

TEST(SplineQueries, IsTheNaturalSplineWhateverTheOrderOfTheData) {
  RoughData data;
  CubicSpline spline;
  for (int round = 0; round < 2; ++round) {
    spline.Fit(data.x, data.y);
    EXPECT_EQ(spline.PredictArray(data.x), data.y);
    double slope = spline.GetCubicByInterval(1)->c();
    double second_derivative = 0;
    for (int i = 1; i <= spline.NumIntervals(); ++i) {
      const CubicInformation cubic = *spline.GetCubicByInterval(i);
      const double end = cubic.UpperBound();
      const double width = end - cubic.LowerBound();
      EXPECT_NEAR(cubic.c(), slope, 1e-12) << i;
      EXPECT_NEAR(2 * cubic.b(), second_derivative, 1e-12) << i;
      EXPECT_NEAR(ValueOf(cubic, end), spline.PredictValue(end), 1e-12) << i;
      slope = (3 * cubic.a() * width + 2 * cubic.b()) * width + cubic.c();
      second_derivative = 6 * cubic.a() * width + 2 * cubic.b();
    }
    EXPECT_NEAR(second_derivative, 0, 1e-12);

    std::shuffle(data.x.begin(), data.x.end(), std::mt19937(1));
    std::shuffle(data.y.begin(), data.y.end(), std::mt19937(1));
  }
}

TEST(SplineQueries, PredictionsFindTheirIntervalInAnyOrder) {
  const RoughData data;
  CubicSpline spline;
  spline.Fit(data.x, data.y);
  for (const double step : {0.11, 3.3, 7.9, 40.0}) {
    Values ascending;
    for (double x = data.x.front(); x < data.x.back(); x += step) ascending.push_back(x);
    ascending.push_back(data.x.back());
    Values shuffled = ascending;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(1));

    for (const Values& x : {ascending, Values(ascending.rbegin(), ascending.rend()), shuffled}) {
      const Values y = spline.PredictArray(x);
      ASSERT_EQ(y.size(), x.size());
      for (std::size_t i = 0; i < x.size(); ++i) {
        ASSERT_EQ(y[i], spline.PredictValue(x[i])) << x[i];
        ASSERT_NEAR(y[i], ValueOf(*spline.GetCubicByValue(x[i]), x[i]), 1e-12) << x[i];
      }
    }
  }
}

TEST(SplineQueries, DerivativeIntegralAndRootsOfTheArch) {
  const CubicSpline spline = Arch();
  EXPECT_NEAR(spline.CalculateDerivative(0.5), 1.125, 1e-8);
  EXPECT_NEAR(spline.CalculateDerivative(0), 1.5, 1e-8);
  EXPECT_NEAR(spline.CalculateDerivative(2), -1.5, 1e-8);

  EXPECT_NEAR(spline.CalculateIntegral(0, 2), 1.25, 1e-12);
  EXPECT_NEAR(spline.CalculateIntegral(1, 0), -0.625, 1e-12);
  EXPECT_EQ(spline.CalculateIntegral(1, 1), 0);

  EXPECT_THAT(spline.CalculateRoots(0.6875, 2, 0, 3),
              ElementsAre(DoubleNear(0.5, 1e-14), DoubleNear(1.5, 1e-14)));
  EXPECT_THAT(spline.CalculateRoots(5, 0, 2), IsEmpty());
  EXPECT_ERROR(spline.CalculateRoots(0.5, 0, 2, 2), mrvErrorInvalidArgument);
  EXPECT_ERROR(spline.CalculateRoots(kNan, 0, 2), mrvErrorInvalidArgument);
}

TEST(SplineQueries, TheDerivativeDoesNotDependOnWhereZeroIs) {
  // The second puts the point next to 0, the third makes the x values time stamps.
  for (const auto& [start, x] : {std::pair(10.0, 10.5), {-0.5, 1e-17}, {1.7e9, 1.7e9 + 0.5}}) {
    CubicSpline spline;
    spline.Fit({start, start + 1, start + 2}, {0, 1, 0});
    EXPECT_NEAR(spline.CalculateDerivative(x), 1.125, 1e-8) << x;
  }
}

TEST(SplineQueries, TheIntegralSeesEveryCycleOfPeriodicData) {
  constexpr int kHours = 16 * 24;
  Values hours, loads;
  for (int hour = 0; hour <= kHours; ++hour) {
    hours.push_back(hour);
    loads.push_back(10 + 5 * std::cos(hour * std::acos(-1) / 12));
  }
  CubicSpline spline;
  spline.Fit(hours, loads);
  EXPECT_NEAR(spline.CalculateIntegral(kHours, 0), -10 * kHours, 0.5);
}

// The integral of the interval cubics from `lower` to `upper` in closed form, and a magnitude that
// is no more than the integral of |S|: the sum of those over each eighth of an interval, made
// positive.
struct ExactIntegral {
  ExactIntegral(const CubicSpline& spline, double lower, double upper) {
    const double sign = lower <= upper ? 1 : -1;
    const auto [left, right] = std::minmax(lower, upper);
    for (int i = 1; i <= spline.NumIntervals(); ++i) {
      const CubicInformation cubic = *spline.GetCubicByInterval(i);
      const auto primitive = [&](double x) {
        const double t = x - cubic.LowerBound();
        return (((cubic.a() / 4 * t + cubic.b() / 3) * t + cubic.c() / 2) * t + cubic.d()) * t;
      };
      const double from = std::max(left, cubic.LowerBound());
      const double to = std::min(right, cubic.UpperBound());
      if (from >= to) continue;
      value += sign * (primitive(to) - primitive(from));
      constexpr int kParts = 8;
      for (int part = 0; part < kParts; ++part) {
        magnitude += std::abs(primitive(std::lerp(from, to, (part + 1.0) / kParts)) -
                              primitive(std::lerp(from, to, part / double(kParts))));
      }
    }
  }
  double value = 0;
  double magnitude = 0;
};

TEST(SplineQueries, TheIntegralIsThatOfTheCubicsToOneMillionthOfItsMagnitude) {
  constexpr int kKnots = 20;
  std::mt19937 random(13);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int round = 0; round < 500; ++round) {
    Values x(kKnots), y(kKnots);
    for (double& value : x) value = 10 * unit(random);
    for (double& value : y) value = 2 * unit(random) - 1;
    CubicSpline spline;
    spline.Fit(x, y);
    std::sort(x.begin(), x.end());
    const auto inside = [&] { return std::lerp(x.front(), x.back(), unit(random)); };
    const auto knot = [&] { return x[random() % kKnots]; };
    const double within = std::lerp(x[9], x[10], 0.25);
    const std::pair<double, double> bounds[] = {
        {x.front(), x.back()}, {inside(), inside()}, {knot(), knot()},
        {knot(), inside()},    {within, x[10]},      {within, std::lerp(x[9], x[10], 0.75)}};
    for (const auto& [lower, upper] : bounds) {
      for (const auto& [from, to] : {std::pair(lower, upper), {upper, lower}}) {
        const ExactIntegral exact(spline, from, to);
        ASSERT_NEAR(spline.CalculateIntegral(from, to), exact.value, 1e-6 * exact.magnitude)
            << "round " << round << " from " << from << " to " << to;
      }
    }
    for (const double point : {inside(), knot()}) {
      EXPECT_EQ(spline.CalculateIntegral(point, point), 0);
    }
  }
}

// Bounds some units in the last place either side of a point where the spline through the knots
// (x, y) is 0, with the integral of its cubics between those doubles and that of their magnitude,
// both in exact rational arithmetic.
struct CloseBounds {
  Values x, y;
  double zero;
  double lower_ulps, upper_ulps;
  double integral, magnitude;

  double Ulp() const { return std::nextafter(zero, kInfinity) - zero; }
  double Lower() const { return zero + lower_ulps * Ulp(); }
  double Upper() const { return zero + upper_ulps * Ulp(); }
  double Integral() const {
    CubicSpline spline;
    spline.Fit(x, y);
    return spline.CalculateIntegral(Lower(), Upper());
  }
};

// 1 - 3t + t^3 with t = x - 1000, whose root is 1000.3472963553338 to the nearest double.
const Values kWaveX = {1000, 1001, 1002};
const Values kWave = {1, -1, 1};
constexpr double kWaveRoot = 1000.3472963553338;

TEST(SplineQueries, TheIntegralBetweenBoundsUnitsInTheLastPlaceApartCostsOnlyTheirPointsRounding) {
  // Each point of the rule is rounded to a double at most once, by half a unit, where the slope is
  // no more than 2.64.
  constexpr double kSlope = 2.64;
  const CloseBounds cases[] = {
      {kWaveX, kWave, kWaveRoot, -50, 50, 1.5078034841704245e-24, 8.5250076508012741e-23},
      {kWaveX, kWave, kWaveRoot, -100, 0, 1.7199462132677888e-22, 1.7199462132677888e-22},
      {kWaveX, kWave, kWaveRoot, 0, -100, -1.7199462132677888e-22, 1.7199462132677888e-22},
  };
  for (const CloseBounds& bounds : cases) {
    const double width = std::abs(bounds.Upper() - bounds.Lower());
    EXPECT_NEAR(bounds.Integral(), bounds.integral, width * kSlope * bounds.Ulp() / 2)
        << bounds.lower_ulps << " to " << bounds.upper_ulps;
  }
}

TEST(SplineQueries,
     TheIntegralIsToOneMillionthOfItsMagnitudeFromBoundsTwoToTheTwentyOneUnitsApart) {
  // Around the root of a crossing, a root at a knot, a knot where the spline only touches 0, and
  // between two knots 2^21 + 7 units apart with a parabola between them, whose points' roundings
  // add up rather than cancel.
  const double knot_step = (0x1p21 + 7) * (std::nextafter(1000.0, kInfinity) - 1000);
  const CloseBounds cases[] = {
      {kWaveX, kWave, kWaveRoot, -1073074, 1073074, 3.36207951060429e-20, 3.9262698484342227e-14},
      {kWaveX, kWave, kWaveRoot, 1051361, -1051362, -6.8739674171522963e-20,
       3.7689896016966975e-14},
      {kWaveX, kWave, kWaveRoot, -2242660, 0, 8.5746791652162926e-14, 8.5746791652162924e-14},
      {kWaveX, {2, 0, -1}, 1001, -1144036, 1144036, 1.1000682292165801e-21, 2.5374121416443439e-14},
      {kWaveX, {2, 0, -1}, 1001, 1162204, -1162205, -2.36850273545114e-20, 2.6186456667487063e-14},
      {{1e9, 1e9 + 1, 1e9 + 2},
       {1, 0, 1},
       1e9 + 1,
       2200000,
       0,
       -0.0084278615416807385,
       0.0084278615416807393},
      {{1000 - knot_step, 1000, 1000 + knot_step, 1000 + 2 * knot_step},
       {9.9, 1, 1, 9.9},
       1000,
       0,
       0x1p21 + 7,
       2.6226131240036913e-08,
       7.9572745250971337e-8},
  };
  for (const CloseBounds& bounds : cases) {
    EXPECT_NEAR(bounds.Integral(), bounds.integral, 1e-6 * bounds.magnitude)
        << bounds.zero << ": " << bounds.lower_ulps << " to " << bounds.upper_ulps;
  }
}

// Bounds between knots (x, y), with the integral of the spline's cubics between those doubles and
// that of their magnitude, both in exact rational arithmetic.
struct BoundsOfASpline {
  Values x, y;
  double lower, upper;
  double integral, magnitude;
};

// The integral between the bounds, both ways, within 1e-6 of that of |S|.
void ExpectToOneMillionth(const BoundsOfASpline& bounds) {
  CubicSpline spline;
  spline.Fit(bounds.x, bounds.y);
  const double tolerance = 1e-6 * bounds.magnitude;
  EXPECT_NEAR(spline.CalculateIntegral(bounds.lower, bounds.upper), bounds.integral, tolerance)
      << bounds.lower << " to " << bounds.upper;
  EXPECT_NEAR(spline.CalculateIntegral(bounds.upper, bounds.lower), -bounds.integral, tolerance)
      << bounds.upper << " to " << bounds.lower;
}

TEST(SplineQueries, TheIntegralOverManyNarrowIntervalsFarFromZeroKeepsToOneMillionth) {
  // 2100 knots far from 0, some units in the last place apart, with ordinates 1 and -1 by turns,
  // so that the spline is odd about their middle and its integral 0.
  // On the grid of x the points of each interval would round alike, and over so many intervals
  // the roundings would add up.
  struct Knots {
    double ulps_apart;
    double integral, magnitude;
  };
  constexpr int kKnots = 2100;
  constexpr double kStart = 1e15;
  const double ulp = std::nextafter(kStart, kInfinity) - kStart;
  for (const Knots& knots : {Knots{1025, 0, 168087.6616138934}, Knots{1, 0, 163.9879625501399}}) {
    Values x, y;
    for (int i = 0; i < kKnots; ++i) {
      x.push_back(kStart + i * knots.ulps_apart * ulp);
      y.push_back(i % 2 == 0 ? 1 : -1);
    }
    SCOPED_TRACE(testing::Message() << knots.ulps_apart << " units apart");
    ExpectToOneMillionth({x, y, x.front(), x.back(), knots.integral, knots.magnitude});
  }
}

TEST(SplineQueries, TheIntegralKeepsToOneMillionthHoweverCloseTheBoundsAndFarTheKnots) {
  // Far from 0 in a wide interval, 1 unit in the last place apart and beside a knot. Near 0 in
  // intervals whose left knot is far below, where the offsets from it are coarser than x and round
  // apart: 2^17 of their units, 1 unit of x, and 2^21 + 0.02 units with roundings of 0.98. Where a
  // steep root lies just past 2^20 + 2^10 from its left knot, with a mean |S| of 1.05e-8 of the
  // largest, and the rounding of that offset costs 1.7e-7. And the least distance, integral of |S|
  // and mean of |S| that are normal doubles, and the largest |S| and integral below 2^1020.
  constexpr double kFar = 0x1p52;
  const double kLargestBelow = std::nextafter(0x1p1020, 0.0);
  const Values kAlternating = {1, -1, 1, -1};
  const BoundsOfASpline cases[] = {
      {{1e15, 3e15, 5e15},
       {1, -1, 1},
       2e15,
       2e15 + 0.25,
       -0.09375000000000004,
       0.09375000000000004},
      {{1e15, 3e15, 5e15}, {1, -1, 1}, 3e15 - 0.5, 3e15, -0.5, 0.5},
      {{1e15, 3e15, 5e15}, {1, -1, 1}, 3e15, 3e15 + 0.5, -0.5, 0.5},
      {{-3e6, -1e6, 1e6, 3e6},
       kAlternating,
       1000,
       1000.0000152587891,
       2.0345047152290624e-08,
       2.0345047152290624e-08},
      {{-3e6, -1e6, 1e6, 3e6},
       kAlternating,
       1000,
       1000.0000000000001,
       1.5158241239987548e-16,
       1.5158241239987548e-16},
      {{-3e6, -1e6, 1e6, 3e6},
       kAlternating,
       999999.9999999999,
       1e6,
       1.1641532182693481e-10,
       1.1641532182693481e-10},
      {{-3 * kFar, -kFar, kFar, 3 * kFar},
       kAlternating,
       0x1p42 + 502.0 / 1024,
       0x1p42 + 0x1p21 + 522.0 / 1024,
       2730.6666920978264,
       2730.6666920978264},
      {{-1188077.0052777235, -1048576, 1775.0980096061248, 41697.800505252788, 3975048.0291021876,
        4356820.7374867657, 6096690.4964766502},
       {0.38220369463685344, 0.10494137450001029, -0.0009608282851576444, -0.05575887993292006,
        -0.3107988409837714, -0.18342895660090797, 0.3580995362347903},
       1023.99761455,
       1024.00175313,
       1.6701914592704393e-12,
       5.59335371425818e-12},
      {{0, 1, 2},
       {1e300, 2e300, 3e300},
       0,
       0x1p-1022,
       2.2250738585072015e-08,
       2.2250738585072015e-08},
      {{0, 1, 2, 3},
       {0x1p-1022, 0x1p-1022, 0x1p-1022, 0x1p-1022},
       0.5,
       2.25,
       0x1.cp-1022,
       0x1.cp-1022},
      {{0, 0.5, 1, 1.5},
       {kLargestBelow, kLargestBelow, kLargestBelow, kLargestBelow},
       0,
       1,
       kLargestBelow,
       kLargestBelow},
      {{0, 1, 2},
       {0x1p-1000, 0x1p-999, 0x1.8p-999},
       0.5,
       0.5 + 0x1p-22,
       3.337611053010276e-308,
       3.337611053010276e-308},
  };
  for (const BoundsOfASpline& bounds : cases) ExpectToOneMillionth(bounds);
}

TEST(SplineQueries, KeepsTheBendWhereSquaredWidthsAndValuesOverThemAreNormal) {
  // Eleven knots `width` apart with `value` and -`value` by turns, and the spline's value in the
  // middle of the first interval, its integral over all and that of |S|, in exact rational
  // arithmetic. Of w^2 and the largest |S| over w^2 the smaller is 1.011 and 1.034 times 2^-1022 in
  // the first two, and far below it in the others, where w^2 or the second derivatives underflow.
  const struct {
    double width, value;
    double middle, integral, magnitude;
    bool bends;
  } cases[] = {
      {1.5e-154, 1e-35, -5.490331491712707e-36, -8.660220994475136e-190, 9.418029196983023e-189,
       true},
      {1e150, 2.3e-8, -1.2627762430939228e-08, -1.3279005524861878e+142, 1.4440978102040635e+143,
       true},
      {1e-170, 1e-35, -5.490331491712707e-36, -5.773480662983426e-206, 6.278686131322015e-205,
       false},
      {1e150, 1e-30, -5.490331491712707e-31, -5.773480662983426e+119, 6.278686131322015e+120,
       false},
  };
  for (const auto& knots : cases) {
    SCOPED_TRACE(testing::Message() << knots.value << " on knots " << knots.width << " apart");
    Values x, y;
    for (int i = 0; i <= 10; ++i) {
      x.push_back(i * knots.width);
      y.push_back(i % 2 == 0 ? knots.value : -knots.value);
    }
    CubicSpline spline;
    spline.Fit(x, y);
    ASSERT_TRUE(spline.IsSolved());
    const double middle = spline.PredictValue(knots.width / 2);
    const double integral = spline.CalculateIntegral(x.front(), x.back());
    const double tolerance = 1e-6 * knots.magnitude;
    if (knots.bends) {
      EXPECT_NEAR(middle, knots.middle, 1e-12 * knots.value);
      EXPECT_NEAR(integral, knots.integral, tolerance);
    } else {
      // The straight line between each two knots is 0 in the middle, and so is its integral.
      EXPECT_EQ(middle, 0);
      EXPECT_NEAR(integral, 0, tolerance);
    }
  }
}

TEST(SplineQueries, TheIntegralIsThatOfTheSolvedCubicsWhichCanStrayFromTheExactSpline) {
  // The integral of the exact natural spline through the knots and that of its magnitude, in exact
  // rational arithmetic. Rounding in the solve spreads from a large second derivative to a small
  // one beside it: where S between the bounds is far smaller than on the next interval, or a wide
  // interval meets a far narrower one, the solved cubics miss the exact spline by more than 1e-6
  // of |S|, though the integral is still theirs to 1e-6.
  const struct {
    Values x, y;
    double lower, upper;
    double exact_integral, exact_magnitude;
    bool strays;
  } cases[] = {
      {{0, 1, 1.5, 2.5},
       {1e-11, 1e-11, 0.1, 1.5},
       0,
       1,
       1.199999881047533e-11,
       1.199999881047533e-11,
       false},
      {{0, 1, 1.5, 2.5},
       {1e-13, 1e-13, 0.1, 1.5},
       0,
       1,
       1.1999881047533077e-13,
       1.1999881047533077e-13,
       true},
      // Widths from 15.2 down to 2.8e-11.
      {{0, 15.181156298171421, 15.181156298199543, 15.181156298215159, 15.181156298669501,
        15.189386104588841, 15.18938614016114, 15.193370488870704, 15.344784505947505, 15.43},
       {-0.27606789949953553, 0.11307722790231622, 0.17893234152742915, 0.12162801634751852,
        0.21841284607979533, 0.19060791602026278, 0.06824755817756278, 0.21958697397429378,
        0.02672606661850141, -0.23509223576553526},
       0,
       15.43,
       -123902380875.08044,
       123902418229.6663,
       true},
  };
  for (const auto& knots : cases) {
    SCOPED_TRACE(testing::Message() << knots.y.front() << " at " << knots.x.front());
    CubicSpline spline;
    spline.Fit(knots.x, knots.y);
    const ExactIntegral solved(spline, knots.lower, knots.upper);
    EXPECT_NEAR(spline.CalculateIntegral(knots.lower, knots.upper), solved.value,
                1e-6 * solved.magnitude);
    const double stray = std::abs(solved.value - knots.exact_integral);
    EXPECT_EQ(stray > 1e-6 * knots.exact_magnitude, knots.strays) << stray;
  }
}

TEST(SplineQueries, AltMembersTakeAndReturnVariants) {
  const CubicSpline spline = Arch();
  const Variant values = spline.PredictArrayAlt(std::vector<Variant>{0.5, "1"});
  ASSERT_EQ(values.AsArray().size(), 2u);
  EXPECT_EQ(values.AsArray()(0).ToDouble(), 0.6875);
  EXPECT_EQ(values.AsArray()(1).ToDouble(), 1);
  EXPECT_ERROR(spline.PredictArrayAlt(0.5), mrvErrorExpectedVariantArray);
  EXPECT_ERROR_TEXT(spline.PredictArrayAlt(std::vector<Variant>{"one"}),
                    "General Error: Type mismatch");
  EXPECT_ERROR(spline.PredictArrayAlt(std::vector<Variant>{9, "one"}), mrvErrorSplineRange);

  EXPECT_EQ(spline.CalculateRootsAlt(0.6875, 0, 2, 4).AsArray()(1).ToDouble(), 1.5);
  EXPECT_TRUE(spline.CalculateRootsAlt(5, 0, 2).IsEmpty());
}

TEST(SplineQueries, RefuseArraysThatCannotBeRead) {
  const CubicSpline spline = Arch();
  for (const Array<double>& array : {Array<double>(), Array<double>(0), Array<double>(2, 2),
                                     Array<double>(std::vector<Bounds>{{1, 2}})}) {
    EXPECT_ERROR(spline.PredictArray(array), mrvErrorArraySizeExceeded);
    EXPECT_ERROR(spline.PredictArrayAlt(array), mrvErrorArraySizeExceeded);
  }
}

TEST(SplineQueries, NeedASolutionAndThenAnXInItsRange) {
  CubicSpline spline;
  EXPECT_ERROR(spline.NumObservations(), mrvErrorNotSolved);
  EXPECT_ERROR(spline.NumIntervals(), mrvErrorNotSolved);
  EXPECT_ERROR(spline.GetCubicByInterval(0), mrvErrorNotSolved);
  EXPECT_ERROR(spline.PredictArrayAlt(5), mrvErrorNotSolved);

  const std::function<void(double)> queries[] = {
      [&](double x) { spline.GetCubicByValue(x); },
      [&](double x) { spline.PredictValue(x); },
      [&](double x) {
        spline.PredictArray({1, x, 1});
      },
      [&](double x) {
        spline.PredictArrayAlt(Values{1, x});
      },
      [&](double x) { spline.CalculateDerivative(x); },
      [&](double x) { spline.CalculateIntegral(x, 1); },
      [&](double x) { spline.CalculateIntegral(1, x); },
      [&](double x) { spline.CalculateRoots(0, x, 1, 2); },
      [&](double x) { spline.CalculateRootsAlt(0, 1, x, 2); },
  };
  for (const auto& query : queries) {
    SCOPED_TRACE(&query - queries);
    spline.ClearFit();
    EXPECT_ERROR(query(kNan), mrvErrorNotSolved);
    spline = Arch();
    std::feclearexcept(FE_ALL_EXCEPT);
    for (const double x : {-1e-300, 2.0000000000000004, kNan}) {
      EXPECT_ERROR(query(x), mrvErrorSplineRange) << x;
    }
    EXPECT_FALSE(std::fetestexcept(FE_INVALID));
  }
}

TEST(SplineQueries, AnOverflowIsAnErrorNotAResult) {
  // Between the two high knots the spline rises past the largest double.
  CubicSpline spline;
  spline.Fit({0, 100, 200, 300}, {0, 1.7e308, 1.7e308, 0});
  EXPECT_ERROR(spline.PredictValue(150), mrvErrorEvaluation);
  EXPECT_ERROR(spline.PredictArray({150, -1}), mrvErrorEvaluation);
  EXPECT_ERROR(spline.PredictArray({-1, 150}), mrvErrorSplineRange);
  EXPECT_ERROR(spline.CalculateDerivative(150), mrvErrorDerivative);
  EXPECT_ERROR(spline.CalculateIntegral(0, 300), mrvErrorIntegral);

  spline.Fit({0, 1e-120, 2e-120}, {0, 1, 0});
  EXPECT_ERROR_TEXT(spline.GetCubicByInterval(1), "General Error: Overflow");
}

}  // namespace
}  // namespace morvane
