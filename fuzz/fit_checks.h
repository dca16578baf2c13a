#pragma once

#include <cstddef>

#include "harness.h"

namespace morvane::fuzz {

// Fits the defined model to `rows` chosen observations in at most `max_passes` passes, with chosen
// settings, estimates and weights. Then checks the solution and asks about the fitted model.
void FitAndCheck(NonlinearRegression& fit, std::size_t rows, int max_passes, Choices& choices);
void FitAndCheck(MultipleNonlinearRegression& fit, std::size_t rows, int max_passes,
                 Choices& choices);

// Has `fit`, a regression or a spline, write its two files.
template <typename Fit>
void SaveFiles(const Fit& fit, Choices& choices) {
  constexpr char kNowhere[] = "/dev/null";
  if (!choices.Flag()) return;
  fit.SaveLog(kNowhere);
  Attempt([&] { choices.Flag() ? fit.SaveTSL(kNowhere, 7, 1) : fit.SaveTSL(kNowhere, 8, 0); });
}

}  // namespace morvane::fuzz
