/*
 * Checks the values and parameter derivatives that a differentiator gives for text, predefined and
 * external models. A test may replace x_, which starts as multiples of 1/8, and then calls
 * Differentiate, which builds a new differentiator, refills values_ and derivatives_ and returns
 * the failure as text. External models are answered by the handlers connected to events_. The one
 * that Answer installs also records the first parameter of each call, which shows the steps taken
 * and their order.
 */
#include "derivatives/differentiator.h"

#include <gmock/gmock.h>

#include <cmath>

#include "catalog/catalog.h"
#include "support/text_model.h"

namespace morvane::internal {
namespace {

using testing::ElementsAre;
using Values = std::span<const double>;

class DifferentiatorTest : public testing::Test {
 protected:
  DifferentiatorTest() {
    for (std::size_t row = 0; row < kBlockRows; ++row) x_.push_back(static_cast<double>(row) / 8);
  }

  // Returns "", or what failed and where.
  std::string Differentiate(const Model& model, const std::vector<double>& parameters,
                            const std::vector<std::size_t>& fitted) {
    // The outputs take the size of x_ at the time of the call. derivatives_ has one column per
    // entry of `fitted`, in that order, not one per parameter.
    values_.assign(x_.size(), 0);
    derivatives_ = Matrix(x_.size(), fitted.size());
    const auto differentiator = MakeDifferentiator(model, summary_, events_, fitted);
    is_repeatable_ = differentiator->IsRepeatable();
    CheckedArithmetic arithmetic;
    const std::optional<RowFailure> failure = differentiator->CalculateParameterDerivatives(
        {x_.data(), x_.size(), 1, x_.size()}, parameters, values_, derivatives_.View(), arithmetic);
    // A failed row is told by the RowFailure alone: the caller's arithmetic must show no fault,
    // even after an overflow or the root of a negative number.
    EXPECT_FALSE(arithmetic.Failed());
    if (!failure) return "";
    return (failure->kind == RowFailure::kEvaluation ? "value " : "derivative ") +
           std::to_string(failure->row);
  }

  static Model ExternalModel(std::size_t num_parameters, bool external_derivatives = false) {
    Model model;
    model.type = mrvModelExternal;
    model.parameter_names.resize(num_parameters);
    model.external_derivatives = external_derivatives;
    return model;
  }

  // The external model then computes `formula`, and `seen_` lists its first parameter.
  template <typename Formula>
  void Answer(Formula formula) {
    events_.evaluate.Connect([this, formula](Values p, Values x, double& result, bool& success) {
      seen_.push_back(p[0]);
      const std::optional<double> value = formula(p, x[0]);
      result = value.value_or(0);
      success = value.has_value();
    });
  }

