/*
 * Computes the graph over one block in index order, so an operation finds the results of its
 * arguments ready. Each result is a pointer with a flag that tells whether it has a value for each
 * row or one for the whole block.
 */
#include "evaluate/column_runner.h"

namespace morvane::internal {

ColumnRunner::ColumnRunner(const TokenProgram& program, const DataSummary& summary)
    : nodes_(MakeColumnProgram(program)),
      summary_(summary),
      columns_(kBlockRows, nodes_.size()),
      results_(nodes_.size()) {}

void ColumnRunner::Run(ConstColumns x, std::span<const double> parameters,
                       std::span<double> values) {
  for (std::size_t index = 0; index < nodes_.size(); ++index) {
    const ModelToken& token = nodes_[index].token;
    double* column = index + 1 == nodes_.size() ? values.data() : &columns_(0, index);
    Argument& result = results_[index];
    if (token.kind == ModelToken::kOperation) {
      result = ComputeNode(nodes_[index], results_, column, x.rows());
    } else if (token.kind == ModelToken::kVariable) {
      // Nothing is copied: the result points into the caller's block and is good only as long as
      // that block is.
      result = {x.Column(token.index).data(), true};
    } else if (token.kind == ModelToken::kParameter) {
      result = {&parameters[token.index], false};
    } else {
      // One stored number serves the whole block, as the false flag tells the operations that read
      // it.
      const bool is_constant = token.kind == ModelToken::kConstant;
      *column = is_constant ? token.constant : token.statistic.ValueIn(summary_);
      result = {column, false};
    }
  }
}

}  // namespace morvane::internal
