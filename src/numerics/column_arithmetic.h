#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

// The inner loops over columns. The columns of one call are equally long.
namespace morvane::internal {

// The sum of term(0) to term(count - 1). The compiler may not reorder a sum, so this one is written
// as independent partial sums, which fill the vector registers and hide the adder's latency.
template <typename Term>
double SumTerms(std::size_t count, Term term) {
  constexpr std::size_t kLanes = 8;
  std::array<double, kLanes> sums{};
  std::size_t i = 0;
  for (; i + kLanes <= count; i += kLanes) {
    // Left to unroll this fully, GCC vectorises the outer loop instead, at a third of the speed.
#pragma GCC unroll 4
    for (std::size_t lane = 0; lane < kLanes; ++lane) sums[lane] += term(i + lane);
  }
  double sum = 0;
  for (std::size_t lane = 0; lane < kLanes / 2; ++lane) sum += sums[lane] + sums[lane + kLanes / 2];
  for (; i < count; ++i) sum += term(i);
  return sum;
}

inline double Dot(std::span<const double> a, std::span<const double> b) {
  return SumTerms(a.size(), [&](std::size_t i) { return a[i] * b[i]; });
}

inline double SumOfMagnitudes(std::span<const double> column) {
  return SumTerms(column.size(), [&](std::size_t i) { return std::abs(column[i]); });
}

// Looks at the bits, which raises no fault and vectorises.
inline bool AllFinite(std::span<const double> values) {
  constexpr std::uint64_t kExponentBits = 0x7FF0'0000'0000'0000;
  constexpr std::uint64_t kExponentUnit = 0x0010'0000'0000'0000;
  std::uint64_t carries = 0;
  for (const double value : values) {
    carries |= (std::bit_cast<std::uint64_t>(value) & kExponentBits) + kExponentUnit;
  }
  return carries >> 63 == 0;
}

// results[row] = formula(row), which must not read `results`.
template <typename Formula>
void FillRows(double* __restrict results, std::size_t rows, Formula formula) {
#pragma GCC unroll 4
  for (std::size_t row = 0; row < rows; ++row) results[row] = formula(row);
}

// target += factor * source
inline void AddScaled(std::span<double> target, double factor, std::span<const double> source) {
#pragma GCC unroll 4
  for (std::size_t i = 0; i < target.size(); ++i) target[i] += factor * source[i];
}

inline void Scale(std::span<double> column, double factor) {
  for (double& element : column) element *= factor;
}

}  // namespace morvane::internal
