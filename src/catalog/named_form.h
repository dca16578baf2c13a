#pragma once

#include <algorithm>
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
  return {static_cast<double>(elements)...};
}

template <std::size_t kSize>
struct LinearizedPoint {
  double response;
  std::array<double, kSize> basis;
};

// Says that, for exact data, `response` is a linear combination of `basis`.
template <std::size_t kSize>
LinearizedPoint<kSize> LinearIn(double response, const std::array<double, kSize>& basis) {
  return {response, basis};
}

// Rewrites the coefficients of a linearised form into the parameters.
using BackTransformFunction = void (*)(std::span<double> coefficients);

inline void KeepCoefficients(std::span<double>) {}

// For the parameters at these positions, the coefficient is their logarithm.
template <std::size_t... kPositions>
void Exponentiate(std::span<double> coefficients) {
  ((coefficients[kPositions] = Exp(coefficients[kPositions])), ...);
}

template <typename Method>
struct Signature;

template <typename Lambda, typename Return, typename... Argument>
struct Signature<Return (Lambda::*)(Argument...) const> {
  using Result = Return;
  using Arguments = std::tuple<Argument...>;
};

template <typename Formula, typename Linearized>
class NamedForm final : public ClosedForm {
  using Arguments = typename Signature<decltype(&Formula::operator())>::Arguments;
  using Linearization = Signature<decltype(&Linearized::operator())>;

 public:
  static constexpr std::size_t kVariables =
      std::tuple_size_v<typename Linearization::Arguments> - 1;
  static constexpr std::size_t kParameters = std::tuple_size_v<Arguments> - kVariables;

  explicit NamedForm(BackTransformFunction back_transform) : back_transform_(back_transform) {}

  [[gnu::flatten]] void Evaluate(ConstColumns x, std::span<const double> parameters,
                                 std::span<double> values) const override {
    ForEachPoint(x, parameters, [=](std::size_t row, auto point) { values[row] = point.value; });
  }

  [[gnu::flatten]] void EvaluateWithDerivatives(const ConstColumns& x,
                                                std::span<const double> parameters,
                                                std::span<double> values,
                                                const Columns& derivatives) const override {
    ForEachPoint(x, parameters, [=](std::size_t row, auto point) {
      values[row] = point.value;
      Store<kParameters>(point.derivatives(), derivatives, row);
    });
  }

  bool IsLinear() const override { return false; }

  std::size_t NumLinearCoefficients() const override {
    return std::tuple_size_v<decltype(Linearization::Result::basis)>;
  }

  [[gnu::flatten]] void Linearize(ConstColumns x, std::span<const double> y, Columns basis,
                                  std::span<double> response) const override {
    [&]<std::size_t... kV>(std::index_sequence<kV...>) {
      for (std::size_t row = 0; row < x.rows(); ++row) {
        const auto point = Linearized()(x(row, kV)..., y[row]);
        response[row] = point.response;
        Store(point.basis, basis, row);
      }
    }
    (std::make_index_sequence<kVariables>());
  }

  void BackTransform(std::span<double> coefficients) const override {
    back_transform_(coefficients);
  }

 private:
  // A double or a Base, as the formula declares it.
  template <std::size_t kIndex>
  using Argument = std::tuple_element_t<kIndex, Arguments>;

  // The logarithms of a Base are taken in a loop of their own, where nothing waits for them.
  template <std::size_t kVariable>
  static auto ReadColumn(ConstColumns x) {
    std::array<Argument<kVariable>, kBlockRows> column;
    std::ranges::copy(x.Column(kVariable), column.begin());
    return column;
  }

  // Calls take(row, point). The loop has its own copies of the parameters, which no store to a
  // column can change.
  template <typename Take>
  static void ForEachPoint(ConstColumns x, std::span<const double> parameters, Take take) {
    [&]<std::size_t... kV, std::size_t... kP>(std::index_sequence<kV...>,
                                              std::index_sequence<kP...>) {
      const std::tuple<Argument<kVariables + kP>...> bound(parameters[kP]...);
      const auto loop = [&](const auto&... columns) {
        for (std::size_t row = 0; row < x.rows(); ++row) {
          take(row, Formula()(columns[row]..., std::get<kP>(bound)...));
        }
      };
      loop(ReadColumn<kV>(x)...);
    }
    (std::make_index_sequence<kVariables>(), std::make_index_sequence<kParameters>());
  }

  template <std::size_t kSize>
  static void Store(const std::array<double, kSize>& elements, Columns columns, std::size_t row) {
    for (std::size_t column = 0; column < kSize; ++column) columns(row, column) = elements[column];
  }

  BackTransformFunction back_transform_;
};

// A nonlinear model, from two lambdas without captures: the formula takes
// the variables and the parameters and gives a Point; the linearised form takes the variables and y
// and gives LinearIn(response, Row(...)).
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
