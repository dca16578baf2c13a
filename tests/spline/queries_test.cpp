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
       2.6226131240036903e-08,
       7.9572745250971337e-8},
  };
  for (const CloseBounds& bounds : cases) {
    EXPECT_NEAR(bounds.Integral(), bounds.integral, 1e-6 * bounds.magnitude)
        << bounds.zero << ": " << bounds.lower_ulps << " to " << bounds.upper_ulps;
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
