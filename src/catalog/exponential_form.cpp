/*
 * Makes an exponential model by wrapping the closed form of a sum. ExponentialForm lets the inner
 * form compute the exponent, then adjusts the values, derivatives or response in place.
 */
#include <memory>
#include <utility>

#include "catalog/linear_form.h"

namespace morvane::internal {
namespace {

// The exponential of a linear model, which is therefore the linearised form of log(y).
class ExponentialForm final : public ClosedForm {
 public:
  explicit ExponentialForm(std::shared_ptr<const ClosedForm> exponent)
      : exponent_(std::move(exponent)) {}

  void Evaluate(ConstColumns x, std::span<const double> parameters,
                std::span<double> values) const override {
    exponent_->Evaluate(x, parameters, values);
    for (double& value : values.first(x.rows())) value = Exp(value);
  }

  void EvaluateWithDerivatives(const ConstColumns& x, std::span<const double> parameters,
                               std::span<double> values,
                               const Columns& derivatives) const override {
    exponent_->EvaluateWithDerivatives(x, parameters, values, derivatives);
    for (double& value : values.first(x.rows())) value = Exp(value);
    // By the chain rule each derivative is the exponent's derivative times the value, so the
    // values must already be exponentiated. For exp(a*x) with a = 0.5 and x = 2, the exponent's
    // derivative is 2 and the result 2 * e, about 5.44.
    for (std::size_t position = 0; position < NumLinearCoefficients(); ++position) {
      const std::span<double> column = derivatives.Column(position);
      for (std::size_t row = 0; row < x.rows(); ++row) column[row] *= values[row];
    }
  }

  bool IsLinear() const override { return false; }
  std::size_t NumLinearCoefficients() const override { return exponent_->NumLinearCoefficients(); }

  void Linearize(ConstColumns x, std::span<const double> y, Columns basis,
                 std::span<double> response) const override {
    exponent_->Linearize(x, y, basis, response);
    // Only the response changes: the basis columns of the exponent serve as they are.
    for (double& value : response.first(x.rows())) value = Log(value);
  }

  // The parameters are the same in both forms, the constant included, so there is nothing to
  // convert.
  void BackTransform(std::span<double>) const override {}

 private:
  std::shared_ptr<const ClosedForm> exponent_;
};

}  // namespace

CatalogEntry ExponentialModel(const std::vector<Term>& terms, std::string description) {
  CatalogEntry entry = SumModel(terms, std::move(description));
  entry.equation = "exp(" + entry.equation + ")";
  // The inner form is moved into the wrapper before the assignment replaces it.
  entry.form = std::make_shared<ExponentialForm>(std::move(entry.form));
  return entry;
}

}  // namespace morvane::internal
