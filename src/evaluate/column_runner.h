#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "evaluate/column_program.h"
#include "model/data_summary.h"
#include "numerics/matrix.h"

namespace morvane::internal {

// Computes an operation node into `destination`, from `results`, which has an entry for each node.
inline Argument ComputeNode(const Node& node, std::span<const Argument> results,
                            double* destination, std::size_t rows) {
  const auto& [first, second, third] = node.argument_slots;
  node.token.operation->over_rows(results[first], results[second], results[third], destination,
                                  node.is_column ? rows : 1);
  return {destination, node.is_column};
}

// Runs a text model over a block of observations, and keeps what every node came to. The program
// must suit columns, and the summary must outlive the runner.
class ColumnRunner {
 public:
  ColumnRunner(const TokenProgram& program, const DataSummary& summary);

  // For 1 to kBlockRows rows. A failure is left in the caller's CheckedArithmetic scope, or thrown.
  void Run(ConstColumns x, std::span<const double> parameters, std::span<double> values);

  const ColumnProgram& nodes() const { return nodes_; }

  // Of the last run, for each node. Some point into the arguments of that run.
  std::span<const Argument> results() const { return results_; }

 private:
  const ColumnProgram nodes_;
  const DataSummary& summary_;
  Matrix columns_;
  std::vector<Argument> results_;
};

}  // namespace morvane::internal
