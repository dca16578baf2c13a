/*
 * Builds the list of jobs that Morvane and its peers both carry out. A model is a generic lambda
 * that returns the value and can pass partial derivatives to its last argument; NoisyData calls it
 * to make the data, and ByHand turns it into the residual and Jacobian callbacks of the peers. The
 * problems have static storage, so the closures that refer to them can run after MakeWorkloads has
 * returned. The figure to compare is the sum of squares for a fit, and the sum of predictions or
 * the integral for a spline.
 */
#include "workloads.h"

#include <morvane/morvane.h>

#include <cmath>
#include <deque>
#include <memory>
#include <numeric>
#include <random>

#include "peers.h"

namespace {

// Each model is written as a careful user of the peers would write it. `x` points to the first
// variable of an observation, and `derivative(k, value)` takes the derivative by parameter k; where
// only the value is wanted, the compiler drops that work.
constexpr auto kGaussian = [](const double* p, const double* x, auto derivative) {
  // With p = {5, 4, 1.5} and x = 5.5, z is 1 and the exponential 0.607, so the value is 3.03 and
  // the derivatives by p[1] and p[2] are both 2.02.
  const double z = (*x - p[1]) / p[2];
  const double peak = std::exp(-0.5 * z * z);
  derivative(0, peak);
  derivative(1, p[0] * peak * z / p[2]);
  derivative(2, p[0] * peak * z * z / p[2]);
  return p[0] * peak;
};

constexpr auto kHoerl = [](const double* p, const double* x, auto derivative) {
  // The logarithm below is finite only for x above 0, which the grid for this model ensures by
  // beginning at 0.1.
  const double powers = std::pow(p[1], *x) * std::pow(*x, p[2]);
  derivative(0, powers);
  derivative(1, p[0] * powers * *x / p[1]);
  derivative(2, p[0] * powers * std::log(*x));
  return p[0] * powers;
};

constexpr auto kQuintic = [](const double* p, const double* x, auto derivative) {
  double power = 1;
  // p[5] is the constant term and p[0] belongs to x^5, so the power grows as k falls: k = 5 gets
  // 1, k = 4 gets x.
  for (int k = 5; k >= 0; --k, power *= *x) derivative(k, power);
  return ((((p[0] * *x + p[1]) * *x + p[2]) * *x + p[3]) * *x + p[4]) * *x + p[5];
};

constexpr std::size_t kPlaneRows = 10'000;
constexpr std::size_t kPlaneVariables = 50;
constexpr auto kPlane = [](const double* p, const double* x, auto derivative) {
  double sum = p[kPlaneVariables];
  derivative(kPlaneVariables, 1);
  for (std::size_t k = 0; k < kPlaneVariables; ++k) {
    // `x` points into the first variable's block, and the same row of variable k lies k blocks
    // further on: 20,000 elements for k = 2.
    derivative(k, x[k * kPlaneRows]);
    sum += p[k] * x[k * kPlaneRows];
  }
  return sum;
};

constexpr auto kSaturation = [](const double* p, const double* x, auto derivative) {
  // With p = {10, 3} and x = 3 the share is 0.5, the value 5 and the derivative by p[1] -10 * 0.5
  // / 6 = -0.83.
  const double share = *x / (p[1] + *x);
  derivative(0, share);
  derivative(1, -p[0] * share / (p[1] + *x));
  return p[0] * share;
};

constexpr auto kDecay = [](const double* p, const double* x, auto) {
  return p[0] * std::exp(-p[1] * *x) + p[2];
};

constexpr auto kTwoPeaks = [](const double* p, const double* x, auto) {
  return p[0] * std::exp(-p[1] * *x) + p[2] * std::exp(-std::pow((*x - p[3]) / p[4], 2)) +
         p[5] * std::exp(-std::pow((*x - p[6]) / p[7], 2));
};

constexpr auto kNoDerivatives = [](std::size_t, double) {};

std::vector<double> Grid(std::size_t count, double first, double last) {
  std::vector<double> x(count);
  // Needs a count of at least 2. The 1.0 makes the division a floating-point one, and the last
  // weight is exactly 1, so the grid ends exactly at `last`.
  for (std::size_t i = 0; i < count; ++i) x[i] = std::lerp(first, last, i / (count - 1.0));
  return x;
}

std::vector<double> Scatter(std::size_t count) {
  std::mt19937 random(1);
  std::vector<double> values(count);
  for (double& value : values) value = std::uniform_real_distribution(-1.0, 1.0)(random);
  return values;
}

// Without a start the peers begin at 1, as a new parameter does, and Morvane computes its own.
template <typename Model>
const Problem& NoisyData(Model model, std::vector<double> x, const std::vector<double>& truth,
                         double noise, std::vector<double> start = {}) {
  // A deque keeps its elements in place when one is added at the end, so references returned
  // earlier stay valid for the closures that hold them.
  static std::deque<Problem> problems;
  // Only the plane has more than 50 parameters. Its 500,000 x values make 10,000 rows, where the
  // other models have one y for each x.
  std::vector<double> y(truth.size() > kPlaneVariables ? kPlaneRows : x.size());
  // A fresh generator with a fixed seed makes the data independent of the order in which the
  // workloads are built.
  std::mt19937 random(2);
  std::normal_distribution error(0.0, noise);
  for (std::size_t i = 0; i < y.size(); ++i) {
    y[i] = model(truth.data(), &x[i], kNoDerivatives) + error(random);
  }
  start.resize(truth.size(), 1);
  return problems.emplace_back(Problem{std::move(x), std::move(y), std::move(start)});
}

template <typename Model>
HandWrittenModel ByHand(Model model) {
  return {[model](const Problem& problem, const double* p, double* residuals) {
            for (std::size_t i = 0; i < problem.y.size(); ++i) {
              residuals[i] = model(p, &problem.x[i], kNoDerivatives) - problem.y[i];
            }
          },
          [model](const Problem& problem, const double* p, double* jacobian, std::size_t row_stride,
                  std::size_t column_stride) {
            for (std::size_t i = 0; i < problem.y.size(); ++i) {
              model(p, &problem.x[i], [&](std::size_t k, double value) {
                jacobian[i * row_stride + k * column_stride] = value;
              });
            }
          }};
}

Contender MorvaneFit(const std::shared_ptr<morvane::Regression>& fit, const Problem& problem) {
  // A start of all ones is taken as none given, and no estimates are set.
  if (problem.start != std::vector<double>(problem.start.size(), 1)) {
    auto start = problem.start.begin();
    for (const auto& parameter : *fit->RegressionParameters())
      parameter->SetInitialEstimate(*start++);
  }
  // One range for the rows and, with several variables, a second for the variables: the plane's
  // flat vector is described as 10,000 rows by variables 0 to 49.
  std::vector bounds = {morvane::Bounds::FromCount(problem.y.size())};
  if (fit->NumIndependentVariables() > 1) bounds.push_back({0, fit->NumIndependentVariables() - 1});
  return {"Morvane", [fit, &problem, bounds] {
            fit->Fit({problem.x.data(), bounds}, problem.y);
            return fit->SSE();
          }};
}

template <typename Class = morvane::NonlinearRegression, typename Model>
Workload Predefined(const std::string& name, std::int32_t model_id, Model model,
                    const Problem& problem) {
  const auto fit = std::make_shared<Class>();
  fit->DefineInternalModel(model_id);
  return {
      name,
      {MorvaneFit(fit, problem),
       {"lmder1", [&problem, by_hand = ByHand(model)] { return FitWithMinpack(problem, by_hand); }},
       {"GSL", [&problem, by_hand = ByHand(model)] { return FitWithGsl(problem, by_hand); }}}};
}

// The letters in `text` must follow the order of `problem.start`, since the muParser side names
// the parameters a, b, c by position.
Workload Text(const std::string& name, const std::string& text, const Problem& problem) {
  const auto fit = std::make_shared<morvane::NonlinearRegression>();
  fit->DefineUserModel(text);
  return {name, {MorvaneFit(fit, problem), {"muParser", MakeMuParserFit(problem, text)}}};
}

constexpr std::size_t kSplineKnots = 1'000'000;

const Problem& SplineKnots() {
  static const Problem& knots = NoisyData(kDecay, Grid(kSplineKnots, 0, 10), {5, 0.7, 1}, 0.05);
  return knots;
}

Workload Spline() {
  static const Problem& knots = SplineKnots();
  // GSL refuses to evaluate a spline outside its knots, so the queries stay between 0 and 10.
  static const std::vector<double> queries = Grid(kSplineKnots, 0.001, 9.999);
  const auto sum = [](const std::vector<double>& y) { return std::reduce(y.begin(), y.end()); };
  return {"spline, 10^6 knots and predictions",
          {{"Morvane",
            [sum] {
              // A new spline in each run, so that fitting is timed along with prediction, as on
              // the GSL side.
              morvane::CubicSpline spline;
              spline.Fit(knots.x, knots.y);
              return sum(spline.PredictArray(queries));
            }},
           {"GSL", [sum] { return sum(InterpolateWithGsl(knots.x, knots.y, queries)); }}}};
}

// The integral alone, of a spline fitted beforehand.
Workload SplineIntegral() {
  static const Problem& knots = SplineKnots();
  const auto spline = std::make_shared<morvane::CubicSpline>();
  spline->Fit(knots.x, knots.y);
  return {
      "spline integral, 10^6 knots",
      {{"Morvane", [spline] { return spline->CalculateIntegral(knots.x.front(), knots.x.back()); }},
       {"GSL", MakeGslSplineIntegral(knots.x, knots.y)}}};
}

}  // namespace

