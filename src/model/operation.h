#pragma once

#include <concepts>
#include <cstddef>
#include <string_view>

#include "model/model.h"
#include "numerics/column_arithmetic.h"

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

  // `results` overlaps no argument, and surplus arguments are ignored. Without a column among the
  // arguments, `rows` must be 1.
  void (*over_rows)(const Argument& first, const Argument& second, const Argument& third,
                    double* results, std::size_t rows);
};

// The built-in function called `name`, which is in lower case, or null.
using FunctionLookup = const Operation* (*)(std::string_view name, Dialect dialect);

// Makes both forms of an operation from a lambda of one, two or three doubles.
template <std::invocable<double> Formula>
constexpr Operation Define(std::string_view name, Formula) {
  return {name, 1, [](const double* arguments) { return Formula()(arguments[0]); },
          [](const Argument& first, const Argument&, const Argument&, double* results,
             std::size_t rows) {
            FillRows(results, rows, [x = first.values](std::size_t i) { return Formula()(x[i]); });
          }};
}

template <std::invocable<double, double> Formula>
constexpr Operation Define(std::string_view name, Formula) {
  return {name, 2, [](const double* arguments) { return Formula()(arguments[0], arguments[1]); },
          [](const Argument& first, const Argument& second, const Argument&, double* results,
             std::size_t rows) {
            // A loop for each shape of the arguments, so that the compiler can vectorise it.
            const double* a = first.values;
            const double* b = second.values;
            if (!first.is_column) {
              FillRows(results, rows, [a = *a, b](std::size_t i) { return Formula()(a, b[i]); });
            } else if (!second.is_column) {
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
      [](const Argument& a, const Argument& b, const Argument& c, double* results,
         std::size_t rows) {
        FillRows(results, rows, [a, b, c](std::size_t i) { return Formula()(a[i], b[i], c[i]); });
      }};
}

}  // namespace morvane::internal
