#pragma once

#include <concepts>
#include <cstddef>
#include <string_view>

namespace morvane::internal {

// An argument over a block of rows: a column, or one value that holds for all of them.
struct Argument {
  const double* values = nullptr;
  bool is_column = false;

  double operator[](std::size_t row) const { return values[is_column ? row : 0]; }
};

inline constexpr std::size_t kMaxArguments = 3;

// An operator or a built-in function of the model language. Its two forms give the same bits. A
// failure is left in the caller's CheckedArithmetic scope, or thrown.
struct Operation {
  std::string_view name;
  std::size_t num_arguments;
  double (*at_point)(const double* arguments);

  // `results` overlaps no argument. Without a column among the arguments, `rows` must be 1.
  void (*over_rows)(const Argument* arguments, double* results, std::size_t rows);
};

template <typename RowFormula>
void FillRows(double* __restrict results, std::size_t rows, RowFormula formula) {
#pragma GCC unroll 4
  for (std::size_t row = 0; row < rows; ++row) results[row] = formula(row);
}

// Makes both forms of an operation from a lambda of one, two or three doubles.
template <std::invocable<double> Formula>
constexpr Operation Define(std::string_view name, Formula) {
  return {name, 1, [](const double* arguments) { return Formula()(arguments[0]); },
          [](const Argument* arguments, double* results, std::size_t rows) {
            const double* x = arguments[0].values;
            FillRows(results, rows, [x](std::size_t row) { return Formula()(x[row]); });
          }};
}

template <std::invocable<double, double> Formula>
constexpr Operation Define(std::string_view name, Formula) {
  return {name, 2, [](const double* arguments) { return Formula()(arguments[0], arguments[1]); },
          [](const Argument* arguments, double* results, std::size_t rows) {
            // A loop for each shape of the arguments, so that the compiler can vectorise it.
            const double* a = arguments[0].values;
            const double* b = arguments[1].values;
            if (!arguments[0].is_column) {
              FillRows(results, rows, [a = *a, b](std::size_t i) { return Formula()(a, b[i]); });
            } else if (!arguments[1].is_column) {
              FillRows(results, rows, [a, b = *b](std::size_t i) { return Formula()(a[i], b); });
            } else {
              FillRows(results, rows, [a, b](std::size_t i) { return Formula()(a[i], b[i]); });
            }
          }};
}

template <std::invocable<double, double, double> Formula>
constexpr Operation Define(std::string_view name, Formula) {
  return {
      name, 3,
      [](const double* arguments) { return Formula()(arguments[0], arguments[1], arguments[2]); },
      [](const Argument* arguments, double* results, std::size_t rows) {
        FillRows(results, rows, [arguments](std::size_t row) {
          return Formula()(arguments[0][row], arguments[1][row], arguments[2][row]);
        });
      }};
}

}  // namespace morvane::internal