std::vector<Workload> MakeWorkloads() {
  constexpr std::size_t kMany = 100'000;
  return {
      Predefined("Gaussian (69), 100,000 points", 69, kGaussian,
                 NoisyData(kGaussian, Grid(kMany, 0, 10), {5, 4, 1.5}, 0.05, {4, 4.5, 1})),
      Predefined("Hoerl (51), 100,000 points", 51, kHoerl,
                 NoisyData(kHoerl, Grid(kMany, 0.1, 10), {2, 0.8, 1.5}, 0.05, {1.5, 0.9, 1.2})),
      Predefined("quintic (5), 100,000 points", 5, kQuintic,
                 NoisyData(kQuintic, Grid(kMany, -2, 2), {0.5, -1, 2, 0.3, -2, 4}, 0.05)),
      Predefined<morvane::MultipleNonlinearRegression>(
          "50 variables (5701), 10,000 rows", 5701, kPlane,
          NoisyData(kPlane, Scatter(kPlaneRows * kPlaneVariables), Grid(kPlaneVariables + 1, -3, 4),
                    0.05)),
      Predefined("saturation (49), 25 points", 49, kSaturation,
                 NoisyData(kSaturation, Grid(25, 0.5, 20), {10, 3}, 0.1, {7, 1.5})),
      Text("text, decay, 100,000 points", "a*exp(-b*x)+c",
           NoisyData(kDecay, Grid(kMany, 0, 10), {5, 0.7, 1}, 0.05, {3, 1, 0.5})),
      Text("text, two peaks, 2,000 points", "a*exp(-b*x)+c*exp(-(x-d)^2/e^2)+f*exp(-(x-g)^2/h^2)",
           NoisyData(kTwoPeaks, Grid(2000, 1, 250), {100, 0.01, 100, 70, 23, 70, 180, 18}, 2.5,
                     {95, 0.012, 90, 65, 20, 75, 175, 20})),
      Spline(),
      SplineIntegral(),
  };
}
