#include "numerics/roots.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "morvane/error.h"
#include "platform/checked_arithmetic.h"

namespace morvane::internal {
namespace {

constexpr std::size_t kMaxRoots = 32768;
constexpr int kMaxHalvings = 100;
constexpr double kRelativeTolerance = 1e-16;

// Two neighbours on the grid.
struct Bracket {
  double lower;
  double upper;
};

// The steps of the grid in which `residual` changes its sign or touches 0.
std::vector<Bracket> BracketRoots(const Function& residual, double lower_bound, double upper_bound,
                                  std::int32_t num_intervals) {
  const double step = (upper_bound - lower_bound) / num_intervals;
  if (!(lower_bound < upper_bound) || !std::isfinite(step)) return {};

  std::vector<Bracket> brackets;
  std::size_t num_zeros = 0;
  double x = lower_bound;
  std::optional<double> latest = residual(x);
  for (std::int32_t remaining = num_intervals; remaining > 0; --remaining) {
    const double previous_x = x;
    x = remaining == 1 ? upper_bound : std::min(x + step, upper_bound);
    const std::optional<double> value = residual(x);
    if (!value) continue;
    if (latest && std::min(*latest, *value) <= 0 && std::max(*latest, *value) >= 0) {
      brackets.push_back({previous_x, x});
    }
    // Give up before a flat function fills the memory with brackets.
    if (*value == 0 && ++num_zeros > kMaxRoots) throw Error(OverflowError);
    latest = value;
  }
  return brackets;
}

// Watches the residuals of a bisection: they fall towards a root and rise towards a pole.
class PoleDetector {
 public:
  PoleDetector(double at_one_end, double at_other_end) {
    Record(at_one_end);
    Record(at_other_end);
    at_start_ = latest_;
  }

  void Record(double residual) {
    (residual > 0 ? latest_.positive : latest_.negative) = std::abs(residual);
    peak_ = std::max(peak_, std::abs(residual));
  }

  bool FoundPole() const {
    // One side is enough, because a grid point may be as close to the pole as the search gets.
    const bool rose =
        latest_.positive > at_start_.positive || latest_.negative > at_start_.negative;
    // Between two flat tails a root's residual exceeds theirs too, but it has fallen from a peak.
    constexpr double kFallToRoot = 1e-6;
    return rose && latest_.Larger() >= std::max(at_start_.Larger(), kFallToRoot * peak_);
  }

 private:
  // The size of the residual on each side of the change of sign.
  struct Sides {
    double Larger() const { return std::max(negative, positive); }
    double negative = 0;
    double positive = 0;
  };

  Sides at_start_;
  Sides latest_;
  double peak_ = 0;
};

std::optional<double> BisectRoot(const Function& residual, Bracket bracket, double tolerance) {
  const std::optional<double> at_upper = residual(bracket.upper);
  const std::optional<double> at_lower = residual(bracket.lower);
  if (!at_upper || !at_lower) return std::nullopt;

  // The root is approached from the negative side.
  double root = *at_lower < 0 ? bracket.lower : bracket.upper;
  double step = *at_lower < 0 ? bracket.upper - root : bracket.lower - root;
  PoleDetector detector(*at_lower, *at_upper);
  for (int i = 0; i < kMaxHalvings; ++i) {
    step *= 0.5;
    const double middle = root + step;
    const std::optional<double> value = residual(middle);
    if (!value) return std::nullopt;
    if (*value == 0) return middle;
    if (*value < 0) root = middle;
    detector.Record(*value);
    if (std::abs(step) < tolerance) {
      if (detector.FoundPole()) break;
      return root;
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<double> FindRoots(const Function& function, double lower_bound, double upper_bound,
                              std::int32_t num_intervals, double y_value) {
  // No fault matters here: a residual that overflows still has its sign.
  const CheckedArithmetic arithmetic;
  if (!std::isfinite(y_value)) return {};
  if (upper_bound < lower_bound) std::swap(lower_bound, upper_bound);
  const double tolerance =
      (std::abs(lower_bound) / 2 + std::abs(upper_bound) / 2) * kRelativeTolerance;
  const Function residual = [&](double x) {
    std::optional<double> value = function(x);
    if (value) *value -= y_value;
    return value;
  };

  std::vector<double> roots;
  for (const Bracket& bracket : BracketRoots(residual, lower_bound, upper_bound, num_intervals)) {
    const std::size_t num_before = roots.size();
    for (const double end : {bracket.lower, bracket.upper}) {
      if (residual(end) == 0.0) roots.push_back(end);
    }
    if (roots.size() == num_before) {
      if (const auto root = BisectRoot(residual, bracket, tolerance)) roots.push_back(*root);
    }
    if (roots.size() > kMaxRoots) throw Error(OverflowError);
  }
  // A root on the grid belongs to two brackets.
  roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
  return roots;
}

void CheckNumIntervals(std::int32_t num_intervals) {
  constexpr std::int32_t kFewestIntervals = 3;
  if (num_intervals < kFewestIntervals) throw Error(mrvErrorInvalidArgument);
}

Variant RootsAsVariant(const std::vector<double>& roots) {
  return roots.empty() ? Variant() : Variant(roots);
}

}  // namespace morvane::internal
