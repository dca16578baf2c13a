#pragma once

#include <cstdint>

#include "model/model.h"

namespace morvane::internal {

// The pre-defined model `model_id` of a regression class. Throws mrvErrorInvalidModelID.
Model MakeInternalModel(std::int32_t model_id, Dialect dialect);

}  // namespace morvane::internal
