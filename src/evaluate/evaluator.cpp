/*
 * Evaluates text, closed-form and external models behind one base class, which checks the input,
 * opens the fault scopes and walks the rows. EvaluateRows first tries a whole block through
 * ComputeBlock; if that fails, or the kind of model has no block form, it takes the rows of the
 * block one at a time through EvaluateModel and stops at the first that fails. The derived classes
 * supply only the computation, and MakeEvaluator picks one by the model's type.
 */
#include "evaluate/evaluator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "evaluate/checks.h"
#include "evaluate/column_runner.h"
#include "evaluate/host_caller.h"
#include "evaluate/interpreter.h"
#include "model/closed_form.h"
#include "numerics/column_arithmetic.h"

namespace morvane::internal {
namespace {

// What all kinds of model share: input is checked, rows go a block at a time, and a block that
// fails is done again point by point to find the row.
class CheckedEvaluator : public Evaluator {
 public:
  std::optional<double> EvaluateModel(std::span<const double> point,
                                      std::span<const double> parameters) final {
    CheckedArithmetic arithmetic;
    double value = 0;
    // The order matters: the model is not run at all unless the point and the parameters are
    // finite.
    const bool succeeded =
        AllFinite(point) && AllFinite(parameters) &&
        RunsCleanly(arithmetic, [&] { value = ComputePoint(point, parameters); });
    // The value is tested as well, since a computation can return a NaN without raising a fault,
    // as ExternalEvaluator does when the host refuses.
    return succeeded && AllFinite({&value, 1}) ? std::optional(value) : std::nullopt;
  }

  std::size_t EvaluateRows(ConstColumns x, std::span<const double> parameters,
                           std::span<double> values) final {
    // Bad parameters would fail at the first row, so no rows come before the failure.
    if (!AllFinite(parameters)) return 0;
    for (std::size_t first = 0; first < x.rows(); first += kBlockRows) {
      const ConstColumns block = x.Rows(first, std::min(kBlockRows, x.rows() - first));
      if (TryBlock(block, parameters, values.subspan(first, block.rows()))) continue;
      // A failed block may have left some values behind, which are overwritten from its first row
      // on. All its rows can still succeed: a division by zero in the branch of an `if` that is
      // not taken fails the block but not the point. The outer loop then goes on to the next
      // block.
      for (std::size_t row = first; row < first + block.rows(); ++row) {
        const std::optional<double> value = EvaluateModel(CopyRow(x, row, point_), parameters);
        // Rows count from 0, so the index of the failing row is also the number of good rows
        // before it.
        if (!value) return row;
        values[row] = *value;
      }
    }
    return x.rows();
  }

 private:
  // Both may fault or throw. ComputePoint may also fail by a result that is not finite.
  virtual double ComputePoint(std::span<const double> point,
                              std::span<const double> parameters) = 0;
  // TryBlock calls this only where WorksInBlocks is true, so a kind that says false need not
  // override it.
  virtual void ComputeBlock(ConstColumns, std::span<const double>, std::span<double>) {}
  virtual bool WorksInBlocks() const = 0;

  // The parameters were checked by EvaluateRows, so only the variables are left to check.
  bool TryBlock(ConstColumns x, std::span<const double> parameters, std::span<double> values) {
    if (!WorksInBlocks()) return false;
    for (std::size_t variable = 0; variable < x.columns(); ++variable) {
      // A bad value only rejects the block here; the pass over single rows then finds which row
      // has it.
      if (!AllFinite(x.Column(variable))) return false;
    }
    CheckedArithmetic arithmetic;
    return RunsCleanly(arithmetic, [&] { ComputeBlock(x, parameters, values); });
  }

  std::vector<double> point_;
};

// Holds two ways to run the same program: the interpreter for single points, and the column graph
// for blocks where SuitsColumns allows it.
class TextEvaluator final : public CheckedEvaluator {
 public:
  TextEvaluator(const TokenProgram& program, const DataSummary& summary)
      : program_(program), summary_(summary), interpreter_(program, summary) {}

 private:
  double ComputePoint(std::span<const double> point, std::span<const double> parameters) override {
    return interpreter_.Run(point, parameters);
  }

  void ComputeBlock(ConstColumns x, std::span<const double> parameters,
                    std::span<double> values) override {
    // The graph is built at the first block and kept for the later ones.
    if (!runner_) runner_.emplace(program_, summary_);
    runner_->Run(x, parameters, values);
  }

  bool WorksInBlocks() const override { return SuitsColumns(program_); }

  const TokenProgram& program_;
  const DataSummary& summary_;
  Interpreter interpreter_;
  std::optional<ColumnRunner> runner_;  // a single prediction never needs it
};

class ClosedFormEvaluator final : public CheckedEvaluator {
 public:
  explicit ClosedFormEvaluator(const ClosedForm& form) : form_(form) {}

 private:
  double ComputePoint(std::span<const double> point, std::span<const double> parameters) override {
    double value = 0;
    // The point is passed as a block of one row, so both paths go through the same formula.
    form_.Evaluate(ConstColumns::OfRow(point), parameters, {&value, 1});
    return value;
  }

  void ComputeBlock(ConstColumns x, std::span<const double> parameters,
                    std::span<double> values) override {
    form_.Evaluate(x, parameters, values);
  }

  bool WorksInBlocks() const override { return true; }

  const ClosedForm& form_;
};

class ExternalEvaluator final : public CheckedEvaluator {
 public:
  explicit ExternalEvaluator(const ExternalEvents::Evaluate& event) : event_(event) {}

 private:
  double ComputePoint(std::span<const double> point, std::span<const double> parameters) override {
    double result = 0;
    // The events take the parameters before the point, the reverse of this method's order. A
    // handler that throws, reports no success or is not connected gives a NaN, which EvaluateModel
    // turns into no value.
    return caller_.Call(event_, parameters, point, result) ? result : std::nan("");
  }

  bool WorksInBlocks() const override { return false; }

  const ExternalEvents::Evaluate& event_;
  HostCaller caller_;
};

}  // namespace

// The span returned refers to `point`, so it holds only until that vector is changed. Reusing one
// vector for many rows saves allocations.
std::span<const double> CopyRow(ConstColumns x, std::size_t row, std::vector<double>& point) {
  point.resize(x.columns());
  for (std::size_t variable = 0; variable < point.size(); ++variable) {
    point[variable] = x(row, variable);
  }
  return point;
}

std::unique_ptr<Evaluator> MakeEvaluator(const Model& model, const DataSummary& summary,
                                         const ExternalEvents& events) {
  // A type that is neither of the two tested here is taken as external.
  if (model.type == mrvModelUser) return std::make_unique<TextEvaluator>(*model.program, summary);
  if (model.type == mrvModelInternal) {
    return std::make_unique<ClosedFormEvaluator>(*model.closed_form);
  }
  return std::make_unique<ExternalEvaluator>(model.use_alt_events ? events.evaluate_alt
                                                                  : events.evaluate);
}

}  // namespace morvane::internal
