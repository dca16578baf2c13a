#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "evaluate/event.h"
#include "model/data_summary.h"
#include "model/model.h"
#include "numerics/matrix.h"

namespace morvane::internal {

// Computes the values of one model. It owns the scratch space, so each running call makes its own.
//
// Its members open their own CheckedArithmetic scope and throw nothing. Every value they give is
// finite; a variable that is not finite fails the evaluation.
class Evaluator {
 public:
  virtual ~Evaluator() = default;

  // The value at one point, or nothing where the model fails.
  virtual std::optional<double> EvaluateModel(std::span<const double> point,
                                              std::span<const double> parameters) = 0;

  // The values at the rows of `x`, however many, in order. Stops at the first row where the model
  // fails, and returns the number of rows before it.
  virtual std::size_t EvaluateRows(ConstColumns x, std::span<const double> parameters,
                                   std::span<double> values) = 0;
};

// Gathers one row of `x` in `point`, and returns it.
std::span<const double> CopyRow(ConstColumns x, std::size_t row, std::vector<double>& point);

// The arguments must outlive the evaluator.
std::unique_ptr<Evaluator> MakeEvaluator(const Model& model, const DataSummary& summary,
                                         const ExternalEvents& events);

}  // namespace morvane::internal
