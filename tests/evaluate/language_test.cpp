/*
 * Pins down the formula language by evaluating short texts and comparing the results with known
 * numbers. Lists of cases go through ExpectValues, which tries both dialects unless one is given,
 * or through ExpectFailures, where a text must yield no value. The tests of sub-definitions and
 * statistics build their own model or summary. The rnd test depends on the order of its calls,
 * since a draw moves the thread's sequence on.
 */
#include <gtest/gtest.h>

#include <thread>

#include "support/text_model.h"

namespace morvane::internal {
namespace {

struct Case {
  const char* text;
  double value;
};

void ExpectValues(std::initializer_list<Case> cases, double tolerance, Dialect dialect) {
  for (const Case& test : cases) {
    const std::optional<double> value = ValueOf(test.text, dialect);
    // A missing value ends this function and skips the rest of the list, while a wrong one is
    // reported and the loop goes on. The tolerance is relative, so an expected 0 must be met
    // exactly.
    ASSERT_TRUE(value) << test.text;
    EXPECT_NEAR(*value, test.value, tolerance * std::abs(test.value)) << test.text;
  }
}

void ExpectValues(std::initializer_list<Case> cases, double tolerance = 0) {
  for (const Dialect dialect : {kSingle, kMulti}) ExpectValues(cases, tolerance, dialect);
}

void ExpectFailures(std::initializer_list<const char*> texts) {
  for (const char* text : texts) EXPECT_EQ(ValueOf(text), std::nullopt) << text;
}

// clang-format off
TEST(Language, ReadsNumbersAndBlanks) {
  // The match is exact, so PI is this 15-digit decimal and not the double nearest to pi. 1e-999
  // underflows to 0 instead of failing.
  ExpectValues({
      {"\t.5 +\r\n5.", 5.5}, {"1e-3+2", 2.001}, {"1E2-2", 98}, {"1e+2+1", 101}, {"1e-999", 0},
      {"PI", 3.14159265358979},
  });
}

TEST(Language, OperatorsBindInTheirOrder) {
  // Powers group from the left, (2^3)^2 = 64, but a minus after ^ takes the next power with it:
  // 2^-1^2*4 is 2^-(1^2)*4 = 2. Multiplication binds tighter than \, so 7\2*2 is 7\4 = 1. A comma
  // in place of an operand makes the rest one operand: 2*,3+4 is 2*(3+4) = 14.
  ExpectValues({
      {"2^3^2", 64}, {"-2^2", -4}, {"2^-1", 0.5}, {"2^-1^2*4", 2}, {"2*3^2", 18}, {"8/4/2", 1},
      {"8-4-2", 2}, {"7\\2*2", 1}, {"9 mod 8\\2", 1}, {"1+7 mod 4", 4}, {"3=1+2", -1},
      {"not 1=2", -1}, {"not 0 and 0", 0}, {"1+not 2=2", 1}, {"6 and 3=3", 6}, {"4 or 1 and 2", 4},
      {"1 xor 0 or 1", 0}, {"0 imp 0 eqv 0", -1}, {"0 imp 0 imp 0", 0}, {"max(1,,2)", 2},
      {"2*,3+4", 14}, {"3^if(-1,1,2)", 3},
  });
}

TEST(Language, OperatorsGiveTheirValues) {
  // Integer operators round halves to even, so 2.5\1 gives 2 and 3.5\1 gives 4. True is -1, and
  // the sums weight the less, equal and greater cases by 1, 2 and 4: -3 for <= means that the
  // first two hold.
  ExpectValues({
      {"(-2)^3", -8}, {"0^0", 1}, {"-7\\2", -3}, {"2.5\\1", 2}, {"3.5\\1", 4}, {"7 mod -3", 1},
      {"-7 mod 3", -1}, {"-2147483648 mod -1", 0}, {"not 2.5", -3}, {"3 and 5", 1}, {"3 or 5", 7},
      {"3 xor 5", 6}, {"3 eqv 5", -7}, {"3 imp 5", -3}, {"(1<2)+2*(2<2)+4*(3<2)", -1},
      {"(1<=2)+2*(2<=2)+4*(3<=2)", -3}, {"(1>2)+2*(2>2)+4*(3>2)", -4},
      {"(1>=2)+2*(2>=2)+4*(3>=2)", -6}, {"(1=2)+2*(2=2)+4*(3=2)", -2},
      {"(1<>2)+2*(2<>2)+4*(3<>2)", -5}, {"1e-200*1e-200", 0},
  });
  // An overflow fails even where the final result would be finite, as in 1/(1e200*1e200). Operands
  // are rounded first, so 0.4 becomes a zero divisor and 2147483647.5 leaves the range of 32-bit
  // integers.
  ExpectFailures({"1/0", "0/0", "1/(1e200*1e200)", "1/1e200^2", "(1e308+1e308)>0", "(-8)^(1/3)",
                  "0^-1", "5\\0.4", "5 mod 0", "-2147483648\\-1", "2147483647.5 or 0", "not 1e10"});
}

TEST(Language, IfComputesOneBranchAndTakesOnlyMinusOneAsTrue) {
  // The condition 1 is not true, so IF(1,1/0,3) gives 3 and never divides. The nested case is 10*2
  // + 5 = 25.
  ExpectValues({
      {"if(-1,2,1/0)", 2}, {"IF(1,1/0,3)", 3}, {"if(0,2,3)", 3},
      {"10*if(if(0,0,-1),if(0,1,2),3)+if(0,4,if(-1,5,6))", 25},
  });
}

TEST(Language, SubDefinitionsAreComputedWhenNeeded) {
  const Model model = TextModel({"if(x>0,F1,0)+F1*F2", "a+x", "f1-1"});
  const DataSummary summary;
  const ExternalEvents events;
  const auto evaluator = MakeEvaluator(model, summary, events);
  // One evaluator serves both points, so F1 must be computed anew: 5+2 = 7 with F2 = 6, then 5-2 =
  // 3 with F2 = 2.
  EXPECT_EQ(evaluator->EvaluateModel(std::array{2.0}, std::array{5.0}), 7 + 7 * 6);
  EXPECT_EQ(evaluator->EvaluateModel(std::array{-2.0}, std::array{5.0}), 3 * 2);
  // F1 is drawn once per evaluation and reused; two separate draws would not cancel.
  EXPECT_EQ(ValueAt(TextModel({"a*x+F1-F1", "rnd(1)"}), {0}, {0}), 0);
}

TEST(Language, NamesTheStatisticsOfTheData) {
  // The entries all differ, so a name bound to the wrong one shows. The ranges are derived from
  // them: 4-1 = 3, 24-11 = 13 and 32-30 = 2.
  DataSummary summary{
      {{1, 4, 5, 6, 7, 8, 9, 10}, {11, 24, 15, 16, 17, 18, 19, 20}}, 30, 32, 33, 34};
  const struct {
    const char* single;
    double first;
    const char* multi;
    double second;
  } cases[] = {{"XMIN", 1, "x2min", 11},        {"xmax", 4, "X2Max", 24},
               {"xrange", 3, "x2range", 13},    {"xmean", 5, "x2mean", 15},
               {"xstd", 6, "x1std", 6},         {"xatymin", 7, "x2atymin", 17},
               {"xatymax", 8, "x2atymax", 18},  {"yatxmin", 9, "yatx2min", 19},
               {"yatxmax", 10, "yatx2max", 20}, {"ymin", 30, "ymax", 32},
               {"ymean", 33, "ystd", 34},       {"yrange", 2, "yrange", 2}};
  for (const auto& test : cases) {
    EXPECT_EQ(ValueOf(test.single, kSingle, summary), test.first) << test.single;
    EXPECT_EQ(ValueOf(test.multi, kMulti, summary), test.second) << test.multi;
  }
  EXPECT_EQ(ValueOf("x3mean", kMulti, summary), std::nullopt);
}

TEST(Functions, RoundAndCompare) {
  // fact rounds like the integer operators: 2.5 to 2, and 3.5 to 4, hence 24.
  ExpectValues({
      {"ABS(-0.5)", 0.5}, {"fix(-2.7)", -2}, {"int(-2.2)", -3}, {"fract(-2.5)", -0.5},
      {"floor(-2.2)", -3}, {"ceil(2.2)", 3}, {"ceil(-2.7)", -2}, {"sgn(-3)", -1}, {"sgn(0)", 0},
      {"max(1,2)", 2}, {"min(1,2)", 1}, {"mag(-3,4)", 5}, {"fact(2.5)", 2}, {"fact(3.5)", 24},
  });
}

TEST(Functions, ElementaryOnesMatchKnownValues) {
  ExpectValues({
      {"exp(1)", 2.718281828459}, {"log(2)", 0.693147180560}, {"ln(2)", 0.693147180560},
      {"log10(1000)", 3}, {"sqr(9)", 3}, {"sin(pi/6)", 0.5}, {"cos(pi/3)", 0.5},
      {"tan(1)", 1.557407724655}, {"sec(pi/3)", 2}, {"cosec(pi/6)", 2},
      {"cotan(1)", 0.642092615934}, {"rtod(pi)", 180}, {"dtor(90)", 1.570796326795},
      {"rtod(arcsin(0.5))", 30}, {"rtod(arcsin(-1))", -90}, {"rtod(arccos(0.5))", 60},
      {"rtod(arccos(-1))", 180}, {"rtod(arctan(1))", 45}, {"rtod(arcsec(-2))", 120},
      {"rtod(arccosec(-2))", -30}, {"rtod(arccosec(1))", 90}, {"rtod(arccotan(1))", 45},
      {"rtod(arccotan(-1))", 135}, {"hsin(ln(2))", 0.75}, {"hcos(ln(2))", 1.25},
      {"htan(ln(2))", 0.6}, {"hsec(ln(2))", 0.8}, {"hcosec(ln(2))", 4.0 / 3},
      {"hcotan(ln(2))", 5.0 / 3}, {"exp(harcsin(0.75))", 2}, {"exp(harccos(1.25))", 2},
      {"exp(harctan(0.6))", 2}, {"exp(harcsec(0.8))", 2}, {"exp(harccosec(-4/3))", 0.5},
      {"exp(harccotan(5/3))", 2},
  }, 1e-11);
  // Large arguments saturate instead of overflowing: hsin(-800) is exactly -hsin(707). hsec(708)
  // must be exactly 0, though 1/cosh(708) is about 6.6e-308, a nonzero double.
  ExpectValues({
      {"hsin(-800)/hsin(707)", -1}, {"hcos(800)/hcos(707)", 1}, {"htan(-800)", -1},
      {"hcotan(800)", 1}, {"hsec(708)", 0}, {"hcosec(-708)", 0},
  });
  // mag(1e200,1) fails although the length itself, 1e200, fits a double: its square does not.
  ExpectFailures({"exp(710)", "log(0)", "log10(-1)", "sqr(-1)", "cosec(0)", "cotan(0)",
                  "arcsin(1.0000001)", "arcsec(0.5)", "arccosec(0)", "hcosec(0)", "hcotan(0)",
                  "harccos(-2)", "harctan(1)", "harctan(-1)", "harcsec(-0.5)", "harccosec(0)",
                  "harccotan(0.5)", "mag(1e200,1)"});
}

TEST(Functions, GammaFamilyAndDistributionsMatchKnownValues) {
  ExpectValues({
      {"erf(1)", 0.8427008}, {"erfc(1)", 0.1572992}, {"exp(factln(5))", 120}, {"gamma(5)", 24},
      {"gamma(-1.5)", 2.3632718}, {"exp(gammaln(4))", 6}, {"psi(3)", 0.9227843},
      {"igamma(1,2)", 0.8646647}, {"igammac(1,2)", 0.1353353}, {"beta(2,3)", 1.0 / 12},
      {"ibeta(2,3,0.5)", 0.6875}, {"poisson(1,2)", 0.1353353}, {"chi2(4,2)", 0.8646647},
      {"chi2c(4,2)", 0.1353353}, {"binomial(2,3,0.1)", 0.028}, {"fdist(4,2,3)", 0.16},
  }, 2e-6);
  // The dialects read the arguments in opposite order. kSingle takes t = 2 with 1 degree of
  // freedom, 2/pi * arctan(2) = 0.7048; kMulti takes 2 degrees of freedom and t = 1, 1/sqrt(3) =
  // 0.5774.
  ExpectValues({{"student(2,1)", 0.7048328}}, 2e-6, kSingle);
  ExpectValues({{"student(2,1)", 0.5773503}}, 2e-6, kMulti);
  // 171! is past the largest double. factln(40000) must fail although the logarithm, near 384000,
  // is finite.
  ExpectFailures({"fact(-1)", "fact(171)", "factln(40000)", "gamma(0)", "psi(0)", "psi(-5)",
                  "igamma(0,1)", "ibeta(1,1,1.5)", "student(0,0)", "chi2(1,-2)"});
}

TEST(Functions, BesselFamilyMatchesKnownValues) {
  // Integer orders are rounded too: jn(0.4,1) equals j0(1), and jn(2.5,1) has order 2.
  // legendre(2.5,1,0.6) thus has degree 2 and is -3 * 0.6 * 0.8 = -1.44.
  ExpectValues({
      {"j0(1)", 0.7651977}, {"j1(1)", 0.4400506}, {"y0(1)", 0.08825696}, {"y1(1)", -0.7812128},
      {"i0(1)", 1.2660659}, {"i1(1)", 0.5651591}, {"k0(1)", 0.4210244}, {"k1(1)", 0.6019072},
      {"jn(0.4,1)", 0.7651977}, {"jn(2.5,1)", 0.1149035}, {"yn(1,1)", -0.7812128},
      {"yn(2,1)", -1.6506826}, {"in(0,1)", 1.2660659}, {"in(2,1)", 0.1357477},
      {"kn(1,1)", 0.6019072}, {"kn(2,1)", 1.6248389}, {"jnu(0,1)", 0.7651977},
      {"ynu(0,1)", 0.08825696}, {"djnu(0,1)", -0.4400506}, {"dynu(0,1)", 0.7812128},
      {"inu(0,1)", 1.2660659}, {"knu(0,1)", 0.4210244}, {"dinu(0,1)", 0.5651591},
      {"dknu(0,1)", -0.6019072}, {"sphjn(0,1)", 0.8414710}, {"sphyn(0,1)", -0.5403023},
      {"dsphjn(0,1)", -0.3011687}, {"dsphyn(0,1)", 1.3817733}, {"airya(1)", 0.1352924},
      {"airyb(1)", 1.2074236}, {"dairya(1)", -0.1591474}, {"dairyb(1)", 0.9324359},
      {"legendre(2.5,1,0.6)", -1.44},
  }, 2e-6);
  ExpectFailures({"jn(-1,1)", "jn(1e6,1)", "yn(0,0)", "kn(2,-1)", "jnu(0.5,0)", "sphjn(-1,1)",
                  "legendre(1,2,0.5)"});
}
// clang-format on

TEST(Functions, RndDrawsRepeatsAndReseeds) {
  const double seeded = *ValueOf("rnd(-3)");
  const double next = *ValueOf("rnd(1)");
  EXPECT_NE(next, seeded);
  EXPECT_EQ(ValueOf("rnd(0)"), next);
  EXPECT_NE(ValueOf("rnd(-4)"), seeded);
  // Reseeding with -3 also makes `next` the coming draw again, which the check after the thread
  // relies on.
  EXPECT_EQ(ValueOf("rnd(-3)"), seeded);

  // Neither a failed evaluation nor another thread moves the sequence on.
  EXPECT_FALSE(ValueOf("1/0+rnd(1)"));
  std::thread([] { ValueOf("rnd(1)"); }).join();
  EXPECT_EQ(ValueOf("rnd(1)"), next);

  double sum = 0;
  for (int draw = 0; draw < 1000; ++draw) {
    const double value = *ValueOf("rnd(1)");
    ASSERT_TRUE(value >= 0 && value < 1 && value == static_cast<float>(value));
    sum += value;
  }
  // The sum of 1000 uniform draws has mean 500 and standard deviation sqrt(1000/12), about 9.1, so
  // 30 allows more than three deviations.
  EXPECT_NEAR(sum, 500, 30);
}

}  // namespace
}  // namespace morvane::internal
