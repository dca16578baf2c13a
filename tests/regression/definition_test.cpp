/*
 * Follows a regression object through definition, redefinition, fitting, clearing and moving, and
 * checks what survives each step. Parameter and table collections are held across redefinitions to
 * show that the object empties and refills the same ones. Which state remains after a failed call
 * depends on whether the fault is found before or after the old model is dropped.
 */
#include <gmock/gmock.h>

#include <limits>

#include "support/errors.h"
#include "support/fits.h"
#include "support/german.h"

namespace morvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> NamesOf(const Regression& fit) {
  std::vector<std::string> names;
  for (const auto& parameter : *fit.RegressionParameters()) names.push_back(parameter->Name());
  return names;
}

TEST(Definition, ANewObjectHasSettingsAndNothingElse) {
  NonlinearRegression fit;
  EXPECT_EQ(fit.MaxIterations(), 250);
  EXPECT_EQ(fit.MaxUnchangedIterations(), 10);
  EXPECT_EQ(fit.RegressionTolerance(), 1e-10);
  EXPECT_EQ(fit.LastSolveError(), "No errors");
  EXPECT_TRUE(fit.ResultTables()->IsReadOnly());
  EXPECT_ERROR(fit.ModelType(), mrvErrorModelNotDefined);
  EXPECT_ERROR(fit.SSE(), mrvErrorModelNotDefined);
  EXPECT_ERROR(fit.PredictValue(1), mrvErrorModelNotDefined);

  EXPECT_ERROR(fit.SetMaxIterations(0), mrvErrorInvalidPropertyValue);
  EXPECT_ERROR(fit.SetMaxUnchangedIterations(-5), mrvErrorInvalidPropertyValue);
  EXPECT_ERROR(fit.SetRegressionTolerance(std::numeric_limits<double>::quiet_NaN()),
               mrvErrorInvalidPropertyValue);
  // A refused value leaves the old setting in place.
  EXPECT_EQ(fit.MaxIterations(), 250);
}

TEST(Definition, DropsTheModelAndTheSolutionAlsoWhenItFails) {
  NonlinearRegression fit = FittedLine();
  // The collection and the parameter are taken before the redefinition: the collection must empty
  // itself in place, while the parameter taken out of it keeps its last value.
  const auto parameters = fit.RegressionParameters();
  const auto slope = parameters->Item("a");
  const std::string log = LogOf(fit);

  // The old model goes before the ID is checked, so a failed definition leaves the object without
  // any model. The log still stands.
  EXPECT_ERROR(fit.DefineInternalModel(299), mrvErrorInvalidModelID);
  EXPECT_FALSE(fit.IsValidModel());
  EXPECT_FALSE(fit.IsSolved());
  EXPECT_EQ(parameters->Count(), 0);
  EXPECT_EQ(fit.ResultTables()->Count(), 0);
  EXPECT_NEAR(slope->Value(), 0.6, 1e-8);
  EXPECT_EQ(LogOf(fit), log);

  EXPECT_ERROR(fit.DefineUserModel("a*x+"), mrvErrorModelSyntax);
  // Parameter names ignore case: "ka" and "Ka" are one parameter, which with "Kd" makes two.
  fit.DefineUserModel("Kd*x+ka+Ka");
  EXPECT_EQ(parameters->Count(), 2);
  // Once a model is defined the error is no longer about the model but about the missing solution.
  EXPECT_ERROR(fit.NumIterations(), mrvErrorNotSolved);
  EXPECT_ERROR(parameters->CalculateCovariance(1, 1), mrvErrorNotSolved);
}

TEST(Definition, HandsOutCopiesOfItsText) {
  ModelDefinition definition;
  definition.SetY("F1*x2");
  definition.SetF1("a+x1");
  definition.SetDescription("saddle");
  MultipleNonlinearRegression fit;
  fit.DefineUserModelSub(definition);
  // ModelDefinition returns a copy, so a change to it must not reach the object.
  fit.ModelDefinition()->SetF1("changed");
  EXPECT_EQ(fit.ModelDefinition()->F1(), "a+x1");
  EXPECT_EQ(fit.ModelDefinition()->Description(), "saddle");
  // The number of variables comes from the text: x2 in Y and x1 in F1.
  EXPECT_EQ(fit.NumIndependentVariables(), 2);

  fit.DefineInternalModel(1000);
  EXPECT_EQ(fit.ModelType(), mrvModelInternal);
  EXPECT_EQ(fit.ModelDefinition()->Y(), "a*x1+b*x2+c*x3");

  fit.DefineExternalModel(2, {"a"});
  EXPECT_ERROR(fit.ModelDefinitionLocal(), mrvErrorExternalModel);
}

