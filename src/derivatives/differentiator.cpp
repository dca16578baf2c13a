/*
 * Gives a model's values and its derivatives by the fitted parameters, through one of three
 * classes that MakeDifferentiator picks from the model's type. The shared base tries the whole
 * block at once where the class can do so, and otherwise, or after a fault, goes through the rows
 * one by one to find the first that fails. The classes differ in how they fill derivatives: from a
 * closed form, from the host's event, or by extrapolated central differences. Buffers are members
 * that are reused between calls, so one object cannot serve two calls at the same time.
 */
#include "derivatives/differentiator.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "derivatives/column_differences.h"
#include "derivatives/ridders_tableau.h"
#include "evaluate/checks.h"
#include "evaluate/evaluator.h"
#include "evaluate/host_caller.h"
#include "model/closed_form.h"
#include "numerics/column_arithmetic.h"

namespace morvane::internal {
namespace {

using Positions = std::span<const std::size_t>;

// What all kinds of model share: a block that cannot be done at once is done point by point, first
// the value and then the derivatives.
class CheckedDifferentiator : public Differentiator {
 public:
  CheckedDifferentiator(std::unique_ptr<Evaluator> evaluator, Positions fitted)
      : evaluator_(std::move(evaluator)), fitted_(fitted) {}

  std::optional<RowFailure> CalculateParameterDerivatives(const ConstColumns& x,
                                                          std::span<const double> parameters,
                                                          std::span<double> values,
                                                          const Columns& derivatives,
                                                          CheckedArithmetic& arithmetic) final {
    if (x.rows() == 0) return std::nullopt;
    const auto compute = [&] {
      ComputeBlock(x, parameters, values.first(x.rows()), derivatives.Rows(0, x.rows()));
    };
    // A failed block only says that something went wrong, not where, and may leave its outputs
    // half written. The loop below then computes each row again from the start, and if no row
    // fails alone, its results stand.
    if (WorksInBlocks() && AllFinite(parameters) && RunsCleanly(arithmetic, compute))
      return std::nullopt;

    for (std::size_t row = 0; row < x.rows(); ++row) {
      const std::span<const double> point = CopyRow(x, row, point_);
      const std::optional<double> value = evaluator_->EvaluateModel(point, parameters);
      // Returning at once keeps the rows before this one complete and leaves those after it
      // unevaluated.
      if (!value) return RowFailure{RowFailure::kEvaluation, row};
      values[row] = *value;
      if (!TryPoint(point, parameters, derivatives.Rows(row, 1))) {
        return RowFailure{RowFailure::kDerivative, row};
      }
    }
    return std::nullopt;
  }

 protected:
  // Takes the columns of the fitted parameters out of those of all parameters.
  void CopyFitted(ConstColumns all, Columns derivatives) const {
    // With the positions 0 and 2 fitted, column 1 of `derivatives` takes column 2 of `all`.
    for (std::size_t rank = 0; rank < fitted_.size(); ++rank) {
      std::ranges::copy(all.Column(fitted_[rank]), derivatives.Column(rank).begin());
    }
  }

  const std::unique_ptr<Evaluator> evaluator_;
  const Positions fitted_;

 private:
  // A class that returns true here must override ComputeBlock: the default body does nothing, and
  // the block would pass as done.
  virtual bool WorksInBlocks() const = 0;

  // May fault or throw.
  virtual void ComputeBlock(const ConstColumns&, std::span<const double>, std::span<double>,
                            const Columns&) {}

  virtual bool TryPoint(std::span<const double> point, std::span<const double> parameters,
                        Columns derivatives) = 0;

  std::vector<double> point_;
};

class AnalyticDifferentiator final : public CheckedDifferentiator {
 public:
  AnalyticDifferentiator(std::unique_ptr<Evaluator> evaluator, Positions fitted, const Model& model)
      : CheckedDifferentiator(std::move(evaluator), fitted), form_(*model.closed_form) {
    const std::size_t num_parameters = model.parameter_names.size();
    // Needed only when some parameters are not fitted; otherwise the closed form writes straight
    // into the caller's columns.
    if (fitted.size() < num_parameters) all_derivatives_ = Matrix(kBlockRows, num_parameters);
  }

  bool IsRepeatable() const override { return true; }

 private:
  bool WorksInBlocks() const override { return true; }

  void ComputeBlock(const ConstColumns& x, std::span<const double> parameters,
                    std::span<double> values, const Columns& derivatives) override {
    // The positions are ascending, so equal counts mean that rank and position agree and no column
    // has to move.
    const bool fits_all = fitted_.size() == parameters.size();
    const Columns all = fits_all ? derivatives.FirstColumns(parameters.size())
                                 : all_derivatives_.View().Rows(0, x.rows());
    form_.EvaluateWithDerivatives(x, parameters, values, all);
    if (!fits_all) CopyFitted(all, derivatives);
  }

  bool TryPoint(std::span<const double> point, std::span<const double> parameters,
                Columns derivatives) override {
    CheckedArithmetic arithmetic;
    // Receives the value that comes with the derivatives and is then dropped, as the caller has
    // already stored the evaluator's.
    double value = 0;
    return RunsCleanly(arithmetic, [&] {
      ComputeBlock(ConstColumns::OfRow(point), parameters, {&value, 1}, derivatives);
    });
  }

  const ClosedForm& form_;
  Matrix all_derivatives_;
};

class HostDifferentiator final : public CheckedDifferentiator {
 public:
  HostDifferentiator(std::unique_ptr<Evaluator> evaluator, Positions fitted, const Model& model,
                     const ExternalEvents& events)
      : CheckedDifferentiator(std::move(evaluator), fitted),
        event_(model.use_alt_events ? events.derivative_alt : events.derivative),
        all_derivatives_(model.parameter_names.size()) {}

