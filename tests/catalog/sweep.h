#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "catalog/all_models.h"
#include "evaluate/built_in_functions.h"
#include "evaluate/evaluator.h"
#include "model/user_model.h"
#include "numerics/matrix.h"

// What the tests that run over the whole catalog share.
namespace morvane::internal {

// Calls check(model_id, model) for the models of both classes.
template <typename Check>
void ForEachModel(Check check) {
  for (const Dialect dialect : {Dialect::kSingleVariable, Dialect::kMultiVariable}) {
    for (const auto& [model_id, model] : AllModels(dialect)) {
      SCOPED_TRACE("ModelID " + std::to_string(model_id) + ": " + model.english_texts[0]);
      check(model_id, model);
    }
  }
}

// Scattered between 0.15 and 0.85. With SampleParameters that is inside the domain of every model
// and of every linearised form.
inline Matrix SamplePoints(const Model& model, std::size_t rows) {
  std::mt19937 random;
  std::vector<double> elements(rows * model.num_variables);
  for (double& element : elements) element = 0.15 + 0.7 * std::ldexp(random(), -32);
  return {rows, model.num_variables, elements};
}

// From 0.1 to 0.5, and no two alike.
inline std::vector<double> SampleParameters(const Model& model) {
  std::vector<double> parameters(model.parameter_names.size());
  for (std::size_t k = 0; k < parameters.size(); ++k) {
    parameters[k] = 0.1 + std::fmod(0.247 * static_cast<double>(k), 0.4);
  }
  return parameters;
}

// A model's own equation, run as a user model. That sorts its parameters, so they go by name.
class Equation {
 public:
  explicit Equation(const Model& model)
      : names_(model.parameter_names),
        compiled_(MakeUserModel(MakeDefinition(model.english_texts, ""), mrvLocaleEnglish,
                                model.dialect, FindFunction)),
        evaluator_(MakeEvaluator(compiled_, summary_, events_)) {}

  const Model& compiled() const { return compiled_; }

  // The values up to the first row that fails.
  std::vector<double> Values(const Matrix& x, const std::vector<double>& parameters) const {
    std::vector<double> sorted;
    for (const std::string& name : compiled_.parameter_names) {
      sorted.push_back(parameters.at(std::ranges::find(names_, name) - names_.begin()));
    }
    std::vector<double> values(x.rows());
    values.resize(evaluator_->EvaluateRows(x.View(), sorted, values));
    return values;
  }

 private:
  std::vector<std::string> names_;
  Model compiled_;
  DataSummary summary_;
  ExternalEvents events_;
  std::unique_ptr<Evaluator> evaluator_;
};

}  // namespace morvane::internal
