#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "data/result_tables.h"
#include "evaluate/event.h"
#include "fitting/fit_start.h"
#include "fitting/solve_model.h"
#include "model/model.h"
#include "model/parameter_list.h"
#include "morvane/array.h"
#include "morvane/variant.h"

namespace morvane::internal {

// The latest fit. A running call holds its own reference to it.
struct FitRecord {
  explicit FitRecord(FitStart&& how) : start(std::move(how)) {}

  FitStart start;
  std::optional<Solution> solution;  // absent while the fit runs
};

// What a regression object of either class holds. It never leaves this folder: the layers below get
// the parts they need. A member that calls the host keeps it alive, as the host may release the
// object.
struct RegressionState {
  explicit RegressionState(Dialect class_dialect);

  // The guards. Each throws its error or returns what it guards.
  const Model& DefinedModel() const;
  const Model& TextModel() const;
  void RequireUnlocked() const;
  const Solution& AcceptedSolution() const;

  void DefineUserModel(const ModelDefinition& definition, InputLocaleEnum notation);
  void DefineInternalModel(std::int32_t model_id);
  void DefineExternalModel(std::int32_t num_variables, ArrayView<const std::string> names,
                           bool external_derivatives);
  void DefineExternalModel(std::int32_t num_variables, const Variant& names,
                           bool external_derivatives);

  // Drops the model and the solution. The log and the reason of the last fit stay.
  void ResetModel();
  void ClearFit();

  const Dialect dialect;
  std::string tag;
  SolverSettings settings;
  IterationEvent iteration_complete;
  ExternalEvents external_events;

  std::shared_ptr<const Model> model;  // null without a valid model
  ParameterList parameters;

  bool is_locked = false;
  bool is_solved = false;
  std::shared_ptr<const FitRecord> last_fit;
  std::string last_solve_error;
  ResultTables result_tables;
};

}  // namespace morvane::internal
