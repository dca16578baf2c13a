/*
 * Differentiates a text model by each fitted parameter, a block of rows at a time. The runner
 * first evaluates the whole program at the unmoved parameters, and its results stay as the
 * baseline. For each parameter the tableau then asks for pairs of steps, and only the operations
 * that depend on that parameter are computed again, reading the baseline for the rest. As rows
 * settle, the baseline columns are packed down to the rows still open.
 */
#include "derivatives/column_differences.h"

#include <algorithm>
#include <array>

#include "numerics/column_arithmetic.h"

namespace morvane::internal {

ColumnDifferences::ColumnDifferences(const TokenProgram& program, const DataSummary& summary,
                                     std::span<const std::size_t> fitted)
    : runner_(program, summary), results_(runner_.nodes().size()) {
  std::size_t num_columns = 0;
  for (const std::size_t parameter : fitted) {
    const Dependents& dependents = fitted_.emplace_back(FindDependents(runner_.nodes(), parameter));
    // An upper bound: the last operation writes to the caller's array, and an input that is not a
    // column needs no room.
    num_columns = std::max(num_columns, dependents.operations.size() + dependents.inputs.size());
  }
  columns_ = Matrix(kBlockRows, num_columns);
}

ColumnDifferences::Dependents ColumnDifferences::FindDependents(const ColumnProgram& nodes,
                                                                std::size_t parameter) {
  enum Role { kNone, kDependent, kInput };
  std::vector<Role> roles(nodes.size(), kNone);
  const auto is_dependent = [&](NodeIndex index) { return roles[index] == kDependent; };

  Dependents dependents;
  // One pass is enough because arguments come before the nodes that read them. For p * x + q and
  // the parameter p, the operations are the product and the sum, and the inputs are x and q.
  for (NodeIndex index = 0; index < nodes.size(); ++index) {
    const Node& node = nodes[index];
    if (node.token.kind == ModelToken::kParameter && node.token.index == parameter) {
      roles[index] = kDependent;
      dependents.parameter = index;
    } else if (std::ranges::any_of(node.arguments(), is_dependent)) {
      roles[index] = kDependent;
      dependents.operations.push_back(index);
      for (const NodeIndex argument : node.arguments()) {
        if (roles[argument] != kNone) continue;
        roles[argument] = kInput;
        dependents.inputs.push_back(argument);
      }
    }
  }
  return dependents;
}

void ColumnDifferences::Run(ConstColumns x, std::span<const double> parameters,
                            std::span<const double> first_steps, std::span<double> values,
                            Columns derivatives) {
  runner_.Run(x, parameters, values);
  for (std::size_t rank = 0; rank < fitted_.size(); ++rank) {
    Differentiate(fitted_[rank], first_steps[rank], derivatives.Column(rank).first(x.rows()));
  }
}

void ColumnDifferences::Differentiate(const Dependents& dependents, double first_step,
                                      std::span<double> derivatives) {
  const double parameter = runner_.results()[dependents.parameter][0];
  // Points the inputs back at the whole block, since an earlier parameter may have left them on
  // packed copies in columns_.
  for (const NodeIndex input : dependents.inputs) results_[input] = runner_.results()[input];

  std::array<double, kBlockRows> above;
  std::array<double, kBlockRows> below;
  std::size_t num_rows = derivatives.size();
  for (tableau_.Start(first_step, derivatives); !tableau_.rows().empty();) {
    // Rows only ever leave, so a smaller count is the sign that the packed inputs no longer match.
    // The first round uses the whole columns as they are.
    if (tableau_.rows().size() < num_rows) GatherInputs(dependents, tableau_.rows());
    num_rows = tableau_.rows().size();
    Recompute(dependents, parameter + tableau_.step(), {above.data(), num_rows});
    Recompute(dependents, parameter - tableau_.step(), {below.data(), num_rows});
    tableau_.AddColumn(above.data(), below.data());
  }
}

void ColumnDifferences::GatherInputs(const Dependents& dependents, std::span<const RowIndex> rows) {
  std::size_t column = dependents.operations.size();
  for (const NodeIndex input : dependents.inputs) {
    const Argument whole = runner_.results()[input];
    // A single value holds for every row and needs no packing.
    if (!whole.is_column) continue;
    double* gathered = &columns_(0, column++);
    // Row indices are positions in the whole block, so the copy is taken from the runner's results
    // and not from an earlier packed one.
    FillRows(gathered, rows.size(), [&](std::size_t row) { return whole.values[rows[row]]; });
    results_[input].values = gathered;
  }
}

void ColumnDifferences::Recompute(const Dependents& dependents, double parameter,
                                  std::span<double> values) {
  // Points at this call's own argument, so the entry is good only until the call returns. Each
  // call sets it before an operation reads it.
  results_[dependents.parameter] = {&parameter, false};
  std::size_t column = 0;
  for (const NodeIndex index : dependents.operations) {
    const bool is_last = index == dependents.operations.back();
    double* destination = is_last ? values.data() : &columns_(0, column++);
    results_[index] = ComputeNode(runner_.nodes()[index], results_, destination, values.size());
  }
}

}  // namespace morvane::internal
