/*
 * Saves fitted regressions with SaveTSL and compares the text of the file with what the model, the
 * data and the settings should give. FileOf does the round trip through a scratch file and makes
 * line ends and quotes easy to write in the expected strings. The last test follows the order in
 * which SaveTSL refuses a request, before a file exists.
 */
#include <gmock/gmock.h>

#include <regex>

#include "support/errors.h"
#include "support/fits.h"

namespace morvane {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

// The file with "|" for its line ends and "'" for its quotes.
std::string FileOf(const Regression& fit, std::int32_t major_version = 8,
                   std::int32_t minor_version = 0) {
  const ScratchFile file;
  fit.SaveTSL(file.path(), major_version, minor_version);
  // Just the pair is replaced, so a lone "\r" or "\n" would stay in the text and fail the
  // comparison.
  std::string text = std::regex_replace(file.Read(), std::regex("\r\n"), "|");
  std::ranges::replace(text, '"', '\'');
  return text;
}

TEST(RegressionTessalyFile, OfAUserModel) {
  ModelDefinition definition;
  definition.SetY("F1+b");
  definition.SetF1("a*x");
  // The outer spaces matter: the user-defined section holds the trimmed text, the equation section
  // the text as it was set.
  definition.SetDescription(" a line ");
  NonlinearRegression fit;
  fit.DefineUserModelSub(definition);
  Hold(fit, "a", 2);
  Hold(fit, "b", 0.5);
  // The points lie on 2x + 0.5, the held values, and are out of order because the input section
  // must keep the order given.
  fit.FitWeighted({3, 1, 2}, {6.5, 2.5, 4.5}, {7, 7, 7});
  // Set after the fit, yet the file shows 99, so the solve settings are those at the time of
  // saving.
  fit.SetMaxIterations(99);

  const std::string file = FileOf(fit);
  EXPECT_THAT(file, HasSubstr("'standarddeviation=True'|"));
  EXPECT_THAT(file, HasSubstr("'B_COLHEADER'|'X'|'Y'|'Standard Deviation'|'E_COLHEADER'|"
                              "'B_SOLVESETUP'|1E-10|99|10|'E_SOLVESETUP'|"));
  const std::string texts = "'F1+b'|'a*x'|''|''|''|''|''|''|''|''|'User Model: F1+b'|";
  EXPECT_THAT(file,
              EndsWith("'B_INPUT'|3|3,6.5,7|1,2.5,7|2,4.5,7|'E_INPUT'|'B_USERDEFINED'|" + texts +
                       "'Begin_description'|'a line'|'End_description'|"
                       "2|'Value',2|'Value',0.5|'Numerical'|'Numerical'|'E_USERDEFINED'|"
                       "'B_EQUATIONCLASS'|' a line '|" +
                       texts +
                       "#TRUE#|#FALSE#|#FALSE#|#FALSE#|#TRUE#|0|"
                       "0|0|8|0|0|0|1|1|0|3|1|"
                       "2|0,2,1,1,1|0,0.5,1,1,1|0|3|"
                       "1|2|3|1|3|2.5|6.5|2|1|1|3|2.5|6.5|4.5|2|"
                       "#TRUE#|2|0|0|1|'E_EQUATIONCLASS'|'E_DATA'|"));
}

TEST(RegressionTessalyFile, OfAPredefinedModelOfTwoVariables) {
  MultipleNonlinearRegression fit;
  fit.DefineInternalModel(4);
  // Table takes one list for each variable, while the file has one row for each observation: x1,
  // x2, y.
  fit.Fit(Table({{0, 0, 0, 4}, {1, 7, 1, 1}}), {2, 8, 2, 8});

  const std::string file = FileOf(fit);
  EXPECT_THAT(file,
              HasSubstr("'B_INPUT'|4|0,1,2|0,7,8|0,1,2|4,1,8|'E_INPUT'|"
                        "'B_USERDEFINED'|'E_USERDEFINED'|'B_EQUATIONCLASS'|''|'a+b*x1+c*x2'|"));
  // For x2 = 1, 7, 1, 1 the mean is 2.5 and the standard deviation sqrt(27 / 3) = 3. For y they
  // are 5 and sqrt(36 / 3) = 3.464.
  EXPECT_THAT(file, HasSubstr("|0|4|0,1|4,7|2|8|1|2|0|0|2|8|2.5|3|1|7|2|8|5|3.464"));
}

TEST(RegressionTessalyFile, DiffersBetweenTheVersionsInTheVersionLineAlone) {
  const NonlinearRegression fit = FittedLine();
  const std::string start = "'B_HEADER'|   'Tessaly:  Version ";
  const std::string file = FileOf(fit);
  // An assertion, since the offset below counts on this prefix: the 5 skips the characters 8.0'|
  // after `start`.
  ASSERT_THAT(file, StartsWith(start + "8.0'|"));
  EXPECT_EQ(FileOf(fit, 7, 1), start + "7.1'|" + file.substr(start.size() + 5));
}

TEST(RegressionTessalyFile, IsRefusedBeforeTheFileIsTouched) {
  const ScratchFile file;
  MultipleNonlinearRegression fit;
  // Version 9.0 is refused too, but the state of the model is checked first. Each later call
  // likewise gets one check further.
  EXPECT_ERROR(fit.SaveTSL(file.path(), 9, 0), mrvErrorModelNotDefined);
  fit.DefineExternalModel(1, {"a"});
  EXPECT_ERROR(fit.SaveTSL(file.path(), 9, 0), mrvErrorExternalModel);
  fit.DefineInternalModel(2800);  // 21 variables
  EXPECT_ERROR(fit.SaveTSL(file.path(), 8, 1), mrvErrorTSLVersion);
  EXPECT_ERROR(fit.SaveTSL(file.path(), 8, 0), mrvErrorTSLTooManyVariables);
  // The same unsolved model passes the check on variables for 7.1, so that limit belongs to 8.0.
  EXPECT_ERROR(fit.SaveTSL(file.path(), 7, 1), mrvErrorNotSolved);
  EXPECT_FALSE(file.Exists());

  EXPECT_ERROR(FittedLine().SaveTSL(kFullDisk, 7, 1), mrvErrorFileWrite);
}

}  // namespace
}  // namespace morvane
