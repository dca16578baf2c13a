// Fits Newton's law of cooling to the temperature of a cup of tea.

#include <morvane/morvane.h>

#include <cstdio>

// A morvane::Error thrown anywhere in main ends in the catch block below, while a fit that finds
// no solution is noticed through IsSolved. Both ways the program returns 1.
int main() try {
  morvane::DataCollection data;
  data.ImportNamedSeriesFromFile("cooling.csv", morvane::mrvDelimiterComma, ".");
  // The keys tie the columns to the model, whose variable is x.
  data.Item("minutes")->SetRegressionKey("x");
  data.Item("celsius")->SetRegressionKey("y");

  morvane::NonlinearRegression fit;
  fit.DefineUserModel("room + excess*exp(-rate*x)");
  // A rate of 0.1 halves the excess about every 6.9 minutes. `room` is given no estimate here.
  fit.RegressionParameters()->Item("excess")->SetInitialEstimate(50);
  fit.RegressionParameters()->Item("rate")->SetInitialEstimate(0.1);
  fit.FitCollection(data);
  if (!fit.IsSolved()) {
    std::puts(fit.LastSolveError().c_str());
    return 1;
  }

  std::puts("parameter     value  std. error  95% interval");
  for (const auto& parameter : *fit.RegressionParameters()) {
    std::printf("%-9s %9.4f %11.4f    +/- %.4f\n", parameter->Name().c_str(), parameter->Value(),
                parameter->StandardError(), parameter->CalculateCIDelta(95));
  }
  std::printf("R2 %.5f, standard error %.3f, %d degrees of freedom\n", fit.R2(),
              fit.StandardError(), fit.DOFError());
  std::printf("After 90 minutes: %.1f degrees\n", fit.PredictValue(90));
} catch (const morvane::Error& error) {
  std::puts(error.what());
  return 1;
}
