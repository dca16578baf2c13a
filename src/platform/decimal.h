#pragma once

#include <cstddef>
#include <string>

namespace morvane::internal {

// The first kGeneralDigits decimal digits of a finite magnitude, which can be scaled and rounded
// without error or overflow.
class Decimal {
 public:
  explicit Decimal(double value);

  bool IsZero() const { return digits_.empty(); }

  // How many digits stand before the point; for a number below 0.1, minus the zeros after it.
  std::ptrdiff_t order() const { return order_; }

  void MultiplyByPowerOfTen(std::ptrdiff_t exponent) { order_ += exponent; }

  // Rounds half away from zero to `places` digits after the point.
  void Round(std::ptrdiff_t places);

  // The digits before the point, without leading zeros, and after it, without trailing zeros.
  std::string WholeDigits() const;
  std::string FractionDigits() const;

 private:
  void DropTrailing(char digit) { digits_.erase(digits_.find_last_not_of(digit) + 1); }

  std::string digits_;
  std::ptrdiff_t order_ = 0;
};

}  // namespace morvane::internal
