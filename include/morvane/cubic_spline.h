#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "morvane/array.h"
#include "morvane/cubic_information.h"
#include "morvane/data_collection.h"
#include "morvane/variant.h"

namespace morvane {

namespace internal {
class SplineFit;
}

// Interpolates (x, y) data with a natural cubic spline: one cubic between each two neighbouring
// knots, joined so that the first and second derivatives are continuous, with a second derivative
// of 0 at both ends. The knots are the distinct x values, each with the mean of its y values.
//
//   morvane::CubicSpline spline;
//   spline.Fit(x, y);
//   if (spline.IsSolved()) std::printf("%g\n", spline.PredictValue(2.5));
class CubicSpline {
 public:
  CubicSpline();
  ~CubicSpline();

  // What has been moved from is like a new object.
  CubicSpline(CubicSpline&& other) noexcept;
  CubicSpline& operator=(CubicSpline&& other) noexcept;

  // --- Fitting
  //
  // A fit first drops the previous solution. The observations may come in any order; the time is
  // linear when x ascends strictly and n log n otherwise. With fewer than three distinct x values,
  // a NaN or an infinity in the data, or a system that overflows, the fit returns with IsSolved()
  // false. Where the system is solved but two neighbouring knots lie 2^512, about 1.34e154, or more
  // apart, the square of their distance overflows, and the fit throws mrvErrorGeneral with "General
  // Error: Overflow". Apart from the errors named below, any other failure throws mrvErrorGeneral
  // too, with its description. LastSolveError() has the reason either way.

  // Throws mrvErrorNoObservations for an array without storage and mrvErrorArrayDimensionMismatch
  // for arrays of different lengths.
  void Fit(ArrayView<const double> x_observations, ArrayView<const double> y_observations);

  // As Fit. Throws mrvErrorExpectedVariantArray unless both hold arrays.
  void FitAlt(const Variant& x_observations, const Variant& y_observations);

  // Fits the first series whose RegressionKey is "x" and the first whose key is "y", in either
  // case. A series with the key "sd" has no effect but must be as long. Throws
  // mrvErrorMissingSeriesX, mrvErrorMissingSeriesY or mrvErrorObservationCountMismatch.
  void FitCollection(const DataCollection& observed_data);

  // Drops the solution and empties the result tables. The log and LastSolveError() stay.
  void ClearFit();

  bool IsSolved() const;

  // Why the last fit failed, or "No errors".
  std::string LastSolveError() const;

  // A read-only collection, the same one for the life of the spline. A solved fit fills it with
  // "X", "Y", "Predicted Y" and "Residuals" in the order of the input; after FitCollection the
  // first two have the names of the input series.
  std::shared_ptr<DataCollection> ResultTables() const;

  // Free text, which the library never changes.
  std::string Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  // --- The solution
  //
  // These throw mrvErrorNotSolved unless IsSolved(). The spline does not extrapolate: an x below
  // the first knot, above the last, or NaN throws mrvErrorSplineRange.
  //
  // Between the knots, the values and the integral keep the bend of the cubics where, on every
  // interval of width w, both w^2 and the largest |S| on it over w^2 are at least 2^-1022, the
  // least normal double: knots at least 2^-511, about 1.5e-154, apart, with values that are not too
  // small for their spacing. Beyond that the bend can underflow, and S fall toward the straight
  // line between the knots, though the fit is solved. Knots 1e-170 apart with values 1e-35 and
  // -1e-35 by turns, or 1e150 apart with 1e-30 and -1e-30, give 0 in the middle of an interval
  // where S is -5.49e-36 or -5.49e-31, and miss the integral by 9.2 % of that of |S|.
  //
  // The second derivatives are solved in doubles, and the rounding of a large one spreads to a
  // small one beside it. So where S on an interval is far smaller than on the next, or a wide
  // interval meets a far narrower one, the cubics can stray from those of the exact natural spline
  // through the knots by more than 1e-6 of |S| there. Knots 0, 1, 1.5 and 2.5 with values 1e-13,
  // 1e-13, 0.1 and 1.5 miss the exact integral from 0 to 1 by 5.0e-5 of itself, and with 1e-11 in
  // place of 1e-13 by 1.2e-7. Ten knots with widths from 15.2 down to 2.8e-11 and values of order
  // 0.1 miss it over their whole range by 2.9e-6.

