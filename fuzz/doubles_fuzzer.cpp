// The doubles given to fits, splines, series and built-in functions. The input is all choices.

#include <algorithm>
#include <string>
#include <vector>

#include "catalog/all_models.h"
#include "evaluate/built_in_functions.h"
#include "fit_checks.h"
#include "platform/checked_arithmetic.h"

namespace morvane::fuzz {
namespace {

using internal::Dialect;

constexpr int kMaxPasses = 20;

// Mostly a few, and now and then more than a block.
std::size_t ChooseRows(Choices& choices) {
  // Code 255 gives 600 rows and the rest wrap into 0 to 23: code 0 gives 4, code 19 gives 23 and
  // code 20 gives 0, so callers must cope with empty columns.
  const int code = choices.Below(256);
  return code == 255 ? 600 : (code + 4) % 24;
}

// An integral may take half a million evaluations, so only cheap curves get one, and seldom.
bool ChooseToIntegrate(Choices& choices) { return choices.Below(256) == 1; }

// The flag for the integral is drawn before the fit, which takes a varying number of choices.
// FitAndCheck does not tell whether the fit was solved, so the integral may be asked of an
// unsolved one, where an Error is an accepted answer.
void FitText(Choices& choices) {
  constexpr const char* kModels[] = {"a*x+b",
                                     "a*exp(-b*x)+c",
                                     "a*x^b",
                                     "a/(x-b)",
                                     "a*sin(b*x)",
                                     "if(x>b,a*log(x),c)",
                                     "a*(x mod b)+(x\\c xor 1)",
                                     "a*(x-xmean)/xstd+yatxmin*ystd/yrange"};
  const bool integrates = ChooseToIntegrate(choices);
  NonlinearRegression fit;
  fit.DefineUserModel(choices.OneOf(kModels));
  FitAndCheck(fit, ChooseRows(choices), kMaxPasses, choices);
  // Drawn in a statement of its own because C++ leaves the order in which function arguments are
  // evaluated open. With both draws in the call, one input could give the bounds either way round.
  const double lower_bound = choices.Number();
  if (integrates) Attempt([&] { return fit.CalculateIntegral(lower_bound, choices.Number()); });
}

template <typename Fit, Dialect kDialect>
void FitCatalog(Choices& choices) {
  static const auto models = internal::AllModels(kDialect);
  Fit fit;
  fit.DefineInternalModel(std::next(models.begin(), choices.Below(models.size()))->first);
  // Rows are added to the parameter count, so there are never fewer observations than parameters:
  // 5 parameters and code 0 give 9 rows.
  const int parameters = fit.RegressionParameters()->Count();
  // A pass costs the square of the parameters for every row.
  FitAndCheck(fit, parameters + ChooseRows(choices), parameters < 10 ? kMaxPasses : 2, choices);
}

void FitSpline(Choices& choices) {
  const bool integrates = ChooseToIntegrate(choices);
  const std::vector<double> x = choices.Column(ChooseRows(choices));
  CubicSpline spline;
  Attempt([&] { spline.Fit(x, choices.Column(x.size())); });
  SaveFiles(spline, choices);
  // Past this point x holds at least three distinct values, or the fit would not be solved. The
  // uses of x[0] and Below(x.size() - 1) further down rely on that.
  if (!spline.IsSolved()) return;
  for (const auto& series : *spline.ResultTables()) RequireFinite(series->ExportToArray());

  // Gives either an arbitrary number, which may lie outside the knots and draw a range error, or a
  // point between two observations that are neighbours in the input. The second kind stays within
  // the knots although x is unsorted: from 2 and 4, a draw of 1 gives 2.5, while 0 and 4 give the
  // observations themselves.
  const auto choose_x = [&] {
    if (choices.Flag()) return choices.Number();
    const std::size_t left = choices.Below(x.size() - 1);
    return std::lerp(x[left], x[left + 1], choices.Below(5) / 4.0);
  };
  const double at = choose_x();
  const double other = choose_x();
  const double y = choices.Number();
  Attempt([&] { return spline.PredictValue(at); });
  Attempt([&] { return spline.PredictArray({at, other, x[0]}); });
  Attempt([&] { return spline.CalculateDerivative(at); });
  // Step counts of 0 to 2 are refused with an Error and 3 to 31 scan the range, so both paths are
  // reached.
  Attempt([&] { return spline.CalculateRoots(y, at, other, choices.Below(32)); });
  Attempt([&] {
    const auto cubic = spline.GetCubicByValue(at);
    return std::vector{cubic->a(), cubic->b(), cubic->c(), cubic->d()};
  });
  if (integrates) Attempt([&] { return spline.CalculateIntegral(at, other); });
}

void Describe(const DataCollection& data, const DataSeries& series, Choices& choices) {
  using S = DataSeries;
  for (const auto statistic :
       {&S::Maximum, &S::Minimum, &S::Range, &S::Sum, &S::Mean, &S::Median,
        &S::MeanAbsoluteDeviation, &S::SumOfSquaredDeviation, &S::MeanSquareDeviation,
        &S::RootMeanSquare, &S::Variance, &S::StandardDeviation, &S::Skewness, &S::Kurtosis}) {
    if (!Attempt([&] { return (series.*statistic)(); })) break;
  }
  Attempt([&] { return data.CalculateCorrelation(1, 2); });
  Attempt([&] { return data.CalculateCovariance(1, 2); });
  const SearchTypeEnum search = choices.Enumerator(mrvValue);
  // Without a return the lambda is void, so Attempt takes its other branch and checks no result.
  Attempt([&] { series.GetObservationIndex(search, choices.Number()); });
}

void Change(DataCollection& data, DataSeries& series, Choices& choices) {
  // Drawn before the case is chosen, so it has the same place in the input for every case, even
  // those that leave it unused.
  const double value = choices.Number();
  switch (choices.Below(8)) {
    case 0:
      return series.Transform(choices.Enumerator(mrvTransformInvertNaturalLog));
    case 1:
      return series.Translate(value);
    case 2:
      return series.Multiply(value);
    case 3:
      return series.Fill(value, choices.Number(), series.NumObservations());
    case 4:
      return data.Sort(choices.Enumerator(mrvSortDescending));
    case 5:
      return data.SortOnSeries(1, choices.Enumerator(mrvSortDescending));
    case 6:
      return data.Prune(value, choices.Enumerator(mrvLogicalGreaterThanOrEqualTo));
    default:
      return data.PruneOnSeries(1, value, choices.Enumerator(mrvLogicalGreaterThanOrEqualTo));
  }
}

void WorkOnSeries(Choices& choices) {
  const std::size_t rows = ChooseRows(choices);
  DataCollection data;
  for (const char* name : {"x", "y"}) data.AddSeries(name)->ImportFromArray(choices.Column(rows));
  // Makes zero to three changes, each in its own Attempt, so that one that throws does not keep
  // the next from running.
  for (int step = choices.Below(4); step > 0; --step) {
    Attempt([&] { Change(data, *data.Item(1), choices); });
  }
  Attempt([&] { data.Item(choices.Number()); });
  Describe(data, *data.Item(1), choices);
}

// The evaluator passes only finite arguments, and learns of a failure from the scope.
void CallFunctions(Choices& choices) {
  const double arguments[] = {choices.Number(), choices.Number(), choices.Number()};
  if (!std::ranges::all_of(arguments, [](double x) { return std::isfinite(x); })) return;
  for (const auto table : {internal::ElementaryFunctions(), internal::SpecialFunctions(),
                           std::span(&internal::StudentFunction(Dialect::kSingleVariable), 1)}) {
    for (const internal::Operation& function : table) {
      Attempt([&] {
        // Made anew for each function and before the call, so that a failure in one is not counted
        // against the next. A flagged failure becomes 0, which passes the finite check, while an
        // infinity or NaN that goes unflagged is a finding.
        const internal::CheckedArithmetic arithmetic;
        const double result = function.at_point(arguments);
        return arithmetic.Failed() ? 0 : result;
      });
    }
  }
}

}  // namespace

void Fuzz(Choices input) {
  constexpr void (*kCostlySubjects[])(Choices&) = {
      FitText, FitCatalog<NonlinearRegression, Dialect::kSingleVariable>,
      FitCatalog<MultipleNonlinearRegression, Dialect::kMultiVariable>, CallFunctions};
  // The catalog crowds the corpus, so the cheap subjects get every input.
  for (const auto subject : {input.OneOf(kCostlySubjects), FitSpline, WorkOnSeries}) {
    // By now OneOf has moved the input past its selector. Each subject starts from a copy at that
    // same place, so the spline and the series read the same choices, and what one takes does not
    // shift the others.
    Choices choices = input;
    subject(choices);
  }
}

}  // namespace morvane::fuzz
