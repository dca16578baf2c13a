#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>

#include "numerics/matrix.h"

// The inner loops over columns. The columns of one call are equally long.
namespace morvane::internal {

// Combines term(0) to term(count - 1) in any order; `neutral` changes no result. The compiler may
// not reorder such a chain, so this one is written as independent ones, which fill the vector
// registers and hide each other's latency.
template <typename Combine, typename Term>
double FoldTerms(std::size_t count, double neutral, Combine combine, Term term) {
  constexpr std::size_t kLanes = 8;
  std::array<double, kLanes> lanes;
  lanes.fill(neutral);
  std::size_t i = 0;
  for (; i + kLanes <= count; i += kLanes) {
    // Left to unroll this fully, GCC vectorises the outer loop instead, at a third of the speed.
#pragma GCC unroll 4
    for (std::size_t lane = 0; lane < kLanes; ++lane)
      lanes[lane] = combine(lanes[lane], term(i + lane));
  }
  double result = neutral;
  for (std::size_t lane = 0; lane < kLanes / 2; ++lane) {
    result = combine(result, combine(lanes[lane], lanes[lane + kLanes / 2]));
  }
  for (; i < count; ++i) result = combine(result, term(i));
  return result;
}

template <typename Term>
double SumTerms(std::size_t count, Term term) {
  return FoldTerms(count, 0, std::plus(), term);
}

inline double Dot(std::span<const double> a, std::span<const double> b) {
  return SumTerms(a.size(), [&](std::size_t i) { return a[i] * b[i]; });
}

// AddDots is at its best with this many columns on the left, or a multiple.
inline constexpr std::size_t kDotsAtOnce = 4;

// sums(i, j) += Dot(left.Column(i), right.Column(j)): for all i and j, or only for i <= j.
void AddDots(const ConstColumns& left, const ConstColumns& right, const Columns& sums);
void AddUpperDots(const ConstColumns& left, const ConstColumns& right, const Columns& sums);

inline double SumOfMagnitudes(std::span<const double> column) {
  return SumTerms(column.size(), [&](std::size_t i) { return std::abs(column[i]); });
}

// Whether no value is a NaN or larger in size than `limit`. Looks at the bits, which are ordered as
// the sizes are; that raises no fault and vectorises.
inline bool AllWithin(std::span<const double> values, double limit) {
  std::uint64_t borrows = 0;
  for (const double value : values) {
    borrows |= std::bit_cast<std::uint64_t>(limit) - std::bit_cast<std::uint64_t>(std::abs(value));
  }
  return borrows >> 63 == 0;
}

inline bool AllFinite(std::span<const double> values) {
  return AllWithin(values, std::numeric_limits<double>::max());
}

// results[row] = formula(row), which must not read `results`.
template <typename Formula>
void FillRows(double* __restrict results, std::size_t rows, Formula formula) {
#pragma GCC unroll 4
  for (std::size_t row = 0; row < rows; ++row) results[row] = formula(row);
}

// target += factor * source, which must not overlap it.
inline void AddScaled(double* __restrict target, double factor, std::span<const double> source) {
#pragma GCC unroll 4
  for (std::size_t i = 0; i < source.size(); ++i) target[i] += factor * source[i];
}

// target = source - target
inline void SubtractFrom(std::span<const double> source, double* __restrict target) {
  for (std::size_t i = 0; i < source.size(); ++i) target[i] = source[i] - target[i];
}

inline void Scale(std::span<double> column, double factor) {
  for (double& element : column) element *= factor;
}

}  // namespace morvane::internal