  DataSummary summary_;
  ExternalEvents events_;
  std::vector<double> x_;
  std::vector<double> values_;
  std::vector<double> seen_;
  Matrix derivatives_;
  bool is_repeatable_ = false;
};

TEST_F(DifferentiatorTest, TextModelsMatchTheAnalyticDerivatives) {
  // Parameters go by name, not by first use in the text: a=2, b=1, c=0.25, d=0. b is not fitted,
  // so the columns belong to a, c and d.
  ASSERT_EQ(Differentiate(TextModel({"a*exp(-c*x)+b+sin(d*x)"}), {2, 1, 0.25, 0}, {0, 2, 3}), "");
  EXPECT_TRUE(is_repeatable_);
  for (std::size_t row = 0; row < x_.size(); ++row) {
    const double decay = std::exp(-0.25 * x_[row]);
    EXPECT_DOUBLE_EQ(values_[row], 2 * decay + 1);
    EXPECT_NEAR(derivatives_(row, 0), decay, 1e-8);
    EXPECT_NEAR(derivatives_(row, 1), -2 * x_[row] * decay, 1e-8);
    EXPECT_NEAR(derivatives_(row, 2), x_[row], 1e-8);
  }
}

TEST_F(DifferentiatorTest, BlocksGiveTheSameBitsAsPoints) {
  for (const DefinitionTexts& texts :
       std::initializer_list<DefinitionTexts>{{"a*exp(-b*x)+c"},
                                              {"F1*exp(-(x-c)^2/b)+F1/(1+x)", "a+b*x"},
                                              {"if(x>c,a*x^b,sin(1e6*b*x))"},
                                              {"if(x>c,a*log(x-c),b)"}}) {
    SCOPED_TRACE(texts[0]);
    const Model text = TextModel(texts);
    ASSERT_EQ(Differentiate(text, {3, 0.3, 5.01}, {0, 1, 2}), "");
    const std::vector<double> block_values = values_;
    const std::vector<double> block_derivatives = std::move(derivatives_).TakeElements();

    // The same text is now evaluated one point at a time, so the results can be compared bit for
    // bit with those of the block.
    Answer([&](Values p, double x) { return ValueAt(text, {x}, {p.begin(), p.end()}); });
    ASSERT_EQ(Differentiate(ExternalModel(3), {3, 0.3, 5.01}, {0, 1, 2}), "");
    EXPECT_EQ(values_, block_values);
    EXPECT_EQ(std::move(derivatives_).TakeElements(), block_derivatives);
  }
}

TEST_F(DifferentiatorTest, ExtrapolationRemovesTheErrorOfTheStep) {
  // The first central difference is wrong by 2 per cent.
  x_ = {1e5};
  // At a = 0 the first step is 3.684e-6, so a*x reaches 0.3684, where sin(u)/u is only 0.978.
  // Combining several steps must bring this to the exact 1e5.
  ASSERT_EQ(Differentiate(TextModel({"sin(a*x)"}), {0}, {0}), "");
  EXPECT_NEAR(derivatives_(0, 0), 1e5, 1e-7);
}

TEST_F(DifferentiatorTest, HugeDerivativesAreNotLost) {
  x_ = {1e80};
  ASSERT_EQ(Differentiate(TextModel({"x*exp(a)"}), {1}, {0}), "");
  EXPECT_NEAR(derivatives_(0, 0), std::exp(1) * 1e80, 1e72);
}

TEST_F(DifferentiatorTest, TellsWhatFailedFirst) {
  const Model root = TextModel({"sqr(a-x)+b"});
  // With a = 2.1, row 16 (x = 2) still has a root and row 17 (x = 2.125) has none. With a = 2 the
  // value of row 16 is 0, but stepping a below 2 makes the root negative, so its derivative fails.
  // Fitting only b leaves a alone, and row 16 passes.
  EXPECT_EQ(Differentiate(root, {2.1, 0}, {0, 1}), "value 17");
  EXPECT_EQ(Differentiate(root, {2, 0}, {0, 1}), "derivative 16");
  EXPECT_NEAR(derivatives_(8, 0), 0.5, 1e-8);
  EXPECT_EQ(Differentiate(root, {2, 0}, {1}), "value 17");
  EXPECT_EQ(Differentiate(root, {20, std::nan("")}, {0}), "value 0");
  EXPECT_EQ(Differentiate(root, {20, 0}, {}), "");
  // Here only the quotient of the differences overflows.
  x_ = {1e-3, 10};
  // Row 1 has the finite value 1e299, but its derivative is 1e309, past the largest double. Row 0
  // gives 1e305.
  EXPECT_EQ(Differentiate(TextModel({"a*1e300*x*1e8"}), {1e-10}, {0}), "derivative 1");
}

TEST_F(DifferentiatorTest, TextWithRndIsNotRepeatable) {
  // A negative argument reseeds rnd, so each evaluation adds the same number and the differences
  // cancel it.
  EXPECT_EQ(Differentiate(TextModel({"a*x+rnd(-1)"}), {2}, {0}), "");
  EXPECT_FALSE(is_repeatable_);
  EXPECT_NEAR(derivatives_(8, 0), 1, 1e-8);
}

TEST_F(DifferentiatorTest, PredefinedModelsGiveTheFittedColumns) {
  const Model parabola = MakeInternalModel(2, kSingle);
  ASSERT_EQ(Differentiate(parabola, {1, 2, 3}, {0, 1, 2}), "");
  EXPECT_EQ(values_[24], 18);
  EXPECT_EQ(derivatives_(24, 1), 3);
  ASSERT_EQ(Differentiate(parabola, {1, 2, 3}, {0, 2}), "");
  EXPECT_EQ(derivatives_(24, 0), 9);
  EXPECT_EQ(derivatives_(24, 1), 1);

  // The square of 1e200 overflows. With a = 1 that spoils the value; with a = 0 the value and b's
  // own derivative are finite, yet row 1 must fail although a is not fitted.
  x_ = {3, 1e200};
  EXPECT_EQ(Differentiate(parabola, {1, 2, 3}, {0}), "value 1");
  EXPECT_EQ(Differentiate(parabola, {0, 2, 3}, {1}), "derivative 1");
  EXPECT_EQ(derivatives_(0, 0), 3);
}

TEST_F(DifferentiatorTest, ExternalModelsSeeTheStepsInOrder) {
  constexpr double kStep = 3.684e-6;
  x_ = {1};
  Answer([](Values, double) { return 0; });
  // The formula is constant, so two step sizes settle each derivative: one call for the value,
  // then four per fitted parameter. The last four steps move parameter 2 and leave parameter 0 at
  // 0.
  ASSERT_EQ(Differentiate(ExternalModel(3), {0, 5, 6}, {0, 2}), "");
  EXPECT_FALSE(is_repeatable_);
  EXPECT_THAT(seen_, ElementsAre(0, kStep, -kStep, kStep / 1.4, -kStep / 1.4, 0, 0, 0, 0));

  seen_.clear();
  Answer([](Values p, double) { return p[0] < -1000 ? std::nullopt : std::optional(0.0); });
  // The step scales with the parameter, 1000 * 3.684e-6 = 0.003684, and first goes away from zero.
  // Its failure ends the calls.
  EXPECT_EQ(Differentiate(ExternalModel(1), {-1000}, {0}), "derivative 0");
  EXPECT_THAT(seen_, ElementsAre(-1000, testing::DoubleEq(-1000.003684)));
}

TEST_F(DifferentiatorTest, TakesTheHostsDerivativesIfTheyAreFinite) {
  x_ = {2, 4, 0};
  Answer([](Values p, double x) { return p[0] + p[1] / (x + 1); });
  const auto answer = [](Values p, Values x, std::span<double> derivatives, bool& success) {
    derivatives[0] = 1;
    // The formula's own slope would be 1/(x+1), so 8/2 = 4 and 8/4 = 2 can only come from this
    // handler. At x = 0 it gives infinity, and row 2 fails.
    derivatives[1] = p[1] / x[0];
    success = true;
  };
  Model model = ExternalModel(2, true);
  events_.derivative_alt.Connect(answer);
  EXPECT_EQ(Differentiate(model, {1, 8}, {1}), "derivative 0");

  seen_.clear();
  events_.derivative.Connect(answer);
  EXPECT_EQ(Differentiate(model, {1, 8}, {1}), "derivative 2");
  EXPECT_THAT(derivatives_.Column(0).first(2), ElementsAre(4, 2));
  EXPECT_EQ(seen_.size(), 3u);

  model.use_alt_events = true;
  events_.evaluate_alt = events_.evaluate;
  events_.derivative.Connect(nullptr);
  EXPECT_EQ(Differentiate(model, {1, 8}, {1}), "derivative 2");
}

}  // namespace
}  // namespace morvane::internal
