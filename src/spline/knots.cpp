#include "spline/knots.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <numeric>

#include "numerics/sorting.h"
#include "platform/checked_arithmetic.h"

namespace morvane::internal {

bool AscendsStrictly(std::span<const double> x) {
  return std::ranges::adjacent_find(x, std::greater_equal()) == x.end();
}

std::size_t CountKnots(std::span<const double> x) {
  std::vector<double> numbers;
  std::copy_if(x.begin(), x.end(), std::back_inserter(numbers),
               [](double value) { return !std::isnan(value); });
  std::sort(numbers.begin(), numbers.end());
  const auto repeats = std::distance(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return x.size() - static_cast<std::size_t>(repeats);
}

Knots AverageDuplicates(std::span<const double> x, std::span<const double> y,
                        std::span<double> means) {
  const CheckedArithmetic arithmetic;
  Knots knots{{x.begin(), x.end()}, {}};
  std::vector<std::int32_t> rows(x.size());
  std::iota(rows.begin(), rows.end(), 0);
  // Even pairs that already ascend are sorted: the sort may turn a run of equal x around, and the
  // mean sums its y values in the order that the sort leaves.
  SortPairs(knots.x, rows, SortOrder::kAscending);

  // Each run of equal x values shrinks to one, in place.
  knots.y.reserve(x.size());
  for (std::size_t first = 0, end = 0; first < x.size(); first = end) {
    double sum = y[rows[first]];
    for (end = first + 1; end < x.size() && knots.x[end] == knots.x[first]; ++end) {
      sum += y[rows[end]];
    }
    const double mean = sum / static_cast<double>(end - first);
    for (std::size_t i = first; i < end; ++i) means[rows[i]] = mean;
    knots.x[knots.y.size()] = knots.x[first];
    knots.y.push_back(mean);
  }
  arithmetic.Check();

  knots.x.resize(knots.y.size());
  knots.x.shrink_to_fit();
  knots.y.shrink_to_fit();
  return knots;
}

}  // namespace morvane::internal
