/*
 * Keeps the model, the parameters, the solved flag and the result tables of a regression object in
 * step. Defining a model checks the lock, resets what belonged to the old model and then builds
 * the new one, storing it last. A definition that fails after the reset therefore leaves the
 * object without a model. The guards build on each other: the check for an accepted solution first
 * asks for a model.
 */
#include "regression/regression_state.h"

#include <unordered_set>
#include <utility>

#include "catalog/catalog.h"
#include "data/array_input.h"
#include "evaluate/built_in_functions.h"
#include "model/user_model.h"
#include "platform/text.h"
#include "platform/traps.h"

namespace morvane::internal {
namespace {

// make_model runs after the reset, so if it throws, the previous model is already gone and
// state.model is null.
template <typename MakeModel>
void Define(RegressionState& state, MakeModel make_model) {
  state.RequireUnlocked();
  state.ResetModel();
  PassOwnCodes([&] {
    auto model = std::make_shared<const Model>(make_model());
    for (const std::string& name : model->parameter_names) state.parameters.AddParameter(name);
    // Stored last. A throw while the names are added leaves the model null, and DefinedModel then
    // throws instead of returning a model with half its parameters.
    state.model = std::move(model);
  });
}

// When a name is refused, the parameters before it stay in the collection.
template <typename Name>
void DefineExternal(RegressionState& state, std::int32_t num_variables, ArrayView<const Name> names,
                    bool external_derivatives) {
  // Checked before the reset, so a count of zero or less leaves the present model and its solution
  // in place. It also keeps the cast to std::size_t below from wrapping.
  if (num_variables <= 0) throw Error(mrvErrorInvalidArgument);
  state.ResetModel();
  WrapFailures([&] {
    Model model;
    model.type = mrvModelExternal;
    model.dialect = state.dialect;
    model.num_variables = static_cast<std::size_t>(num_variables);
    model.external_derivatives = external_derivatives;
    model.use_alt_events = std::is_same_v<Name, Variant>;

    if (CountOf(names) == 0) throw Error(SubscriptRangeError);
    std::unordered_set<std::string> keys;
    // The upper bound is inclusive: three names give an upper bound of 2 and are read at 0, 1 and
    // 2.
    for (std::int64_t i = 0; i <= names.bounds(0).upper; ++i) {
      const std::string& name = model.parameter_names.emplace_back(ToText(names(i)));
      // Names are compared by folded case, so "k" and "K" clash. Empty names skip this test, and
      // two of them do not count as duplicates here.
      if (!name.empty() && !keys.insert(FoldCase(name)).second) throw Error(DuplicateKeyError);
      state.parameters.AddParameter(name);
    }
    state.model = std::make_shared<const Model>(std::move(model));
  });
}

}  // namespace

RegressionState::RegressionState(Dialect class_dialect) : dialect(class_dialect) {
  SetErrorHelpFile();
}

const Model& RegressionState::DefinedModel() const {
  if (model == nullptr) throw Error(mrvErrorModelNotDefined);
  return *model;
}

// DefinedModel runs first, so a null model throws there and is not dereferenced.
const Model& RegressionState::TextModel() const {
  if (DefinedModel().type == mrvModelExternal) throw Error(mrvErrorExternalModel);
  return *model;
}

void RegressionState::RequireUnlocked() const {
  if (is_locked) throw Error(mrvErrorLocked);
}

// is_solved vouches for both last_fit and the optional solution in it, as neither is tested here.
// Code that sets the flag must have stored both before.
const Solution& RegressionState::AcceptedSolution() const {
  DefinedModel();
  if (!is_solved) throw Error(mrvErrorNotSolved);
  return *last_fit->solution;
}

void RegressionState::DefineUserModel(const ModelDefinition& definition, InputLocaleEnum notation) {
  Define(*this, [&] { return MakeUserModel(definition, notation, dialect, FindFunction); });
}

void RegressionState::DefineInternalModel(std::int32_t model_id) {
  Define(*this, [&] { return MakeInternalModel(model_id, dialect); });
}

void RegressionState::DefineExternalModel(std::int32_t num_variables,
                                          ArrayView<const std::string> names,
                                          bool external_derivatives) {
  RequireUnlocked();
  DefineExternal(*this, num_variables, names, external_derivatives);
}

void RegressionState::DefineExternalModel(std::int32_t num_variables, const Variant& names,
                                          bool external_derivatives) {
  RequireUnlocked();
  DefineExternal<Variant>(*this, num_variables, names.AsArray(), external_derivatives);
}

// last_fit stays and may then describe a model that is no longer set. Clearing is_solved is what
// keeps AcceptedSolution from handing out its solution.
void RegressionState::ResetModel() {
  model = nullptr;
  is_solved = false;
  parameters.ClearParameters();
  result_tables.Clear();
}

// Unlike ResetModel, this drops the fit record but keeps the model and its parameters, which are
// marked unsolved.
void RegressionState::ClearFit() {
  last_fit = nullptr;
  is_solved = false;
  parameters.SetUnsolved();
  result_tables.Clear();
}

}  // namespace morvane::internal
