#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "model/closed_form.h"

namespace morvane::internal {

// One model of the catalog. Its parameters are named by ParameterName, in the equation's order.
struct CatalogEntry {
  std::string equation;
  std::string description;
  std::size_t num_variables = 0;
  std::size_t num_parameters = 0;
  std::shared_ptr<const ClosedForm> form;

  // What the Tessaly file calls the model, where that is not its equation.
  std::optional<std::string> label = std::nullopt;
};

// Each gives nothing for a ModelID that it lacks.
std::optional<CatalogEntry> FindSingleVariableModel(std::int32_t model_id);
std::optional<CatalogEntry> FindMultiVariableModel(std::int32_t model_id);

// The single-variable ModelIDs 26 to 74, which belong to no family.
std::optional<CatalogEntry> FindNamedModel(std::int32_t model_id);

}  // namespace morvane::internal