  bool IsRepeatable() const override { return false; }

 private:
  // Each observation thus gets its value and then its derivatives before the next one starts.
  bool WorksInBlocks() const override { return false; }

  bool TryPoint(std::span<const double> point, std::span<const double> parameters,
                Columns derivatives) override {
    const std::span<double> all = all_derivatives_;
    // The host fills in derivatives for all parameters, and one that is not finite fails the point
    // even if its parameter is not fitted.
    if (!caller_.Call(event_, parameters, point, all) || !AllFinite(all)) return false;
    CopyFitted(Columns::OfRow(all), derivatives);
    return true;
  }

  const ExternalEvents::Derivative& event_;
  HostCaller caller_;
  std::vector<double> all_derivatives_;  // the host finds in it what it wrote last
};

class NumericalDifferentiator final : public CheckedDifferentiator {
 public:
  NumericalDifferentiator(std::unique_ptr<Evaluator> evaluator, Positions fitted,
                          const Model& model, const DataSummary& summary)
      : CheckedDifferentiator(std::move(evaluator), fitted),
        is_repeatable_(model.type == mrvModelUser && model.program->is_repeatable),
        first_steps_(fitted.size()) {
    if (model.type == mrvModelUser && SuitsColumns(*model.program)) {
      // Stays null for models that cannot run in columns, which is what WorksInBlocks tests.
      columns_ = std::make_unique<ColumnDifferences>(*model.program, summary, fitted);
    }
  }

  bool IsRepeatable() const override { return is_repeatable_; }
  bool IsNumerical() const override { return true; }
  // Replaces the earlier list, so an empty one restores the usual steps.
  void StepAsAtZero(Positions ranks) override { ranks_as_zero_.assign(ranks.begin(), ranks.end()); }

 private:
  void ChooseSteps(std::span<const double> parameters) {
    for (std::size_t rank = 0; rank < fitted_.size(); ++rank) {
      first_steps_[rank] = RiddersFirstStep(parameters[fitted_[rank]]);
    }
    // Must come after the loop above, which sets a step for every rank from the parameter's own
    // value.
    for (const std::size_t rank : ranks_as_zero_) first_steps_[rank] = RiddersFirstStep(0);
  }

  bool WorksInBlocks() const override { return columns_ != nullptr; }

  void ComputeBlock(const ConstColumns& x, std::span<const double> parameters,
                    std::span<double> values, const Columns& derivatives) override {
    ChooseSteps(parameters);
    columns_->Run(x, parameters, first_steps_, values, derivatives);
  }

  bool TryPoint(std::span<const double> point, std::span<const double> parameters,
                Columns derivatives) override {
    // Catches faults in the tableau's own arithmetic, such as an overflow in a difference, while a
    // model that cannot be evaluated shows as an empty result.
    const CheckedArithmetic arithmetic;
    ChooseSteps(parameters);
    // A fresh copy on each call, so that a return halfway through a parameter leaves nothing to
    // restore.
    stepped_.assign(parameters.begin(), parameters.end());
    for (std::size_t rank = 0; rank < fitted_.size(); ++rank) {
      // A reference into stepped_, through which evaluate_at moves this parameter alone.
      double& stepped = stepped_[fitted_[rank]];
      const double parameter = stepped;
      const auto evaluate_at = [&](double value) {
        stepped = value;
        return evaluator_->EvaluateModel(point, stepped_);
      };
      tableau_.Start(first_steps_[rank], derivatives.Column(rank));
      // Ends when the single row has settled or the tableau has taken its last step. For a model p
      // * p at p = 2 with a step of 0.1, the first round evaluates 2.1 and 1.9, and the tableau
      // forms (4.41 - 3.61) / 0.2 = 4.
      while (!tableau_.rows().empty()) {
        const std::optional<double> above = evaluate_at(parameter + tableau_.step());
        if (!above) return false;
        const std::optional<double> below = evaluate_at(parameter - tableau_.step());
        if (!below) return false;
        // Comes after both evaluations because it also shrinks the step, and the two must lie
        // equally far from the parameter.
        tableau_.AddColumn(&*above, &*below);
        if (arithmetic.Failed()) return false;
      }
      // Puts the parameter back, so that the next one is differentiated with all others at their
      // own values.
      stepped = parameter;
    }
    return true;
  }

  const bool is_repeatable_;
  std::unique_ptr<ColumnDifferences> columns_;
  RiddersTableau tableau_;
  std::vector<std::size_t> ranks_as_zero_;
  std::vector<double> first_steps_;  // by rank
  std::vector<double> stepped_;      // the parameters, with one of them moved
};

}  // namespace

std::unique_ptr<Differentiator> MakeDifferentiator(const Model& model, const DataSummary& summary,
                                                   const ExternalEvents& events, Positions fitted) {
  std::unique_ptr<Evaluator> evaluator = MakeEvaluator(model, summary, events);
  if (model.type == mrvModelInternal) {
    return std::make_unique<AnalyticDifferentiator>(std::move(evaluator), fitted, model);
  }
  if (model.type == mrvModelExternal && model.external_derivatives) {
    return std::make_unique<HostDifferentiator>(std::move(evaluator), fitted, model, events);
  }
  // Takes text models, and external models whose host supplies no derivatives.
  return std::make_unique<NumericalDifferentiator>(std::move(evaluator), fitted, model, summary);
}

}  // namespace morvane::internal
