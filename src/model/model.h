#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "morvane/model_definition.h"

namespace morvane::internal {

class ClosedForm;
struct TokenProgram;

// Which regression class a model belongs to: it decides the names of the variables and statistics.
enum class Dialect { kSingleVariable, kMultiVariable };

// The most that model text can name and a fit can take.
inline constexpr std::size_t kMaxVariables = 50;

// Y at 0 and Fk at k.
using DefinitionTexts = std::array<std::string, 10>;

DefinitionTexts TextsOf(const ModelDefinition& definition);
ModelDefinition MakeDefinition(const DefinitionTexts& texts, const std::string& description);

// A valid model. It is shared as const, and a running call holds its own reference, so a handler
// that redefines the regression object frees nothing under it.
struct Model {
  ModelTypeEnum type = mrvModelUser;
  Dialect dialect = Dialect::kSingleVariable;
  std::size_t num_variables = 1;

  // In the order of every vector of parameter values.
  std::vector<std::string> parameter_names;

  // User and internal models.
  DefinitionTexts english_texts;
  DefinitionTexts local_texts;
  std::string description;
  std::string label;

  std::shared_ptr<const TokenProgram> program;    // user models
  std::shared_ptr<const ClosedForm> closed_form;  // internal models

  // External models.
  bool external_derivatives = false;
  bool use_alt_events = false;
};

}  // namespace morvane::internal
