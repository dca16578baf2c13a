#pragma once

#include <optional>
#include <string>
#include <vector>

#include "evaluate/built_in_functions.h"
#include "evaluate/evaluator.h"
#include "model/user_model.h"

namespace morvane::internal {

inline constexpr Dialect kSingle = Dialect::kSingleVariable;
inline constexpr Dialect kMulti = Dialect::kMultiVariable;

// `texts` are Y, F1, F2 and so on, in English notation.
inline Model TextModel(const DefinitionTexts& texts, Dialect dialect = kSingle) {
  return MakeUserModel(MakeDefinition(texts, ""), mrvLocaleEnglish, dialect, FindFunction);
}

inline std::optional<double> ValueAt(const Model& model, const std::vector<double>& point,
                                     const std::vector<double>& parameters,
                                     const DataSummary& summary = {}) {
  const ExternalEvents events;
  return MakeEvaluator(model, summary, events)->EvaluateModel(point, parameters);
}

// The value of an expression without variables and parameters.
inline std::optional<double> ValueOf(const std::string& expression, Dialect dialect = kSingle,
                                     const DataSummary& summary = {}) {
  const std::string y = dialect == kSingle ? "a*x*F1" : "a*x1*F1";
  return ValueAt(TextModel({y, expression}, dialect), {1}, {1}, summary);
}

inline std::string Repeat(const std::string& text, int count) {
  std::string result;
  for (int i = 0; i < count; ++i) result += text;
  return result;
}

}  // namespace morvane::internal
