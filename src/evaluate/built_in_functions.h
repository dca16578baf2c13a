#pragma once

#include <span>
#include <string_view>

#include "model/model.h"
#include "model/operation.h"

namespace morvane::internal {

// The FunctionLookup of the model language. `if` is the compiler's business.
const Operation* FindFunction(std::string_view name, Dialect dialect);

// The tables behind it.
std::span<const Operation> ElementaryFunctions();
std::span<const Operation> SpecialFunctions();
const Operation& StudentFunction(Dialect dialect);

}  // namespace morvane::internal
