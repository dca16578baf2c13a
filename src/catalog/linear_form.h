#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "catalog/entry.h"
#include "catalog/terms.h"
#include "model/closed_form.h"
#include "numerics/elementary.h"
#include "numerics/matrix.h"

namespace morvane::internal {

// The sum of the terms, each with its parameter, added in their order.
CatalogEntry SumModel(const std::vector<Term>& terms, std::string description = {});

// The exponential of such a sum.
CatalogEntry ExponentialModel(const std::vector<Term>& terms, std::string description);

enum class PowerOrder { kRising, kFalling };
inline constexpr std::size_t kMaxPolynomialDegree = 10;

// A polynomial in x, log(x) or the reciprocal of either. It is evaluated by Horner's rule, so its
// value can exist where a power, and with it a derivative, overflows.
CatalogEntry PolynomialModel(Factor argument, std::size_t degree, PowerOrder order,
                             std::string description);

// A model that is linear in its parameters, and so its own linearised form.
class LinearForm : public ClosedForm {
 public:
  bool IsLinear() const final { return true; }
  void BackTransform(std::span<double>) const final {}

  void Linearize(ConstColumns x, std::span<const double> y, Columns basis,
                 std::span<double> response) const final {
    ComputeBasis(x, basis);
    for (std::size_t row = 0; row < x.rows(); ++row) response[row] = y[row];
  }

 protected:
  using Block = std::array<double, kBlockRows>;

  // A column for each term: these are the derivatives too.
  virtual void ComputeBasis(ConstColumns x, Columns basis) const = 0;

  // The transformed column, which lies in `scratch` unless it is `x` itself.
  static const double* Apply(Transform transform, std::span<const double> x, Block& scratch) {
    const auto fill = [&](auto function) {
      std::ranges::transform(x, scratch.begin(), function);
      return scratch.data();
    };
    switch (transform) {
      case Transform::kLog:
        return fill([](double value) { return Log(value); });
      case Transform::kExp:
        return fill([](double value) { return Exp(value); });
      case Transform::kExpOfNegative:
        return fill([](double value) { return Exp(-value); });
      case Transform::kCos:
        return fill([](double value) { return std::cos(value); });
      case Transform::kSin:
        return fill([](double value) { return std::sin(value); });
      case Transform::kIdentity:
        break;
    }
    return x.data();
  }
};

}  // namespace morvane::internal
