#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <tuple>
#include <utility>

#include "catalog/entry.h"
#include "catalog/power_base.h"
#include "model/closed_form.h"
#include "numerics/elementary.h"
#include "numerics/matrix.h"

// Turns the formulas of a model at one point into loops over a block. See Named.
namespace morvane::internal {

// A model's value, and a function that gives the Row of its derivatives. That function shares the
// value's intermediate results, and runs, and can fail, only when the derivatives are wanted.
template <typename Derivatives>
struct Point {
  double value;
  Derivatives derivatives;
};

template <typename Derivatives>
Point(double, Derivatives) -> Point<Derivatives>;

template <typename... Elements>
std::array<double, sizeof...(Elements)> Row(Elements... elements) {
  return {elements...};
}

template <std::size_t kSize>
struct LinearizedPoint {
  double response;
  std::array<double, kSize> basis;
};

// Says that, for exact data, `response` is a linear combination of `basis`.
template <std::size_t kSize>
LinearizedPoint<kSize> LinearIn(double response, const double (&basis)[kSize]) {
  return {response, std::to_array(basis)};
}

// Rewrites the coefficients of a linearised form into the parameters.
using BackTransformFunction = void (*)(std::span<double> coefficients);

inline void KeepCoefficients(std::span<double>) {}

// For the parameters at these positions, the coefficient is their logarithm.
template <std::size_t... kPositions>
void Exponentiate(std::span<double> coefficients) {
  ((coefficients[kPositions] = Exp(coefficients[kPositions])), ...);
}

template <typename Formula, typename Linearized>
class NamedForm final : public ClosedForm {
  template <typename Method>
  struct Signature;

  template <typename Lambda, typename Return, typename... Arguments>
  struct Signature<Return (Lambda::*)(Arguments...) const> {
    using Result = Return;
    static constexpr std::size_t kArity = sizeof...(Arguments);
  };

  using FormulaSignature = Signature<decltype(&Formula::operator())>;
  using LinearizedSignature = Signature<decltype(&Linearized::operator())>;

 public:
  static constexpr std::size_t kVariables = LinearizedSignature::kArity - 1;
  static constexpr std::size_t kParameters = FormulaSignature::kArity - kVariables;

  explicit NamedForm(BackTransformFunction back_transform) : back_transform_(back_transform) {}

  [[gnu::flatten]] void Evaluate(ConstColumns x, std::span<const double> parameters,
                                 std::span<double> values) const override {
    const auto formula = Bind(parameters, std::make_index_sequence<kParameters>());
    for (std::size_t row = 0; row < x.rows(); ++row) values[row] = At(x, row, formula).value;
  }

  [[gnu::flatten]] void EvaluateWithDerivatives(ConstColumns x, std::span<const double> parameters,
                                                std::span<double> values,
                                                Columns derivatives) const override {
    const auto formula = Bind(parameters, std::make_index_sequence<kParameters>());
    for (std::size_t row = 0; row < x.rows(); ++row) {
      const auto point = At(x, row, formula);
      values[row] = point.value;
      Store<kParameters>(point.derivatives(), derivatives, row);
    }
  }

  bool IsLinear() const override { return false; }

  std::size_t NumLinearCoefficients() const override {
    return std::tuple_size_v<decltype(LinearizedSignature::Result::basis)>;
  }

  [[gnu::flatten]] void Linearize(ConstColumns x, std::span<const double> y, Columns basis,
                                  std::span<double> response) const override {
    for (std::size_t row = 0; row < x.rows(); ++row) {
      const auto point = At(x, row, Linearized(), y[row]);
      response[row] = point.response;
      Store(point.basis, basis, row);
    }
  }

  void BackTransform(std::span<double> coefficients) const override {
    back_transform_(coefficients);
  }

 private:
  // The formula as a function of the variables alone. It holds copies, which no store to a column
  // can change; the compiler drops the logarithms that the formula does not ask for.
  template <std::size_t... kPositions>
  static auto Bind(std::span<const double> parameters, std::index_sequence<kPositions...>) {
    const std::array<Base, kParameters> bound = {parameters[kPositions]...};
    return [bound](auto... variables) { return Formula()(variables..., bound[kPositions]...); };
  }

  template <typename Function, typename... Rest>
  static auto At(ConstColumns x, std::size_t row, const Function& function, Rest... rest) {
    if constexpr (kVariables == 1) {
      return function(x(row, 0), rest...);
    } else {
      return function(x(row, 0), x(row, 1), rest...);
    }
  }

  template <std::size_t kSize>
  static void Store(const std::array<double, kSize>& elements, Columns columns, std::size_t row) {
    for (std::size_t column = 0; column < kSize; ++column) columns(row, column) = elements[column];
  }

  BackTransformFunction back_transform_;
};

// A nonlinear model of one or two variables, from two lambdas without captures: the formula takes
// the variables and the parameters and gives a Point; the linearised form takes the variables and y
// and gives LinearIn(...).
template <typename Formula, typename Linearized>
CatalogEntry Named(std::string_view equation, std::string_view description, Formula, Linearized,
                   BackTransformFunction back_transform = KeepCoefficients) {
  using Form = NamedForm<Formula, Linearized>;
  return {.equation = std::string(equation),
          .description = std::string(description),
          .num_variables = Form::kVariables,
          .num_parameters = Form::kParameters,
          .form = std::make_shared<Form>(back_transform)};
}

}  // namespace morvane::internal
