/*
 * Evaluates a polynomial in one transformed column, or in its reciprocal, and builds the catalogue
 * entry for it. PolynomialModel lists the terms for the equation's text, and MakeForm turns the
 * run-time degree into a PolynomialForm with that degree fixed. The form transforms x into u, then
 * gets values by Horner's rule and basis columns by repeated multiplication. The text, the
 * parameters and the columns must all keep to the same rising or falling order.
 */
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "catalog/linear_form.h"

namespace morvane::internal {
namespace {

// With the degree known to the compiler, Horner's rule stays in registers.
template <std::size_t kDegree>
class PolynomialForm final : public LinearForm {
 public:
  PolynomialForm(Factor argument, PowerOrder order)
      : transform_(argument.transform), divides_(argument.Divides()), order_(order) {}

  std::size_t NumLinearCoefficients() const override { return kDegree + 1; }

  void Evaluate(ConstColumns x, std::span<const double> parameters,
                std::span<double> values) const override {
    Block scratch;
    Horner(Apply(transform_, x.Column(0), scratch), parameters, values.first(x.rows()));
  }

  void EvaluateWithDerivatives(const ConstColumns& x, std::span<const double> parameters,
                               std::span<double> values,
                               const Columns& derivatives) const override {
    Block scratch;
    const double* u = Apply(transform_, x.Column(0), scratch);
    Horner(u, parameters, values.first(x.rows()));
    // The polynomial is linear in its coefficients, so its derivatives are the basis columns that
    // ComputeBasis stores.
    StorePowers(u, derivatives.Rows(0, x.rows()));
  }

 private:
  // Where the coefficient of a power stands among the parameters.
  std::size_t PositionOf(std::size_t power) const {
    // At degree 3 in falling order, the constant stands at position 3 and the cube at 0.
    return order_ == PowerOrder::kRising ? power : kDegree - power;
  }

  void Horner(const double* u, std::span<const double> parameters, std::span<double> values) const {
    std::array<double, kDegree + 1> falling;
    for (std::size_t k = 0; k <= kDegree; ++k) falling[k] = parameters[PositionOf(kDegree - k)];
    const auto run = [&](auto apply) {
      for (std::size_t row = 0; row < values.size(); ++row) {
        double sum = falling[0];
        for (std::size_t k = 1; k <= kDegree; ++k) sum = apply(sum, u[row]) + falling[k];
        values[row] = sum;
      }
    };
    // Chosen once, outside the loop over the rows. With division, a + b/u + c/u^2 is worked out as
    // (c/u + b)/u + a.
    if (divides_) {
      run(std::divides());
    } else {
      run(std::multiplies());
    }
  }

  void StorePowers(const double* u, Columns basis) const {
    std::ranges::fill(basis.Column(PositionOf(0)), 1.0);
    for (std::size_t power = 1; power <= kDegree; ++power) {
      const std::span<const double> lower = basis.Column(PositionOf(power - 1));
      const std::span<double> column = basis.Column(PositionOf(power));
      for (std::size_t row = 0; row < column.size(); ++row) column[row] = lower[row] * u[row];
    }
    // Inverted only after all the powers are built, since each is made from the one below it.
    if (!divides_) return;
    for (std::size_t power = 1; power <= kDegree; ++power) {
      for (double& element : basis.Column(PositionOf(power))) element = 1 / element;
    }
  }

  void ComputeBasis(ConstColumns x, Columns basis) const override {
    Block scratch;
    StorePowers(Apply(transform_, x.Column(0), scratch), basis.Rows(0, x.rows()));
  }

  Transform transform_;
  bool divides_;
  PowerOrder order_;
};

template <std::size_t kDegree = kMaxPolynomialDegree>
std::shared_ptr<const ClosedForm> MakeForm(Factor argument, std::size_t degree, PowerOrder order) {
  // Steps down from the maximum until kDegree matches. The degree must lie between 1 and
  // kMaxPolynomialDegree, as the recursion stops at those ends.
  if constexpr (kDegree > 1) {
    if (degree < kDegree) return MakeForm<kDegree - 1>(argument, degree, order);
  }
  return std::make_shared<PolynomialForm<kDegree>>(argument, order);
}

}  // namespace

CatalogEntry PolynomialModel(Factor argument, std::size_t degree, PowerOrder order,
                             std::string description) {
  std::vector<Term> terms = {kConstant};
  AppendPowers(argument, degree, terms);
  // Puts the constant last, where PositionOf(0) expects it.
  if (order == PowerOrder::kFalling) std::ranges::reverse(terms);
  return {.equation = SumText(terms),
          .description = std::move(description),
          .num_variables = 1,
          .num_parameters = terms.size(),
          .form = MakeForm(argument, degree, order)};
}

}  // namespace morvane::internal
