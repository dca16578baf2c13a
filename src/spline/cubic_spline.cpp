/*
 * Connects the public spline class to the internal fit object that does the work and holds the
 * results. The three ways to fit differ only in how they check and read their input: they hand Run
 * one callable for the check and one that returns the observations. The fit object is made on
 * first use, so members also work on a new or moved-from spline.
 */
#include "morvane/cubic_spline.h"

#include <optional>

#include "data/array_input.h"
#include "data/regression_series.h"
#include "fitting/outcome_texts.h"
#include "platform/traps.h"
#include "report/log_file.h"
#include "spline/spline_files.h"
#include "spline/spline_fit.h"

namespace morvane {
namespace {

// T is double or Variant; both end as plain vectors. No series names are set here, unlike in
// FitCollection.
template <typename T>
internal::SplineInput ReadArrays(ArrayView<const T> x, ArrayView<const T> y) {
  return {internal::ReadVector(x), internal::ReadVector(y)};
}

}  // namespace

CubicSpline::CubicSpline() { internal::SetErrorHelpFile(); }

// Defaulted here, where SplineFit is a complete type, as deleting it through its smart pointer
// requires.
CubicSpline::~CubicSpline() = default;

// Leaves the source without a fit and with an empty tag. It stays usable, because fit() makes it a
// new SplineFit on demand.
CubicSpline::CubicSpline(CubicSpline&& other) noexcept
    : fit_(std::move(other.fit_)), tag_(std::exchange(other.tag_, {})) {}

CubicSpline& CubicSpline::operator=(CubicSpline&& other) noexcept {
  fit_ = std::move(other.fit_);
  tag_ = std::exchange(other.tag_, {});
  return *this;
}

// Even const members such as IsSolved can create the object here, so they may change fit_.
internal::SplineFit& CubicSpline::fit() const {
  if (!fit_) fit_ = std::make_unique<internal::SplineFit>();
  return *fit_;
}

void CubicSpline::Fit(ArrayView<const double> x_observations,
                      ArrayView<const double> y_observations) {
  fit().Run(
      [&] {
        internal::CheckObservationCounts({x_observations, y_observations});
      },
      [&] { return ReadArrays(x_observations, y_observations); });
}

void CubicSpline::FitAlt(const Variant& x_observations, const Variant& y_observations) {
  // AsArray is called inside the callables, so an error it throws arises within Run and not before
  // it.
  fit().Run(
      [&] {
        internal::CheckObservationCounts<Variant>(
            {x_observations.AsArray(), y_observations.AsArray()});
      },
      [&] { return ReadArrays<Variant>(x_observations.AsArray(), y_observations.AsArray()); });
}

void CubicSpline::FitCollection(const DataCollection& observed_data) {
  // Filled by the first callable and dereferenced by the second, so it has to outlive both, and
  // the check must run before the read.
  internal::RegressionSeries series;
  fit().Run(
      [&] { series = internal::LocateRegressionSeries(observed_data, std::nullopt); },
      [&] {
        const DataSeries& x = *series.x.front();
        const DataSeries& y = *series.y;
        return internal::SplineInput{x.ExportToArray(), y.ExportToArray(), x.Name(), y.Name()};
      });
}

void CubicSpline::ClearFit() { fit().ResetSolution(); }

bool CubicSpline::IsSolved() const { return fit().is_solved(); }

std::string CubicSpline::LastSolveError() const {
  return internal::ReasonForHost(fit().last_error());
}

std::shared_ptr<DataCollection> CubicSpline::ResultTables() const { return fit().tables(); }

void CubicSpline::SaveLog(const std::string& file_path, bool append) const {
  // The text is composed before WriteLogFile opens the path, so a failure in composing it leaves
  // the file untouched.
  internal::WriteLogFile(file_path, internal::SplineLogText(fit()), append);
}

void CubicSpline::SaveTSL(const std::string& file_path, std::int32_t major_version,
                          std::int32_t minor_version) const {
  internal::WriteSplineTessalyFile(file_path, {major_version, minor_version}, fit());
}

}  // namespace morvane
