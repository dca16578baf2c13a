#pragma once

#include <cmath>
#include <cstddef>
#include <span>
#include <utility>

#include "morvane/error.h"

// Coefficients are listed from the constant term upward.
namespace morvane::internal {

// Horner's scheme.
inline double PolynomialEvaluate(std::span<const double> coefficients, double x) {
  double sum = 0;
  for (std::size_t i = coefficients.size(); i-- > 0;) sum = sum * x + coefficients[i];
  return sum;
}

// A Chebyshev series, whose first coefficient counts half, by Clenshaw's recurrence. Throws
// ChebyshevRangeError outside [-1, 1].
inline double ChebyshevEvaluate(std::span<const double> coefficients, double x) {
  if (std::abs(x) > 1) throw Error(ChebyshevRangeError);
  double sum = 0;
  double previous = 0;
  for (std::size_t i = coefficients.size() - 1; i > 0; --i) {
    previous = std::exchange(sum, 2 * x * sum - previous + coefficients[i]);
  }
  return x * sum - previous + 0.5 * coefficients[0];
}

}  // namespace morvane::internal
