#pragma once

#include <cmath>
#include <optional>

#include "numerics/elementary.h"

namespace morvane::internal {

// A number that is raised to a power. It carries its logarithm, which the power and the derivatives
// share: a formula that declares a parameter as Base pays for one logarithm a block. It converts
// from and to double without a fault, and Pow and Log of it fail exactly where those of a double
// do.
class Base {
 public:
  Base() = default;
  Base(double value) : value_(value), log_(value > 0 ? std::log(value) : 0) {}
  operator double() const { return value_; }

  friend double Log(const Base& base) { return base.value_ > 0 ? base.log_ : Log(base.value_); }

  friend double Pow(const Base& base, double exponent) {
    const std::optional<double> log = base.LogOfModeratePower(exponent);
    return log ? ExpOfModerate(*log) : Pow(base.value_, exponent);
  }

  // u^p * v^q.
  friend double PowerProduct(const Base& u, double p, const Base& v, double q) {
    const std::optional<double> first = u.LogOfModeratePower(p);
    const std::optional<double> second = v.LogOfModeratePower(q);
    return first && second ? ExpOfModerate(*first + *second) : Pow(u.value_, p) * Pow(v.value_, q);
  }

 private:
  // exp(p * log(u)) loses about |p * log(u)| units in the last place, as much as the rounding of p
  // itself costs. Beyond this limit, and so wherever a power can fail, the maths library takes
  // over.
  static constexpr double kMaxLogOfPower = 32;

  // Times any logarithm, this is still finite.
  static constexpr double kMaxExponent = 1e300;

  std::optional<double> LogOfModeratePower(double exponent) const {
    if (!(value_ > 0 && std::abs(exponent) <= kMaxExponent)) return std::nullopt;
    const double log = exponent * log_;
    if (std::abs(log) > kMaxLogOfPower) return std::nullopt;
    return log;
  }

  double value_;
  double log_;
};

}  // namespace morvane::internal
