#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

// The exponential, in which most fits spend most of their time. Unlike a call into the maths
// library, this one is inlined and vectorised, and gives the same bits on every system.
//
// Tang's table method: with x = (128 m + j) ln(2)/128 + r, exp(x) is 2^m 2^(j/128) exp(r), and r is
// so small that five terms of the series give exp(r) - 1. The error is below 0.52 units in the last
// place.
namespace morvane::internal {

inline constexpr int kExpTableBits = 7;
inline constexpr std::size_t kExpTableSize = std::size_t{1} << kExpTableBits;

// 2^(j/128) is value (1 + correction).
struct PowerOfTwo {
  double value;
  double correction;
};
extern const std::array<PowerOfTwo, kExpTableSize> kPowersOfTwo;

// Up to this size of x, no step comes near the ends of the double range.
inline constexpr double kMaxModerateExponent = 640;

inline double ExpOfModerate(double x) {
  // Adding this rounds to a whole number, and leaves that in the low bits.
  constexpr double kRounder = 0x1.8p52;
  // ln(2)/128 in two parts, the first short enough for its multiples to be exact.
  constexpr double kStepHigh = 0x1.62e42feep-1 / kExpTableSize;
  constexpr double kStepLow = 0x1.a39ef35793c76p-33 / kExpTableSize;
  constexpr int kMantissaBits = 52;

  const double rounded = x * (1 / (kStepHigh + kStepLow)) + kRounder;
  const double steps = rounded - kRounder;
  const double r = (x - steps * kStepHigh) - steps * kStepLow;
  const double square = r * r;
  const double rest = (1.0 / 2 + r * (1.0 / 6)) + square * (1.0 / 24 + r * (1.0 / 120));

  const auto bits = std::bit_cast<std::uint64_t>(rounded);
  const std::size_t j = bits % kExpTableSize;
  const double scale = std::bit_cast<double>(std::bit_cast<std::uint64_t>(kPowersOfTwo[j].value) +
                                             (bits >> kExpTableBits << kMantissaBits));
  return scale + scale * ((kPowersOfTwo[j].correction + r) + square * rest);
}

// Leaves an overflow in the caller's CheckedArithmetic scope.
double ExpOfExtreme(double x);

inline double Exp(double x) {
  return std::abs(x) <= kMaxModerateExponent ? ExpOfModerate(x) : ExpOfExtreme(x);
}

// The same for each of `x`, which `results` must not overlap.
void ExpOfColumn(std::span<const double> x, double* results);

}  // namespace morvane::internal
