#pragma once

#include "model/model.h"
#include "model/operation.h"
#include "morvane/model_definition.h"
#include "platform/user_locale.h"

namespace morvane::internal {

// Compiles a model written as text. Throws the first definition error that applies.
Model MakeUserModel(const ModelDefinition& definition, InputLocaleEnum notation, Dialect dialect,
                    FunctionLookup find_function, const UserLocale& locale = CurrentLocale());

}  // namespace morvane::internal