TEST(Definition, OfAnExternalModelKeepsTheOrderOfTheNames) {
  NonlinearRegression fit;
  fit.DefineExternalModel({"k2", "", "k1", ""});
  EXPECT_THAT(NamesOf(fit), ElementsAre("k2", "", "k1", ""));
  EXPECT_ERROR(fit.RegressionParameters()->Item(""), mrvErrorInvalidKey);

  fit.DefineExternalModelAlt(std::vector{2, 1});
  // A text key looks for a name and a number for a position, counted from 1. The names are "2" and
  // "1", so key "1" finds the second parameter and key 1 the first.
  EXPECT_EQ(ParameterOf(fit, "1").Name(), "1");
  EXPECT_EQ(ParameterOf(fit, 1).Name(), "2");

  // An argument that is no array is refused before the old model is dropped, so that model stays
  // valid.
  EXPECT_ERROR(fit.DefineExternalModelAlt("a"), mrvErrorExpectedVariantArray);
  EXPECT_TRUE(fit.IsValidModel());
  // The repeated name, equal but for case, shows up only while parameters are being added. By then
  // the old model is gone and the first "a" is in the collection.
  EXPECT_ERROR(fit.DefineExternalModel({"a", "A"}), mrvErrorGeneral);
  EXPECT_FALSE(fit.IsValidModel());
  EXPECT_THAT(NamesOf(fit), ElementsAre("a"));
  EXPECT_ERROR_TEXT(fit.DefineExternalModel(std::vector<std::string>()),
                    "General Error: Subscript out of range");
}

TEST(Definition, OfAnExternalModelTakesAnyPositiveNumberOfVariables) {
  MultipleNonlinearRegression fit;
  // The count must not lead to storage for that many variables; it matters only when data arrive
  // and do not have the columns.
  fit.DefineExternalModel(std::numeric_limits<std::int32_t>::max(), {"a"});
  // A count of 0 is refused before anything is dropped, so the parameter is still "a" and not "b".
  EXPECT_ERROR(fit.DefineExternalModel(0, {"b"}), mrvErrorInvalidArgument);
  EXPECT_THAT(NamesOf(fit), ElementsAre("a"));
  EXPECT_ERROR(fit.Fit(kSurfaceX, kSurfaceY), mrvErrorInvalidArrayDimensions);
  EXPECT_ERROR(fit.FitCollection(DataCollection()), mrvErrorMissingSeriesXn);
}

TEST(Parameters, RefuseWhatTheyCannotDo) {
  NonlinearRegression fit = FittedLine();
  const auto parameters = fit.RegressionParameters();
  // Positions run from 1 to 2 here, so 0 and 3 lie just outside. Item has an error of its own for
  // a bad index, while CalculateCovariance reports the same fault as a general error.
  for (const Variant& index : std::vector<Variant>{0, 3, "c", Variant::Null()}) {
    EXPECT_ERROR(parameters->Item(index), mrvErrorInvalidKey);
    EXPECT_ERROR(parameters->CalculateCovariance(1, index), mrvErrorGeneral);
  }

  RegressionParameter& slope = ParameterOf(fit, "A");
  EXPECT_ERROR(slope.SetInitialEstimateType(EstimateTypeEnum{2}), mrvErrorInvalidPropertyValue);
  EXPECT_ERROR(slope.CalculateCIDelta(0), mrvErrorInvalidArgument);
  EXPECT_ERROR(slope.CalculateCIDelta(100.5), mrvErrorInvalidArgument);

  slope.SetInitialEstimate(5);
  fit.ClearFit();
  // The same argument gave an invalid argument error above; without a solution that check is not
  // reached.
  EXPECT_ERROR(slope.CalculateCIDelta(0), mrvErrorNotSolved);
  // ClearFit drops the solution but keeps what the user set.
  EXPECT_EQ(slope.InitialEstimate(), 5);
}

TEST(Regression, MovedFromIsAsNew) {
  NonlinearRegression source = FittedLine();
  const NonlinearRegression target = std::move(source);
  EXPECT_TRUE(target.IsSolved());
  // Reading the moved-from object is intended: it must still own a collection, now empty, and not
  // a null one.
  EXPECT_THAT(NamesOf(source), IsEmpty());  // NOLINT(bugprone-use-after-move)
}

TEST(GlobalConstants, ReportTheVersion) {
  EXPECT_EQ(GlobalConstants::mrvMajorVersion(), 2);
  EXPECT_EQ(GlobalConstants::mrvMinorVersion(), 0);
  EXPECT_EQ(GlobalConstants::mrvRevision(), 43);
}

using RegressionInGerman = GermanTest;

TEST_F(RegressionInGerman, ReadsAndWritesTheUsersNotation) {
  NonlinearRegression fit;
  fit.DefineUserModel("a*max(x;0,5)", mrvLocaleLocal);
  // The model is kept in neutral notation, with comma between arguments and point in numbers; the
  // Local twin translates it back.
  EXPECT_EQ(fit.ModelDefinition()->Y(), "a*max(x,0.5)");
  EXPECT_EQ(fit.ModelDefinitionLocal()->Y(), "a*max(x;0,5)");

  ParameterOf(fit, 1).SetInitialEstimate(1.5);
  // With a = 1.5 the model gives 0.75, 1.5 and 3, as max(x, 0.5) is 0.5 at x = 0. The start is
  // exact, so the sum of squares is exactly 0.
  fit.FitAlt(std::vector{0, 1, 2}, std::vector{"0,75", "1,5", "3"});
  EXPECT_EQ(fit.SSE(), 0);
  EXPECT_THAT(LogOf(fit), testing::HasSubstr("model a*max(x;0,5)\r\n"));
  EXPECT_THAT(LogOf(fit), testing::HasSubstr("a = 1,5 (fitted)\r\n"));
}

}  // namespace
}  // namespace morvane
