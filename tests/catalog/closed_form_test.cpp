/*
 * Runs the closed form of each catalog model against that model's own equation text, compiled by
 * the Equation helper, at the points and parameters that the sweep supplies. Values and
 * Differentiate each put one evaluation inside a CheckedArithmetic scope and turn a fault into an
 * empty result, so the tests compare failure as well as numbers. Derivatives are checked against
 * differences of Values. A table of extreme inputs then pins down where a value exists although
 * its derivatives do not.
 */
#include "model/closed_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "catalog/sweep.h"
#include "platform/checked_arithmetic.h"

namespace morvane::internal {
namespace {

using Doubles = std::vector<double>;

// Empty after a fault.
Doubles Values(const Model& model, const Matrix& x, const Doubles& parameters) {
  // Must stand before the evaluation, so that Failed() covers it. A fault in one row discards the
  // values of all the rows.
  const CheckedArithmetic arithmetic;
  Doubles values(x.rows());
  model.closed_form->Evaluate(x.View(), parameters, values);
  return arithmetic.Failed() ? Doubles() : values;
}

struct Slopes {
  Doubles values;
  Matrix derivatives;
};

std::optional<Slopes> Differentiate(const Model& model, const Matrix& x,
                                    const Doubles& parameters) {
  const CheckedArithmetic arithmetic;
  // The derivatives have one row per point and one column per parameter, in the order of
  // model.parameter_names.
  Slopes slopes{Doubles(x.rows()), Matrix(x.rows(), parameters.size())};
  model.closed_form->EvaluateWithDerivatives(x.View(), parameters, slopes.values,
                                             slopes.derivatives.View());
  // One call computes both results, so nullopt does not tell which of them faulted. Whether the
  // value alone exists has to be asked through Values.
  if (arithmetic.Failed()) return std::nullopt;
  return slopes;
}

// The sizes must match first, so an empty list, which stands for a fault, agrees only with another
// empty one. The tolerance is absolute near zero and relative for large values: 1e-13 at 0, but
// about 1e-10 at 1000.
void ExpectClose(const Doubles& actual, const Doubles& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t row = 0; row < actual.size(); ++row) {
    ASSERT_NEAR(actual[row], expected[row], 1e-13 * (1 + std::abs(expected[row])));
  }
}

TEST(ClosedForm, AgreesWithItsEquation) {
  ForEachModel([](std::int32_t, const Model& model) {
    const Equation equation(model);
    EXPECT_EQ(model.num_variables, equation.compiled().num_variables);
    // The compiled equation holds its names in sorted order, so only the set of names can be
    // compared.
    ASSERT_THAT(model.parameter_names,
                testing::UnorderedElementsAreArray(equation.compiled().parameter_names));

    const Matrix x = SamplePoints(model, kBlockRows);
    const Doubles parameters = SampleParameters(model);
    const Doubles values = Values(model, x, parameters);
    // Without this check, a fault on both sides would give two empty lists, which ExpectClose
    // accepts.
    ASSERT_EQ(values.size(), x.rows());
    ExpectClose(values, equation.Values(x, parameters));
  });
}

// Zero coefficients are among the cases, because they do not spare a term.
TEST(ClosedForm, FailsWhereItsEquationDoes) {
  ForEachModel([](std::int32_t, const Model& model) {
    const Equation equation(model);
    for (const double parameter : {-2.0, -0.5, 0.0, 1.0}) {
      const Doubles parameters(model.parameter_names.size(), parameter);
      // The outer values lie just past the range of exp: exp(710) overflows, since the limit is
      // near 709.78, and exp(-710) is below the smallest normal double.
      for (const double value : {-710.0, -2.0, -0.5, 0.0, 1.0, 710.0}) {
        // Puts the extreme value into the first and then the last variable, while the others stay
        // at 2. With a single variable both indices are 0 and the case simply runs twice.
        for (const std::size_t variable : {std::size_t{0}, model.num_variables - 1}) {
          SCOPED_TRACE(testing::Message() << "x " << value << ", parameters " << parameter);
          Matrix x(1, model.num_variables, Doubles(model.num_variables, 2));
          x(0, variable) = value;
          const Doubles values = Values(model, x, parameters);
          ExpectClose(values, equation.Values(x, parameters));
          // The implication goes one way: where the value fails the derivatives must fail too, but
          // they may also fail alone.
          EXPECT_FALSE(values.empty() && Differentiate(model, x, parameters));
        }
      }
    }
  });
}

TEST(ClosedForm, DerivativesAgreeWithCentralDifferences) {
  ForEachModel([](std::int32_t, const Model& model) {
    constexpr double kStep = 1e-6;
    const Matrix x = SamplePoints(model, 7);
    const Doubles parameters = SampleParameters(model);
    const std::optional<Slopes> slopes = Differentiate(model, x, parameters);
    ASSERT_TRUE(slopes);
    // Exact equality is intended: asking for derivatives must not change the values.
    EXPECT_EQ(slopes->values, Values(model, x, parameters));

    for (std::size_t k = 0; k < parameters.size(); ++k) {
      const auto shifted = [&](double step) {
        Doubles moved = parameters;
        moved[k] += step;
        return Values(model, x, moved);
      };
      const Doubles above = shifted(kStep);
      const Doubles below = shifted(-kStep);
      for (std::size_t row = 0; row < x.rows(); ++row) {
        // at() throws if a shifted evaluation faulted and came back empty, so the plain index into
        // above below is within range.
        const double expected = (above.at(row) - below.at(row)) / (2 * kStep);
        // Rounding in the two values is magnified by the division: about 1e-16 of the value over a
        // step of 1e-6 gives 1e-10 of it. The tolerance therefore grows with the value as well as
        // with the slope.
        ASSERT_NEAR(slopes->derivatives(row, k), expected,
                    1e-7 * (std::abs(expected) + std::abs(above[row]) + 1))
            << model.parameter_names[k];
      }
    }
  });
}

// Linear refers to the parameters, not to x: a+b*x has the derivatives 1 and x whatever a and b
// are. Comparing one point at the full and at the halved parameters, bit for bit, is enough to
// tell.
TEST(ClosedForm, IsLinearExactlyWhenItsDerivativesAreConstant) {
  ForEachModel([](std::int32_t, const Model& model) {
    const Matrix x = SamplePoints(model, 1);
    const auto derivatives = [&](double scale) {
      Doubles parameters = SampleParameters(model);
      for (double& parameter : parameters) parameter *= scale;
      return Differentiate(model, x, parameters).value().derivatives.TakeElements();
    };
    EXPECT_EQ(model.closed_form->IsLinear(), derivatives(1) == derivatives(0.5));
  });
}

TEST(ClosedForm, ValuesAndDerivativesHaveTheirOwnLimits) {
  enum Outcome { kBothExist, kOnlyTheValue, kNeither };
  // Take a*x1^b*x2^c at x = (10, 10). With parameters 1e300, 100, -200 the product would be 1e200,
  // but its first step, 1e300*1e100, overflows, so neither result exists. With 1e-300, 200, 200
  // the steps give 1e-100 and then 1e100, yet the derivative by a is 1e400, so only the value
  // exists.
  const struct {
    std::int32_t model_id;
    Doubles x;
    Doubles parameters;
    Outcome outcome;
  } cases[] = {
      {2, {1e200}, {0, 1, 1}, kOnlyTheValue},  // Horner's rule forms no x^2
      {17, {1e200}, {1, 1, 1}, kOnlyTheValue},
      {55, {1e200}, {1, 1, 1}, kNeither},         // c/x^2 does form it
      {90, {1e-160}, {1, 1e-20}, kOnlyTheValue},  // b/x^2 exists, 1/x^2 does not
      {85, {0}, {1, 1}, kBothExist},              // a+b*x^.5
      {91, {1000}, {1, 1}, kBothExist},           // exp(-x) underflows
      {31, {1e200}, {1}, kOnlyTheValue},          // the divisor is squared
      {34, {-2}, {1, 2}, kOnlyTheValue},          // a*x^b needs log(x)
      {34, {0}, {1, 2}, kOnlyTheValue},
      {34, {1e-300}, {1, 1e306}, kBothExist},  // the power underflows
      {44, {-1}, {1, 2}, kOnlyTheValue},       // log(1+x)
      {68, {1}, {1, 2, 2}, kOnlyTheValue},     // log(1-x)
      {30, {2}, {0}, kOnlyTheValue},           // the derivative divides by the base
      {35, {2}, {1, 0}, kOnlyTheValue},
      {51, {2}, {1, 0, 1}, kOnlyTheValue},
      {52, {2}, {1, 0, 1}, kOnlyTheValue},
      {73, {2}, {1, 0}, kOnlyTheValue},
      {51, {3}, {1, -2, 1}, kBothExist},         // a whole power of a negative base
      {51, {2000}, {1, 2, -182}, kNeither},      // b^x overflows, though the product is near 20
      {69, {1}, {1, 1, 1e-110}, kOnlyTheValue},  // c^3 underflows
      {2, {1, 2}, {1, 0, 1}, kOnlyTheValue},     // a*b^x1*x2^c
      {3, {2, 1}, {1, 1, 0}, kOnlyTheValue},     // a*x1^b*c^x2
      {1, {-2, 3}, {1, 2, 1}, kOnlyTheValue},    // a*x1^b*x2^c

      // A product is formed from the left, as its equation writes it.
      {1, {10, 10}, {1e300, 100, -200}, kNeither},
      {1, {10, 10}, {1e-300, 200, 200}, kOnlyTheValue},
      {2, {10, 10}, {1e300, 1e10, -200}, kNeither},
      {2, {200, 10}, {1e-300, 10, 200}, kOnlyTheValue},
      {3, {10, -200}, {1e300, 100, 10}, kNeither},
      {3, {10, 200}, {1e-300, 200, 10}, kOnlyTheValue},
      {227, {1e-100, 0}, {1, 1, 1, 1, 1, 1e300}, kBothExist},  // f*x2/x1
      {227, {1e10, 1e10}, {1, 1, 1, 1, 1, 1e300}, kNeither},

      {15, {1, 1e200}, {1, 1, 1, 1}, kNeither},  // d/x2^2
      {15, {1, 1e-200}, {1, 1, 1, 1}, kNeither},
      {13, {1, 1e-200}, {1, 1, 1, 1}, kBothExist},          // d*x2^2
      {1002, {700, 1e10, 0}, {1, 0, 0, 0}, kOnlyTheValue},  // exp(700)*x2
  };
  for (const auto& [model_id, point, parameters, outcome] : cases) {
    // The number alone does not identify a model: 2 occurs above with one coordinate and with two,
    // for different equations.
    const Model model = MakeInternalModel(
        model_id, point.size() == 1 ? Dialect::kSingleVariable : Dialect::kMultiVariable);
    SCOPED_TRACE(model.english_texts[0]);
    const Matrix x(1, point.size(), point);
    // The two checks together separate the three outcomes: no value means kNeither, and
    // derivatives mean kBothExist.
    EXPECT_EQ(Values(model, x, parameters).empty(), outcome == kNeither);
    EXPECT_EQ(Differentiate(model, x, parameters).has_value(), outcome == kBothExist);
  }
}

TEST(ClosedForm, PowersStayAccurateOverTheWholeRange) {
  const Model model = MakeInternalModel(29, Dialect::kSingleVariable);
  // 3^640 is about 2e305 and 3^-640 about 4e-306, so both ends are still normal doubles. Dividing
  // by the expected power makes the tolerance relative, which an absolute one could not be at such
  // sizes.
  for (int exponent = -640; exponent <= 640; ++exponent) {
    const double value = Values(model, Matrix(1, 1, {3}), {static_cast<double>(exponent)}).at(0);
    ASSERT_NEAR(value / std::pow(3.0, exponent), 1, 1e-14) << exponent;
  }
}

}  // namespace
}  // namespace morvane::internal
