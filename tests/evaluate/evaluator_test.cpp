/*
 * Holds evaluation over blocks of rows to the results of evaluation point by point, and checks how
 * external handlers are asked and how failures end a run. CountGoodRows evaluates x_ as a whole,
 * takes the returned count as the index of the first failing row, and repeats the rows up to and
 * including that one through ValueAt. EvaluateExternal instead sends the fixed point_ and
 * parameters_ to the handler connected to events_.
 */
#include "evaluate/evaluator.h"

#include <gmock/gmock.h>

#include <limits>

#include "catalog/catalog.h"
#include "support/text_model.h"

namespace morvane::internal {
namespace {

using Values = std::span<const double>;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class EvaluatorTest : public testing::Test {
 protected:
  // Several blocks: x1 is the row's number and x2 is half of it.
  EvaluatorTest() {
    for (std::size_t row = 0; row < x_.rows(); ++row) {
      x_(row, 0) = static_cast<double>(row);
      x_(row, 1) = x_(row, 0) / 2;
    }
  }

  // Returns the number of good rows, having held each of them and the next to the point path.
  std::size_t CountGoodRows(const Model& model, const std::vector<double>& parameters) {
    const ConstColumns x = x_.View().FirstColumns(model.num_variables);
    std::vector<double> values(x.rows());
    const std::size_t count =
        MakeEvaluator(model, summary_, events_)->EvaluateRows(x, parameters, values);
    std::vector<double> point;
    for (std::size_t row = 0; row <= count && row < x.rows(); ++row) {
      CopyRow(x, row, point);
      EXPECT_EQ(ValueAt(model, point, parameters, summary_),
                row < count ? std::optional(values[row]) : std::nullopt);
    }
    return count;
  }

  std::optional<double> EvaluateExternal(bool use_alt_events = false) {
    Model model;
    model.type = mrvModelExternal;
    model.use_alt_events = use_alt_events;
    return MakeEvaluator(model, summary_, events_)->EvaluateModel(point_, parameters_);
  }

  Matrix x_{300, 2};
  // The minimum, maximum and mean of two variables, then the minimum and maximum of y. There is no
  // third variable, so x3mean has no value.
  DataSummary summary_{{{1, 2, 3}, {4, 5, 6}}, 7, 8};
  ExternalEvents events_;
  std::vector<double> point_ = {2, 3};
  std::vector<double> parameters_ = {5, 7};
};

TEST_F(EvaluatorTest, BlocksGiveTheValuesAndFailuresOfPoints) {
  // Each count is the index of the first failing row, or 300. The root of 200-x1 fails at row 201,
  // exp(5*x1) overflows at row 142, where its argument is 710, and fact(128-x1) gets -1 at row
  // 129. log(x1-150) has no value up to row 150, so its 300 good rows need F1 left out wherever
  // its branch is not taken.
  const struct {
    DefinitionTexts texts;
    std::size_t good_rows;
  } cases[] = {
      {{"a*exp(-b*x1/100)+(x2-a)^2/(b-a)-2^(x2/50)"}, 300},
      {{"(x1-x1mean)*(x1-x2mean)*(x1-x1min)*(a-ymin)*(b-ymax)"}, 300},
      {{"F1*F2+F1", "a-x1", "F1 mod 7+(x2>b)"}, 300},
      {{"ibeta(a,b,x1/300)+max(x2,b)+jn(2,x2)"}, 300},
      {{"if(x1>150,a*x2,b)+if(a>b,1,x1)"}, 300},
      {{"if(x1>150,F1,b)+if(x1>200,F1,x2)", "log(x1-150)*a"}, 300},
      {{"if(x1<0,x3mean,a*b*x2)"}, 300},
      {{"a*b*x2+sqr(200-x1)"}, 201},
      {{"a*b*x2+1/exp(5*x1)"}, 142},
      {{"a*b*x2+fact(128-x1)"}, 129},
      {{"x1*x2+log(a-b)"}, 0},
      {{"a*b*x2" + Repeat("+x1", 3000) + "+1/(x1-299)"}, 299},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.texts[0].substr(0, 60));
    EXPECT_EQ(CountGoodRows(TextModel(test.texts, kMulti), {2, 3}), test.good_rows);
  }
}

TEST_F(EvaluatorTest, EveryFunctionGivesABlockWhatItGivesAPoint) {
  // Indexed by the number of arguments. The lone argument runs from 0.005 to 1.5, so arcsin, for
  // one, works up to row 199, where it is exactly 1, and fails at row 200.
  const char* const arguments[] = {"", "((x1+1)/a/100)", "(b,(x1+1)/a/100)", "(b,a,x1/200)"};
  for (const auto functions : {ElementaryFunctions(), SpecialFunctions()}) {
    for (const Operation& function : functions) {
      // The points would draw other numbers than the block did.
      if (function.name == "rnd") continue;
      const std::string call = std::string(function.name) + arguments[function.num_arguments];
      SCOPED_TRACE(call);
      CountGoodRows(TextModel({"a+b+x2+" + call}, kMulti), {2, 3});
    }
  }
}

TEST_F(EvaluatorTest, SubDefinitionsAreNotExpanded) {
  DefinitionTexts texts;
  // Each of nine levels averages 64 uses of the next, so the result stays a*x. Written out in full
  // it would hold 64^9, about 1.8e16, copies of a*x.
  for (int number = 0; number < 9; ++number) {
    texts[number] = "(0" + Repeat("+F" + std::to_string(number + 1), 64) + ")/64";
  }
  texts[9] = "a*x";
  EXPECT_EQ(CountGoodRows(TextModel(texts), {2}), 300u);
}

TEST_F(EvaluatorTest, RndDrawsRowByRow) {
  const Model model = TextModel({"a*x*0+rnd(1)-rnd(1)"});
  std::vector<double> values(300);
  // Seeding before each pass starts both from the same sequence. Row r must use draws 2r and 2r+1;
  // making the first draw for a whole block at once would pair them differently.
  ValueOf("rnd(-1)");
  MakeEvaluator(model, summary_, events_)->EvaluateRows(x_.View(), parameters_, values);
  ValueOf("rnd(-1)");
  for (const double value : values) ASSERT_EQ(ValueAt(model, {0}, {0}), value);
}

TEST_F(EvaluatorTest, InputThatIsNotFiniteFails) {
  // A comparison turns NaN or infinity into an ordinary 0 or -1, so the result alone would not
  // show the bad input.
  for (const Model& model : {TextModel({"(x=a)+(b=1)"}), MakeInternalModel(1, kSingle)}) {
    for (const double bad : {kNaN, -kInfinity}) {
      x_(140, 0) = bad;
      EXPECT_EQ(CountGoodRows(model, {2, 3}), 140u);
      EXPECT_EQ(CountGoodRows(model, {2, bad}), 0u);
    }
  }
}

TEST_F(EvaluatorTest, PredefinedModelsFailAtTheRightRow) {
  const Model line = MakeInternalModel(1, kSingle);
  EXPECT_EQ(ValueAt(line, {10}, {2, 3}), 23);
  // 179 * 1e306 still fits a double, whose limit is about 1.797e308; 180 * 1e306 does not.
  EXPECT_EQ(CountGoodRows(line, {1e306, 0}), 180u);
}

TEST_F(EvaluatorTest, ExternalModelsAskTheEventOfTheirForm) {
  EXPECT_EQ(EvaluateExternal(), std::nullopt);
  events_.evaluate.Connect([](Values parameters, Values x, double& result, bool& success) {
    result = parameters[0] * x[0] + parameters[1] * x[1];
    success = true;
    // The handler overwrites its input after computing 5*2 + 7*3 = 31. The second 31 shows that
    // point_ and parameters_ keep their values.
    const_cast<double&>(parameters[0]) = const_cast<double&>(x[0]) = 0;
  });
  EXPECT_EQ(EvaluateExternal(true), std::nullopt);
  EXPECT_EQ(EvaluateExternal(), 31);
  EXPECT_EQ(EvaluateExternal(), 31);

  // A handler may evaluate too, and its own arithmetic faults are its own business.
  events_.evaluate_alt.Connect([&](Values, Values, double& result, bool& success) {
    // volatile keeps the division at run time, so it raises a real fault, which must not fail the
    // outer evaluation.
    volatile double zero = 0;
    success = 1 / zero > 0;
    result = -*EvaluateExternal();
  });
  EXPECT_EQ(EvaluateExternal(true), -31);
}

TEST_F(EvaluatorTest, ExternalModelsFailUnlessTheHandlerSucceedsWithANumber) {
  // Success counts as false unless set, NaN and infinity are refused, and an exception of a type
  // as odd as int is a failure even after success was set.
  const ExternalEvents::Evaluate::Handler handlers[] = {
      [](Values, Values, double& result, bool&) { result = 1; },
      [](Values, Values, double& result, bool& success) { result = kNaN, success = true; },
      [](Values, Values, double& result, bool& success) { result = kInfinity, success = true; },
      [](Values, Values, double&, bool& success) {
        success = true;
        throw 1;
      },
  };
  for (const auto& handler : handlers) {
    events_.evaluate.Connect(handler);
    EXPECT_EQ(EvaluateExternal(), std::nullopt);
  }
}

TEST_F(EvaluatorTest, ExternalModelsGetEachRowOnceUpToTheFirstFailure) {
  std::vector<double> seen;
  events_.evaluate.Connect([&](Values, Values x, double&, bool& success) {
    // Row 3 is asked and refused, and no row after it is asked. The result is never set, so it
    // must start finite for rows 0 to 2 to count.
    seen.push_back(x[1]);
    success = x[0] < 3;
  });
  Model model;
  model.type = mrvModelExternal;
  std::vector<double> values(300);
  EXPECT_EQ(MakeEvaluator(model, summary_, events_)->EvaluateRows(x_.View(), parameters_, values),
            3u);
  EXPECT_THAT(seen, testing::ElementsAre(0, 0.5, 1, 1.5));
}

}  // namespace
}  // namespace morvane::internal
