#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "model/token_program.h"

namespace morvane::internal {

// A program has at most 32767 tokens.
using NodeIndex = std::uint16_t;

// One value in a model's formula: a constant, variable, parameter or statistic, or an operation on
// earlier nodes.
struct Node {
  ModelToken token;
  std::array<NodeIndex, kMaxArguments> argument_slots{};

  // Whether it depends on a variable. Any other node has one value for a whole block.
  bool is_column = false;

  std::span<const NodeIndex> arguments() const {
    return {argument_slots.data(), token.operation ? token.operation->num_arguments : 0};
  }
};

// A token program as a graph to be computed a column at a time; the last node is the model's value.
// What the text repeats is there once. Both branches of an `if` are computed, so the graph may fail
// where the token program does not, but never the other way round.
using ColumnProgram = std::vector<Node>;

// False where order matters, and where the columns would take too much memory.
bool SuitsColumns(const TokenProgram& program);

// The program must suit columns.
ColumnProgram MakeColumnProgram(const TokenProgram& program);

}  // namespace morvane::internal
