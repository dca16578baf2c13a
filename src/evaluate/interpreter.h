#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

#include "model/data_summary.h"
#include "model/token_program.h"

namespace morvane::internal {

// Runs a token program at one point, in the order of its text. The arguments must outlive it.
class Interpreter {
 public:
  Interpreter(const TokenProgram& program, const DataSummary& summary)
      : program_(program), summary_(summary), stack_(program.token_count) {}

  // A failure is left in the caller's CheckedArithmetic scope, or thrown.
  double Run(std::span<const double> point, std::span<const double> parameters);

 private:
  // Uses the stack from `bottom` up.
  double RunDefinition(std::size_t number, double* bottom);

  const TokenProgram& program_;
  const DataSummary& summary_;
  std::vector<double> stack_;

  // Of the current run.
  std::span<const double> point_;
  std::span<const double> parameters_;
  std::array<std::optional<double>, std::tuple_size_v<DefinitionTexts>> sub_definition_values_;
};

}  // namespace morvane::internal
