// Model text. The input is a line of choices, then Y, then a line for each sub-definition.
// In the seeds, the digit 0 stands for an ordinary choice.

#include <algorithm>
#include <string>

#include "fit_checks.h"

namespace morvane::fuzz {
namespace {

// One call of a function can take a millisecond here, and each pass makes it up to twenty times for
// every parameter and row. Larger models are only defined, so that a timeout means a hang.
constexpr int kMostCallsTimesParametersTimesRows = 300;
constexpr int kMaxPasses = 3;

ModelDefinition ReadDefinition(Choices& input) {
  using Definition = ModelDefinition;
  Definition definition;
  for (const auto set :
       {&Definition::SetY, &Definition::SetF1, &Definition::SetF2, &Definition::SetF3,
        &Definition::SetF4, &Definition::SetF5, &Definition::SetF6, &Definition::SetF7,
        &Definition::SetF8, &Definition::SetF9, &Definition::SetDescription}) {
    (definition.*set)(std::string(input.Line()));
  }
  return definition;
}

template <typename Fit>
void DefineAndFit(Choices input, InputLocaleEnum notation, Choices choices) {
  const std::string text(input.Rest());
  Fit fit;
  const bool is_defined = Attempt([&] { fit.DefineUserModel(text, notation); }) ||
                          Attempt([&] { fit.DefineUserModelSub(ReadDefinition(input), notation); });
  Require(fit.IsValidModel() == is_defined, "a model is valid when its definition succeeds");
  if (!is_defined) return;
  fit.ModelDefinition();
  fit.ModelDefinitionLocal();

  const auto calls = std::max<std::ptrdiff_t>(std::ranges::count(text, '('), 1);
  const int parameters = fit.RegressionParameters()->Count();
  const int rows = parameters + 2;
  if (calls * parameters * rows > kMostCallsTimesParametersTimesRows) return;
  FitAndCheck(fit, rows, kMaxPasses, choices);
}

}  // namespace

void Fuzz(Choices input) {
  Choices choices(input.Line());
  ChooseLocale(choices);
  const InputLocaleEnum notation = choices.Enumerator(mrvLocaleLocal);
  DefineAndFit<NonlinearRegression>(input, notation, choices);
  DefineAndFit<MultipleNonlinearRegression>(input, notation, choices);
}

}  // namespace morvane::fuzz
