/*
 * Builds at compile time the table that ExpOfModerate reads, and serves what the inlined code
 * leaves over: large arguments, which go to std::exp, and whole columns.
 */
#include "numerics/exponential.h"

#include <numbers>

#include "numerics/column_arithmetic.h"
#include "numerics/elementary.h"

namespace morvane::internal {
namespace {

constexpr std::array<PowerOfTwo, kExpTableSize> TabulatePowersOfTwo() {
  constexpr int kTerms = 24;
  std::array<PowerOfTwo, kExpTableSize> table{};
  for (std::size_t j = 0; j < table.size(); ++j) {
    const long double x = std::numbers::ln2_v<long double> * j / kExpTableSize;
    long double power = 1;
    // Horner's scheme, innermost term first; x stays below ln 2, so the terms left out come to
    // less than 1/25!.
    for (int term = kTerms; term > 0; --term) power = 1 + power * x / term;
    const auto value = static_cast<double>(power);
    table[j] = {value, static_cast<double>((power - value) / value)};
  }
  return table;
}

}  // namespace

constinit const std::array<PowerOfTwo, kExpTableSize> kPowersOfTwo = TabulatePowersOfTwo();

double ExpOfExtreme(double x) { return FaultUnlessFinite(std::exp(x), kOverflow); }

void ExpOfColumn(std::span<const double> x, double* results) {
  // One test ahead spares the loop a branch per row; a single larger x sends every row through
  // Exp.
  if (AllWithin(x, kMaxModerateExponent)) {
    FillRows(results, x.size(), [x](std::size_t row) { return ExpOfModerate(x[row]); });
  } else {
    FillRows(results, x.size(), [x](std::size_t row) { return Exp(x[row]); });
  }
}

}  // namespace morvane::internal
