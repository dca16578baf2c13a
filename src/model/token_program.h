#pragma once

#include <array>
#include <cstddef>
#include <tuple>
#include <vector>

#include "model/data_statistics.h"
#include "model/model.h"
#include "model/operation.h"

namespace morvane::internal {

// One instruction for a stack of doubles.
struct ModelToken {
  enum Kind {
    kConstant,       // pushes `constant`
    kVariable,       // pushes variable `index`
    kParameter,      // pushes parameter `index`
    kStatistic,      // pushes `statistic`
    kSubDefinition,  // pushes the value of sub-definition `index`, which is computed once
    kOperation,      // replaces the arguments of `operation` by its result

    // if(c, a, b) is: c, kIf, a, kEndTrue, b, kEndIf.
    kIf,       // pops the condition, and unless it is true goes on after token `index`
    kEndTrue,  // goes on after token `index`
    kEndIf,
  };

  Kind kind = kConstant;
  std::size_t index = 0;
  double constant = 0;
  const Operation* operation = nullptr;
  DataStatistic statistic = {};
};

// A compiled model text.
struct TokenProgram {
  // Y at 0 and Fk at k, each in postfix order. One that nothing refers to is empty.
  std::array<std::vector<ModelToken>, std::tuple_size_v<DefinitionTexts>> definitions;

  // The size of the text in tokens, which also bounds the depth of the stack.
  std::size_t token_count = 0;

  // False when the text calls rnd.
  bool is_repeatable = true;
};

}  // namespace morvane::internal
