/*
 * Fits 2x+1 to three exact points and exits with 0 if x = 10 then predicts 21.
 */
#include <morvane/morvane.h>

#include <cmath>

int main() {
  morvane::NonlinearRegression fit;
  fit.DefineUserModel("a*x+b");
  fit.Fit({1, 2, 3}, {3, 5, 7});
  return fit.IsSolved() && std::abs(fit.PredictValue(10) - 21) < 1e-9 ? 0 : 1;
}
