/*
 * Implements what both kinds of regression share: the model definition, settings, statistics,
 * array prediction and output files. Nearly all of it reads or changes the one RegressionState
 * behind state_, which the fitting methods fill. Statistics and counts of iterations go through
 * AcceptedSolution and so need a successful fit, while the log can also be written for a fit that
 * did not succeed. Settings change only while no solve is running.
 */
#include "morvane/regression.h"

#include <utility>

#include "fitting/outcome_texts.h"
#include "platform/checked_arithmetic.h"
#include "regression/fitted_model.h"
#include "regression/regression_state.h"
#include "report/log_file.h"
#include "report/regression_tessaly_file.h"
#include "report/solution_log.h"

namespace morvane {
namespace {

using internal::RegressionState;

constexpr std::size_t kMaxVariablesOfTessaly80 = 20;

// `setting` is a reference into the same state, and is written only after the lock and the value
// have passed their checks, so a refused value leaves the old one in force.
template <typename T>
void ChangeSetting(const RegressionState& state, T& setting, T value) {
  state.RequireUnlocked();
  const internal::CheckedArithmetic arithmetic;
  // Written as a negation so that a NaN is refused too: it fails every comparison and would slip
  // past a test for value <= 0. Zero is refused as well.
  if (!(value > 0)) throw Error(mrvErrorInvalidPropertyValue);
  setting = value;
}

// The common way to the statistics, so that each getter fails alike without an accepted solution
// instead of returning stale numbers.
const internal::FitStatistics& Statistics(const RegressionState& state) {
  return state.AcceptedSolution().statistics;
}

// Leaves a fresh state of the same dialect behind, so a moved-from object has no model or fit but
// can still be used, and state_ is not null. The new state is made before the exchange; if that
// throws, the source is unchanged.
std::shared_ptr<RegressionState> TakeState(std::shared_ptr<RegressionState>& state) {
  return std::exchange(state, std::make_shared<RegressionState>(state->dialect));
}

}  // namespace

Regression::Regression(std::shared_ptr<RegressionState> state) : state_(std::move(state)) {}

Regression::Regression(Regression&& other) : state_(TakeState(other.state_)) {}

Regression& Regression::operator=(Regression&& other) {
  // Moving an object to itself keeps its state: TakeState puts a new one in place and the old one
  // is assigned back.
  state_ = TakeState(other.state_);
  return *this;
}

// --- The model

void Regression::DefineUserModel(const std::string& definition, InputLocaleEnum locale,
                                 const std::string& description) {
  state_->DefineUserModel(internal::MakeDefinition({definition}, description), locale);
}

void Regression::DefineUserModelSub(const morvane::ModelDefinition& definition,
                                    InputLocaleEnum locale) {
  state_->DefineUserModel(definition, locale);
}

void Regression::DefineInternalModel(std::int32_t model_id) {
  state_->DefineInternalModel(model_id);
}

// A plain test that does not throw, unlike the model getters below, which go through checks in the
// state.
bool Regression::IsValidModel() const { return state_->model != nullptr; }

ModelTypeEnum Regression::ModelType() const { return state_->DefinedModel().type; }

std::int32_t Regression::NumIndependentVariables() const {
  return static_cast<std::int32_t>(state_->DefinedModel().num_variables);
}

// Builds a new object on every call, so what the host does to it does not reach the model in use.
// The texts are the English ones; ModelDefinitionLocal differs only in taking the local ones.
std::shared_ptr<ModelDefinition> Regression::ModelDefinition() const {
  const internal::Model& model = state_->TextModel();
  return std::make_shared<morvane::ModelDefinition>(
      internal::MakeDefinition(model.english_texts, model.description));
}

std::shared_ptr<ModelDefinition> Regression::ModelDefinitionLocal() const {
  const internal::Model& model = state_->TextModel();
  return std::make_shared<morvane::ModelDefinition>(
      internal::MakeDefinition(model.local_texts, model.description));
}

std::shared_ptr<RegressionParameters> Regression::RegressionParameters() const {
  return state_->parameters.collection();
}

// --- Settings

std::int32_t Regression::MaxIterations() const { return state_->settings.max_iterations; }

void Regression::SetMaxIterations(std::int32_t value) {
  ChangeSetting(*state_, state_->settings.max_iterations, value);
}

std::int32_t Regression::MaxUnchangedIterations() const {
  return state_->settings.max_unchanged_iterations;
}

void Regression::SetMaxUnchangedIterations(std::int32_t value) {
  ChangeSetting(*state_, state_->settings.max_unchanged_iterations, value);
}

double Regression::RegressionTolerance() const { return state_->settings.regression_tolerance; }

void Regression::SetRegressionTolerance(double value) {
  ChangeSetting(*state_, state_->settings.regression_tolerance, value);
}

std::string Regression::Tag() const { return state_->tag; }

// Not subject to the lock, so a handler may change the tag during a solve.
void Regression::SetTag(std::string text) { state_->tag = std::move(text); }

void Regression::OnIterationComplete(IterationHandler handler) {
  state_->iteration_complete.Connect(std::move(handler));
}

// --- The solution

bool Regression::IsSolved() const { return state_->is_solved; }

std::string Regression::LastSolveError() const {
  return internal::ReasonForHost(state_->last_solve_error);
}

std::int32_t Regression::NumIterations() const {
  return state_->AcceptedSolution().iterations.count;
}

std::int32_t Regression::NumUnchangedIterations() const {
  return state_->AcceptedSolution().iterations.unchanged;
}

std::int32_t Regression::NumObservations() const { return Statistics(*state_).num_observations; }
bool Regression::IsWeighted() const { return Statistics(*state_).is_weighted; }
double Regression::ResidualSum() const { return Statistics(*state_).residual_sum; }
double Regression::ResidualAverage() const { return Statistics(*state_).residual_average; }
double Regression::SSE() const { return Statistics(*state_).sse; }
double Regression::SSENorm() const { return Statistics(*state_).sse_norm; }
double Regression::SST() const { return Statistics(*state_).sst; }
double Regression::SSR() const { return Statistics(*state_).ssr; }
double Regression::R2() const { return Statistics(*state_).r2; }
double Regression::R2Adjust() const { return Statistics(*state_).r2_adjust; }
double Regression::StandardError() const { return Statistics(*state_).standard_error; }
double Regression::DurbinWatson() const { return Statistics(*state_).durbin_watson; }
double Regression::ProbF() const { return Statistics(*state_).prob_f; }
std::int32_t Regression::DOFRegression() const { return Statistics(*state_).dof_regression; }
std::int32_t Regression::DOFError() const { return Statistics(*state_).dof_error; }
// Derived from the other two and not stored: 2 for the regression and 7 for the error give 9.
// Without a solution the first call already throws.
std::int32_t Regression::DOFTotal() const { return DOFRegression() + DOFError(); }

// The host may pass this collection back to FitCollection, which is why a fit reads its input
// before it clears the tables.
std::shared_ptr<DataCollection> Regression::ResultTables() const {
  return state_->result_tables.collection();
}

std::vector<double> Regression::PredictArray(ArrayView<const double> x_values) const {
  return internal::FittedModel(state_).PredictArray(x_values);
}

Variant Regression::PredictArrayAlt(const Variant& x_values) const {
  // Built first, so that a missing solution is reported before a Variant that holds no suitable
  // array.
  internal::FittedModel model(state_);
  return model.PredictArray<Variant>(x_values.AsArray());
}

// --- Files

void Regression::SaveLog(const std::string& file_path, bool append) const {
  // The record exists from just before the solve, so a fit that failed or was rejected there can
  // be logged, with an empty solution if none was reached. The pointer is null when there is no
  // fit, hence the test before fit->start is used.
  const auto& fit = state_->last_fit;
  internal::WriteLogFile(file_path, fit ? internal::SolutionLog(fit->start, fit->solution) : "",
                         append);
}

void Regression::SaveTSL(const std::string& file_path, std::int32_t major_version,
                         std::int32_t minor_version) const {
  // The checks run from the model to the lock, the version, the number of variables and last the
  // solution, and the host sees the first that fails. Nothing is written before all have passed.
  state_->DefinedModel();
  state_->RequireUnlocked();
  const internal::Model& model = state_->TextModel();
  const internal::TessalyVersion version{major_version, minor_version};
  internal::CheckTessalyVersion(version);
  // The limit holds for this one version: 20 variables pass and 21 are refused, while other
  // accepted versions are not limited here.
  if (version == internal::kTessaly80 && model.num_variables > kMaxVariablesOfTessaly80) {
    throw Error(mrvErrorTSLTooManyVariables);
  }
  // Has to succeed before last_fit is dereferenced below.
  const internal::Solution& solution = state_->AcceptedSolution();
  // The collections returned by RegressionParameters and ResultTables are held by temporaries that
  // last until the call is complete, so the references to them stay valid while the file is
  // written.
  internal::WriteTSLFile(file_path, version,
                         {state_->last_fit->start, solution, state_->settings,
                          *RegressionParameters(), *ResultTables()});
}

}  // namespace morvane
