/*
 * Compares the logs that regressions keep of their last fit, for solved, rejected and impossible
 * fits. PlainLog takes out what changes from run to run, so whole logs can be compared as text.
 * The last test saves a log behind existing text and to a path that cannot be opened.
 */
#include <gmock/gmock.h>

#include <regex>

#include "support/errors.h"
#include "support/fits.h"

namespace morvane {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

// The log without its time, and with "\n" for its line ends.
std::string PlainLog(const Regression& fit) {
  // This has to come before the line ends are replaced: the match stops at "\r", and without one
  // it would run on to the end of the log.
  const std::string log = std::regex_replace(LogOf(fit), std::regex("(Date/Time:) [^\r]+"), "$1");
  return std::regex_replace(log, std::regex("\r\n"), "\n");
}

TEST(SolutionLog, OfASolvedFit) {
  NonlinearRegression fit = Defined("a*x+b");
  Hold(fit, "b", 0.5);
  // With b held at 0.5 the data lie exactly on x + 0.5, so the starting value a = 1 is already the
  // solution and the residuals are 0.
  fit.Fit({1, 2, 3}, {1.5, 2.5, 3.5});
  EXPECT_EQ(PlainLog(fit), R"(Morvane version 2.0.43 (NonlinearRegression object)
Date/Time:
Beginning solution for user defined model a*x+b
Obtaining initial estimates
Using user defined estimates
Initial parameter estimates:
a = 1 (fitted)
b = 0.5 (constant)
Beginning non-linear iterations
Solution converged to residual change less than 1E-10%
Final Merit Function = 0
Total number of non-linear iterations = 1
Residual Sum of Squares = 0
Final parameter values:
a = 1
b = 0.5
Solution complete


)");
  fit.ClearFit();
  // What remains is the empty line that saving adds after a log, here an empty one.
  EXPECT_EQ(LogOf(fit), "\r\n");
}

TEST(SolutionLog, SaysHowTheIterationsEnded) {
  NonlinearRegression fit = Defined("a*x");
  Hold(fit, "a", 1);
  // The only parameter is held, so no iteration can change the merit function from 1, the square
  // of the last residual.
  fit.Fit({1, 2, 3}, {1, 2, 4});
  EXPECT_THAT(PlainLog(fit),
              HasSubstr("\nMerit Function unchanged during last 10 of 12 iterations\n"
                        "Solution converged to residual change of 0.0%\n"));
  EXPECT_EQ(fit.NumUnchangedIterations(), 11);

  fit.SetMaxIterations(2);
  // a is still held at 1, which gives residuals of 2, 0 and -2 and a merit function of 4 + 0 + 4 =
  // 8.
  fit.Fit({1, 2, 3}, {3, 2, 1});
  EXPECT_THAT(PlainLog(fit), EndsWith(R"(
Reached iteration limit of 2
Solution failed to converge to residual change of 1E-10%
Final Merit Function = 8
Total number of non-linear iterations = 3
Solution rejected based on poor goodness of fit statistics.
Last parameter values:
a = 1
Solution failed


)"));
}

TEST(SolutionLog, SaysWhyAFitFailed) {
  // The model does not depend on a, so the derivative for a is 0 and the equations for its step
  // are singular.
  NonlinearRegression fit = Defined("0*a+x");
  fit.Fit(kLineX, kLineY);
  EXPECT_THAT(PlainLog(fit),
              EndsWith("iterations\nSingular matrix encountered in gaussian elimination."
                       "\nLast parameter values:\na = 1\nSolution failed\n\n\n"));

  MultipleNonlinearRegression surface;
  surface.DefineInternalModel(4);
  // Two observations cannot determine the three parameters a, b and c, so the log ends before any
  // estimates.
  surface.Fit(Table({{1, 2}, {3, 4}}), {5, 6});
  EXPECT_EQ(PlainLog(surface), R"(Morvane version 2.0.43 (MultipleNonlinearRegression object)
Date/Time:
Beginning solution for pre-defined model a+b*x1+c*x2
Solution failed: not enough data points


)");
}

TEST(SolutionLog, IsAppendedOnRequest) {
  const NonlinearRegression fit = FittedLine();
  const ScratchFile file("earlier\r\n");
  fit.SaveLog(file.path(), true);
  EXPECT_EQ(file.Read(), "earlier\r\n" + LogOf(fit));
  // The scratch file is a plain file, so it cannot serve as a folder in the path.
  EXPECT_ERROR(fit.SaveLog(file.path() + "/no/such/folder"), mrvErrorFileWrite);
}

}  // namespace
}  // namespace morvane
