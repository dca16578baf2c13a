/*
 * Looks a built-in function up by exact name, going through three tables in turn, the last a
 * single entry chosen by dialect.
 */
#include "evaluate/built_in_functions.h"

namespace morvane::internal {

const Operation* FindFunction(std::string_view name, Dialect dialect) {
  for (const std::span<const Operation> table :
       {ElementaryFunctions(), SpecialFunctions(), std::span(&StudentFunction(dialect), 1)}) {
    for (const Operation& function : table) {
      if (function.name == name) return &function;
    }
  }
  return nullptr;
}

}  // namespace morvane::internal