  // The observations of the fit, counted before equal x values were merged.
  std::int32_t NumObservations() const;

  // One less than the number of knots.
  std::int32_t NumIntervals() const;

  // The cubic of interval 1 to NumIntervals(); any other throws mrvErrorSplineRange. Throws
  // mrvErrorGeneral when a coefficient overflows.
  std::shared_ptr<CubicInformation> GetCubicByInterval(std::int32_t interval) const;

  // Likewise for the interval that holds `x_value`. An inner knot belongs to the one it ends.
  std::shared_ptr<CubicInformation> GetCubicByValue(double x_value) const;

  // The value of the spline, which at a knot is exactly the knot's y. Throws mrvErrorEvaluation
  // when it overflows.
  double PredictValue(double x_value) const;

  // PredictValue of each element, fastest when they ascend. Throws mrvErrorArraySizeExceeded for an
  // array that is empty, is not one-dimensional or starts above index 0.
  std::vector<double> PredictArray(ArrayView<const double> x_values) const;

  // As PredictArray. Throws mrvErrorExpectedVariantArray unless `x_values` holds an array, and
  // mrvErrorGeneral for an element that is not a number.
  Variant PredictArrayAlt(const Variant& x_values) const;

  // The slope, by Ridders' extrapolation of central differences. Where its step, 3.684e-6 x, is out
  // of scale with the knots, the slope of the interval's cubic. Throws mrvErrorDerivative.
  double CalculateDerivative(double x_value) const;

  // The integral, by Romberg's method over each interval between the bounds, on which the spline is
  // one cubic, evaluated at the offset from the interval's left knot. However close the bounds,
  // near 0 or far from it, it is within 1e-6 of the integral of |S| of that of the solved cubics,
  // those of GetCubicByInterval, where
  // - the cubics keep their bend, as said above,
  // - the mean of |S| between the bounds is at least 1e-8 of the largest |S| on their intervals,
  // - their distance, and the integral and the mean of |S| between them, are at least 2^-1022, the
  //   least normal double, and
  // - |S| on their intervals and its integral between them are below 2^1020.
  // An S that stays nearer 0, as where it only touches 0, loses more to the rounding of the offsets
  // and of S. Exchanged bounds negate it. Throws mrvErrorIntegral.
  double CalculateIntegral(double x_lower_bound, double x_upper_bound) const;

  // The x values between the bounds at which the spline is `y_value`, ascending; empty when there
  // is none. The range is scanned in `num_intervals` equal steps and bisected wherever the spline
  // crosses, so two roots within one step are missed. Throws mrvErrorInvalidArgument for fewer than
  // 3 steps or a `y_value` that is NaN, and OverflowError when more than 32768 roots are collected
  // before repeats merge: a grid point where the spline equals y_value counts once for each step
  // it bounds, so a spline that equals y_value all along the range throws from 16385 steps on.
  std::vector<double> CalculateRoots(double y_value, double x_lower_bound, double x_upper_bound,
                                     std::int32_t num_intervals = 100) const;

  // As CalculateRoots, and Empty when there is no root.
  Variant CalculateRootsAlt(double y_value, double x_lower_bound, double x_upper_bound,
                            std::int32_t num_intervals = 100) const;

  // --- Files (see docs/solution-files.md)

  // Writes the log of the last fit, solved or not. Throws mrvErrorFileWrite.
  void SaveLog(const std::string& file_path, bool append = false) const;

  // Writes the solution for Tessaly 7.1 or 8.0. Throws mrvErrorNotSolved or mrvErrorTSLVersion
  // before it touches the file, and mrvErrorFileWrite.
  void SaveTSL(const std::string& file_path, std::int32_t major_version,
               std::int32_t minor_version) const;

 private:
  internal::SplineFit& fit() const;

  mutable std::unique_ptr<internal::SplineFit> fit_;  // made on first use
  std::string tag_;
};

}  // namespace morvane
