/*
 * Turns the texts of a definition into a Model with both notations, the compiled program and the
 * parameter names. The texts are translated and searched for gaps, then compiled, and after that
 * the variables and parameters are checked. This order decides which error is thrown when several
 * apply.
 */
#include "model/user_model.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "model/compiler.h"
#include "model/notation.h"
#include "morvane/error.h"
#include "platform/checked_arithmetic.h"

namespace morvane::internal {
namespace {

// Stores the texts in both notations. Without Y the sub-definitions are not looked at.
void LoadModelDefinition(const DefinitionTexts& texts, InputLocaleEnum notation,
                         const UserLocale& locale, Model& model) {
  if (texts[0].empty()) return;
  const bool is_english = notation == mrvLocaleEnglish;
  std::size_t highest = 0;
  for (std::size_t number = 0; number < texts.size(); ++number) {
    const std::string& text = texts[number];
    model.english_texts[number] = is_english ? text : LocalToEnglish(text, locale);
    model.local_texts[number] = is_english ? EnglishToLocal(text, locale) : text;
    if (!text.empty()) highest = number;
  }
  // Sub-definitions must follow each other without a gap. With F1 and F3 given and the local text
  // of F2 empty, highest is 3 and the error names F2. Empty ones after the highest are no error.
  for (std::size_t number = 1; number <= highest; ++number) {
    if (model.local_texts[number].empty()) {
      throw Error(mrvErrorModelMissingSubDefinition, " F" + std::to_string(number));
    }
  }
}

// A blank decimal separator would turn 2.5 into 25.
bool CanExpressEveryModel(const UserLocale& locale) {
  return !locale.decimal_separator.empty() && !locale.list_separator.empty() &&
         locale.decimal_separator != locale.list_separator;
}

// Returns how many there are.
std::size_t CheckIndependentVariables(const std::bitset<kMaxVariables>& used) {
  if (used.none()) throw Error(mrvErrorModelNoIndependentVariables);
  // The variables in use must be the first ones. With bits 0 and 2 set the count is 2, and
  // shifting by 2 leaves a bit, so one is missing. Bits 0 and 1 leave none.
  if ((used >> used.count()).any()) throw Error(mrvErrorModelMissingIndependentVariable);
  return used.count();
}

}  // namespace

Model MakeUserModel(const ModelDefinition& definition, InputLocaleEnum notation, Dialect dialect,
                    FunctionLookup find_function, const UserLocale& locale) {
  const CheckedArithmetic arithmetic;
  Model model;
  model.type = mrvModelUser;
  model.dialect = dialect;
  model.description = definition.Description();
  model.label = "User Model: " + definition.Y();
  LoadModelDefinition(TextsOf(definition), notation, locale, model);

  // English texts are normally compiled from their local translation. Where the separators cannot
  // carry every model, the English text itself is compiled under a default UserLocale. Texts given
  // in local notation are compiled as they came.
  Compilation compilation =
      notation == mrvLocaleEnglish && !CanExpressEveryModel(locale)
          ? CompileModel(model.english_texts, UserLocale(), dialect, find_function)
          : CompileModel(model.local_texts, locale, dialect, find_function);
  model.num_variables = CheckIndependentVariables(compilation.variables_used);
  if (compilation.parameter_names.empty()) throw Error(mrvErrorModelNoParameters);
  model.parameter_names = std::move(compilation.parameter_names);
  // Shared and const, so that copies of the model can refer to one program.
  model.program = std::make_shared<const TokenProgram>(std::move(compilation.program));
  return model;
}

}  // namespace morvane::internal
