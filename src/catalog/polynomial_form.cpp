#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "catalog/linear_form.h"

namespace morvane::internal {
namespace {

class PolynomialForm final : public LinearForm {
 public:
  PolynomialForm(Factor argument, std::size_t degree, PowerOrder order)
      : transform_(argument.transform),
        divides_(argument.Divides()),
        degree_(degree),
        order_(order) {}

  std::size_t NumLinearCoefficients() const override { return degree_ + 1; }

  void Evaluate(ConstColumns x, std::span<const double> parameters,
                std::span<double> values) const override {
    Block scratch;
    Horner(Apply(transform_, x.Column(0), scratch), parameters, values.first(x.rows()));
  }

  void EvaluateWithDerivatives(ConstColumns x, std::span<const double> parameters,
                               std::span<double> values, Columns derivatives) const override {
    Block scratch;
    const double* u = Apply(transform_, x.Column(0), scratch);
    Horner(u, parameters, values.first(x.rows()));
    StorePowers(u, derivatives.Rows(0, x.rows()));
  }

 private:
  // Where the coefficient of a power stands among the parameters.
  std::size_t PositionOf(std::size_t power) const {
    return order_ == PowerOrder::kRising ? power : degree_ - power;
  }

  void Horner(const double* u, std::span<const double> parameters, std::span<double> sums) const {
    std::ranges::fill(sums, parameters[PositionOf(degree_)]);
    for (std::size_t power = degree_; power-- > 0;) {
      const double next = parameters[PositionOf(power)];
      if (divides_) {
        for (std::size_t row = 0; row < sums.size(); ++row) sums[row] = sums[row] / u[row] + next;
      } else {
        for (std::size_t row = 0; row < sums.size(); ++row) sums[row] = sums[row] * u[row] + next;
      }
    }
  }

  void StorePowers(const double* u, Columns basis) const {
    std::ranges::fill(basis.Column(PositionOf(0)), 1.0);
    for (std::size_t power = 1; power <= degree_; ++power) {
      const std::span<const double> lower = basis.Column(PositionOf(power - 1));
      const std::span<double> column = basis.Column(PositionOf(power));
      for (std::size_t row = 0; row < column.size(); ++row) column[row] = lower[row] * u[row];
    }
    if (!divides_) return;
    for (std::size_t power = 1; power <= degree_; ++power) {
      for (double& element : basis.Column(PositionOf(power))) element = 1 / element;
    }
  }

  void ComputeBasis(ConstColumns x, Columns basis) const override {
    Block scratch;
    StorePowers(Apply(transform_, x.Column(0), scratch), basis.Rows(0, x.rows()));
  }

  Transform transform_;
  bool divides_;
  std::size_t degree_;
  PowerOrder order_;
};

}  // namespace

CatalogEntry PolynomialModel(Factor argument, std::size_t degree, PowerOrder order,
                             std::string description) {
  std::vector<Term> terms = {kConstant};
  AppendPowers(argument, degree, terms);
  if (order == PowerOrder::kFalling) std::ranges::reverse(terms);
  return {.equation = SumText(terms),
          .description = std::move(description),
          .num_variables = 1,
          .num_parameters = terms.size(),
          .form = std::make_shared<PolynomialForm>(argument, degree, order)};
}

}  // namespace morvane::internal
