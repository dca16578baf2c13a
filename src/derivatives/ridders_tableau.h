#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "numerics/derivative.h"
#include "numerics/matrix.h"

namespace morvane::internal {

using RowIndex = std::uint32_t;

// Ridders' extrapolation of central differences for up to kBlockRows functions of one parameter.
// All take the same shrinking steps, and each stops where it would alone:
//
//   for (tableau.Start(first_step, derivatives); !tableau.rows().empty();) {
//     // Evaluate tableau.rows() at parameter + tableau.step() and parameter - tableau.step().
//     tableau.AddColumn(above, below);
//   }
//
// Faults are left in the caller's CheckedArithmetic scope.
class RiddersTableau {
 public:
  // `derivatives` has an element for each function, and is complete when no row is left.
  void Start(double first_step, std::span<double> derivatives);

  double step() const { return step_; }

  // The functions to evaluate next. A few of them may have stopped already, and their values change
  // no derivative; a single function is never asked for after it has stopped.
  std::span<const RowIndex> rows() const { return {rows_.data(), num_rows_}; }

  // Takes the values of those functions, in that order.
  void AddColumn(const double* above, const double* below);

 private:
  using PerRow = std::array<double, kBlockRows>;

  template <bool kReachesDiagonal>
  void Extrapolate(double* same_order, double factor);
  void DropStoppedRows();

  std::span<double> derivatives_;
  double step_ = 0;
  std::size_t num_columns_ = 0;
  std::size_t num_rows_ = 0;

  // These follow the order of rows_.
  alignas(16) std::array<RowIndex, kBlockRows> rows_;
  std::array<PerRow, kRiddersMaxSteps> latest_column_;  // by order of extrapolation
  PerRow estimate_;
  PerRow best_;
  PerRow best_error_;
};

}  // namespace morvane::internal
