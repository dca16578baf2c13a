/*
 * Runs the tokens on one stack of doubles that all definitions share. A sub-definition works in
 * the slots above its caller's pending operands, and its value is remembered for the rest of the
 * run. An `if` moves the position in the token list, so only the branch taken is computed.
 */
#include "evaluate/interpreter.h"

#include <cmath>

#include "model/operators.h"
#include "platform/checked_arithmetic.h"

namespace morvane::internal {

double Interpreter::Run(std::span<const double> point, std::span<const double> parameters) {
  point_ = point;
  parameters_ = parameters;
  // The remembered values belong to one point and one set of parameters, so they are dropped
  // before each run.
  sub_definition_values_.fill(std::nullopt);
  return RunDefinition(0, stack_.data());
}

double Interpreter::RunDefinition(std::size_t number, double* bottom) {
  const std::span<const ModelToken> tokens = program_.definitions[number];
  double* free = bottom;
  for (std::size_t position = 0; position < tokens.size(); ++position) {
    const ModelToken& token = tokens[position];
    double value = 0;
    switch (token.kind) {
      case ModelToken::kConstant:
        value = token.constant;
        break;
      case ModelToken::kVariable:
        value = point_[token.index];
        break;
      case ModelToken::kParameter:
        value = parameters_[token.index];
        break;
      case ModelToken::kStatistic:
        value = token.statistic.ValueIn(summary_);
        break;
      case ModelToken::kSubDefinition: {
        std::optional<double>& known = sub_definition_values_[token.index];
        if (!known) known = RunDefinition(token.index, free);
        value = *known;
        break;
      }
      case ModelToken::kOperation:
        // After the step back, `free` points at the first argument: for a - b, free[0] is a and
        // free[1] is b. The result then takes the place of the first.
        free -= token.operation->num_arguments;
        value = token.operation->at_point(free);
        break;
      case ModelToken::kIf:
        // The loop still adds one, so the index names the token just before the one to go on with.
        if (*--free != kTrue) position = token.index;
        continue;
      case ModelToken::kEndTrue:
        position = token.index;
        continue;
      case ModelToken::kEndIf:
        continue;
    }
    // Stopping here keeps a failed run from drawing more random numbers.
    if (!std::isfinite(value)) {
      // A sub-definition that stops here hands its bad value to the caller, whose own check then
      // stops it too, up to the outermost definition.
      RaiseFault(kInvalidOperation);
      return value;
    }
    *free++ = value;
  }
  return *bottom;
}

}  // namespace morvane::internal
