#pragma once

#include <bitset>
#include <cstddef>
#include <string>
#include <vector>

#include "model/model.h"
#include "model/token_program.h"
#include "platform/user_locale.h"

namespace morvane::internal {

struct Compilation {
  TokenProgram program;
  std::bitset<kMaxVariables> variables_used;

  // As they were first written, in the order of their character codes.
  std::vector<std::string> parameter_names;
};

// Compiles Y and the sub-definitions it needs, all in the notation of `locale`. The first error in
// the text decides whether it throws mrvErrorModelSyntax, mrvErrorModelCyclic or
// mrvErrorModelUndefinedSubDefinition.
Compilation CompileModel(const DefinitionTexts& texts, const UserLocale& locale, Dialect dialect,
                         FunctionLookup find_function);

}  // namespace morvane::internal
