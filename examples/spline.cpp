// Interpolates a few measurements with a natural cubic spline.

#include <morvane/morvane.h>

#include <cstdio>
#include <vector>

int main() {
  const std::vector<double> seconds = {0, 2, 5, 9, 12, 16};
  const std::vector<double> speed = {0, 6.1, 13.4, 17.2, 14.8, 5.5};  // metres a second

  morvane::CubicSpline spline;
  spline.Fit(seconds, speed);
  // Checked first, since the figures below need a fitted spline.
  if (!spline.IsSolved()) {
    std::puts(spline.LastSolveError().c_str());
    return 1;
  }

  std::printf("Speed at 7 s:        %.2f m/s\n", spline.PredictValue(7));
  std::printf("Acceleration at 7 s: %.2f m/s^2\n", spline.CalculateDerivative(7));
  std::printf("Distance in 16 s:    %.1f m\n", spline.CalculateIntegral(0, 16));
  // The measurements cross 10 twice, rising from 6.1 to 13.4 between 2 and 5 s and falling from
  // 14.8 to 5.5 between 12 and 16 s, hence a loop.
  for (const double time : spline.CalculateRoots(10, 0, 16)) {
    std::printf("10 m/s is passed at  %.2f s\n", time);
  }
}
