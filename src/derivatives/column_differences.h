#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "derivatives/ridders_tableau.h"
#include "evaluate/column_runner.h"

namespace morvane::internal {

// The values and numerical derivatives of a text model over a block of observations. A step in one
// parameter recomputes only the nodes that depend on it, and only for the rows that still need it.
// The program must suit columns, and the summary must outlive this.
class ColumnDifferences {
 public:
  ColumnDifferences(const TokenProgram& program, const DataSummary& summary,
                    std::span<const std::size_t> fitted);

  // For 1 to kBlockRows rows, with a first step for each fitted parameter. A failure is left in the
  // caller's CheckedArithmetic scope, or thrown.
  void Run(ConstColumns x, std::span<const double> parameters, std::span<const double> first_steps,
           std::span<double> values, Columns derivatives);

 private:
  // What depends on one parameter.
  struct Dependents {
    NodeIndex parameter = 0;
    std::vector<NodeIndex> operations;  // in order, so the last is the model's value
    std::vector<NodeIndex> inputs;      // the other nodes that they read
  };

  static Dependents FindDependents(const ColumnProgram& nodes, std::size_t parameter);

  void Differentiate(const Dependents& dependents, double first_step,
                     std::span<double> derivatives);
  void GatherInputs(const Dependents& dependents, std::span<const RowIndex> rows);
  void Recompute(const Dependents& dependents, double parameter, std::span<double> values);

  ColumnRunner runner_;
  std::vector<Dependents> fitted_;
  RiddersTableau tableau_;

  // For each node, at the latest step.
  std::vector<Argument> results_;

  // A column for each of a parameter's operations, and then for each of its inputs.
  Matrix columns_;
};

}  // namespace morvane::internal
