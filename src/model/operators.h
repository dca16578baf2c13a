#pragma once

#include <string_view>

#include "model/operation.h"

namespace morvane::internal {

// What a comparison gives when it holds, and the only condition that `if` takes as true.
inline constexpr double kTrue = -1;

// Operators of a higher level bind more tightly. The operand of a prefix operator takes in every
// binary operator of that level or above.
struct Operator {
  Operation operation;
  int level;
};

inline constexpr int kLowestLevel = 1;

extern const Operator kNegate;
extern const Operator kNot;

// Stands in for ^2.
extern const Operation kSquare;

// `if` for branches that are both computed already.
extern const Operation kSelect;

// Null when `text` is none. Case matters.
const Operator* FindBinaryOperator(std::string_view text);

}  // namespace morvane::internal
