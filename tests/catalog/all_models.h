#pragma once

#include <cstdint>
#include <map>

#include "catalog/catalog.h"
#include "morvane/error.h"

namespace morvane::internal {

// Every model of one class by its ModelID, found by trying the numbers to well past the last.
inline std::map<std::int32_t, Model> AllModels(Dialect dialect) {
  std::map<std::int32_t, Model> models;
  for (std::int32_t model_id = -200; model_id < 7000; ++model_id) {
    try {
      models.emplace(model_id, MakeInternalModel(model_id, dialect));
    } catch (const Error& error) {
      if (error.Number() != mrvErrorInvalidModelID) throw;
    }
  }
  return models;
}

}  // namespace morvane::internal
