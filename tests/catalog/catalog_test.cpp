#include "catalog/catalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "catalog/all_models.h"
#include "support/errors.h"
#include "support/german.h"

namespace morvane::internal {
namespace {

std::vector<std::int32_t> IdsOf(Dialect dialect) {
  std::vector<std::int32_t> ids;
  for (const auto& [model_id, model] : AllModels(dialect)) ids.push_back(model_id);
  return ids;
}

std::vector<std::int32_t> OneTo(std::size_t last) {
  std::vector<std::int32_t> ids(last);
  std::iota(ids.begin(), ids.end(), 1);
  return ids;
}

TEST(Catalog, HasItsModelIdsAndRefusesAllOthers) {
  EXPECT_EQ(IdsOf(Dialect::kSingleVariable), OneTo(298));

  std::vector<std::int32_t> multi = OneTo(242);
  for (std::int32_t base = 1000; base <= 5700; base += 100) {
    multi.insert(multi.end(), {base, base + 1, base + 2});
  }
  EXPECT_EQ(IdsOf(Dialect::kMultiVariable), multi);

  using Limits = std::numeric_limits<std::int32_t>;
  for (const Dialect dialect : {Dialect::kSingleVariable, Dialect::kMultiVariable}) {
    EXPECT_ERROR(MakeInternalModel(Limits::min(), dialect), mrvErrorInvalidModelID);
    EXPECT_ERROR(MakeInternalModel(Limits::max(), dialect), mrvErrorInvalidModelID);
  }
}

struct Texts {
  std::int32_t model_id;
  std::string equation;
  std::string description = "";
  std::string label = equation;
};

void ExpectTexts(Dialect dialect, const std::vector<Texts>& table) {
  for (const Texts& expected : table) {
    SCOPED_TRACE(expected.model_id);
    const Model model = MakeInternalModel(expected.model_id, dialect);
    EXPECT_EQ(model.type, mrvModelInternal);
    EXPECT_EQ(model.dialect, dialect);
    EXPECT_EQ(model.english_texts[0], expected.equation);
    EXPECT_EQ(model.description, expected.description);
    EXPECT_EQ(model.label, expected.label);
  }
}

TEST(Catalog, SingleVariableTexts) {
  ExpectTexts(Dialect::kSingleVariable,
              {{1, "a*x+b", "First Order Polynomial"},
               {5, "a*x^5+b*x^4+c*x^3+d*x^2+e*x+f", "Fifth Order Polynomial"},
               {6, "a*x^6+b*x^5+c*x^4+d*x^3+e*x^2+f*x+g", "Sixth Order Polynomial",
                "Sixth order polynomial"},
               {10, "a*x^10+b*x^9+c*x^8+d*x^7+e*x^6+f*x^5+g*x^4+h*x^3+i*x^2+j*x+k",
                "Tenth Order Polynomial", "Tenth order polynomial"},
               {11, "a+b*log(x)", "First Order Logarithm", "First order logarithm"},
               {12, "a+b*log(x)+c*log(x)^2", "Second Order Logarithm", "Second order logarithm"},
               {15, "a+b*log(x)+c*log(x)^2+d*log(x)^3+e*log(x)^4+f*log(x)^5",
                "Fifth Order Logarithm", "Fifth order logarithm"},
               {16, "a+b/x", "First Order Inverse Polynomial (Hyperbolic)",
                "First order inverse polynomial"},
               {18, "a+b/x+c/x^2+d/x^3", "Third Order Inverse Polynomial",
                "Third order inverse polynomial"},
               {20, "a+b/x+c/x^2+d/x^3+e/x^4+f/x^5", "Fifth Order Inverse Polynomial",
                "Fifth order inverse polynomial"},
               {21, "a+b/log(x)", "First Order Inverse Logarithm", "First order inverse logarithm"},
               {22, "a+b/log(x)+c/log(x)^2", "Second Order Inverse Logarithm",
                "Second order inverse logarithm"},
               {25, "a+b/log(x)+c/log(x)^2+d/log(x)^3+e/log(x)^4+f/log(x)^5",
                "Fifth Order Inverse Logarithm", "Fifth order inverse logarithm"},
               {26, "log(x-a)"},
               {45, "a+b*log(x)", "Logarithm Model"},
               {51, "a*b^x*x^c", "Hoerl"},
               {74, "exp(-exp(a-b*x))"},
               {75, "a+b*x*log(x)"},
               {86, "a+b/x^.5"},
               {91, "a+b*exp(-x)"},
               {92, "a+b*x+c*x*log(x)"},
               {94, "a+b*x+c*x^2*log(x)"},
               {129, "a+b*x^1.5+c*x^2"},
               {264, "a+b*log(x)+c/log(x)"},
               {292, "a+b/x+c*exp(-x)"},
               {298, "a+b/x^2+c*exp(-x)"}});
}

TEST(Catalog, MultiVariableTexts) {
  ExpectTexts(
      Dialect::kMultiVariable,
      {{1, "a*x1^b*x2^c", "Three Parameter Power"},
       {2, "a*b^x1*x2^c", "Three Parameter Power"},
       {3, "a*x1^b*c^x2", "Three Parameter Power"},
       {4, "a+b*x1+c*x2", "Three Parameter Polynomial"},
       {80, "a+b*log(x1)+c*log(x1)^2+d*log(x1)^3+e*log(x1)^4+f/x2", "Six Parameter Polynomial"},
       {86, "a+b/x1+c/x1^2+d/x1^3+e*x2+f*x2^2", "Six Parameter Polynomial"},
       {87, "a+b/x1+c/x1^2+d*x2+e*x2^2+f*x2^3", "Six Parameter Polynomial"},
       {131, "a+b/x1+c/x1^2+d/x1^3+e/x1^4+f*log(x2)+g*log(x2)^2", "Seven Parameter Polynomial"},
       {224, "a+b/x1+c/x1^2+d/x1^3+e/x1^4+f/x1^5+g/x2+h/x2^2+i/x2^3+j/x2^4+k/x2^5",
        "Eleven Parameter Polynomial"},
       {225, "a+b*x1+c*x2+d*x1^2+e*x2^2+f*x1*x2", "Six Parameter Taylor Series Polynomial"},
       {236, "a+b/x1+c*x2+d/x1^2+e*x2^2+f*x2/x1+g/x1^3+h*x2^3+i*x2^2/x1+j*x2/x1^2",
        "Ten Parameter Taylor Series Polynomial"},
       {242, "a+b/x1+c/x2+d/x1^2+e/x2^2+f/(x1*x2)+g/x1^3+h/x2^3+i/(x1*x2^2)+j/(x1^2*x2)",
        "Ten Parameter Taylor Series Polynomial"},
       {1000, "a*x1+b*x2+c*x3", "3 Parameter Polynomial"},
       {1101, "a*x1+b*x2+c*x3+d*x4+e", "5 Parameter Polynomial"},
       {1302, "exp(a*x1+b*x2+c*x3+d*x4+e*x5+f*x6+g)", "7 Parameter Exponential Polynomial"},
       {5702,
        "exp(a*x1+b*x2+c*x3+d*x4+e*x5+f*x6+g*x7+h*x8+i*x9+j*x10+k*x11+l*x12+m*x13+n*x14+o*x15+"
        "p*x16+q*x17+r*x18+s*x19+t*x20+u*x21+v*x22+w*x23+x*x24+y*x25+z*x26+aa*x27+bb*x28+cc*x29+"
        "dd*x30+ee*x31+ff*x32+gg*x33+hh*x34+ii*x35+jj*x36+kk*x37+ll*x38+mm*x39+nn*x40+oo*x41+"
        "pp*x42+qq*x43+rr*x44+ss*x45+tt*x46+uu*x47+vv*x48+ww*x49+xx*x50+yy)",
        "51 Parameter Exponential Polynomial"}});
}

TEST(Catalog, ParametersStandInTheOrderOfTheEquation) {
  std::string names;
  for (const auto& name : MakeInternalModel(3401, Dialect::kMultiVariable).parameter_names) {
    names += name + ' ';
  }
  EXPECT_EQ(names, "a b c d e f g h i j k l m n o p q r s t u v w x y z aa bb ");
}

using CatalogInGerman = GermanTest;

TEST_F(CatalogInGerman, OnlyTheLocalTextHasADecimalComma) {
  const Model model = MakeInternalModel(76, Dialect::kSingleVariable);
  EXPECT_EQ(model.english_texts[0], "a+b*x^1.5");
  EXPECT_EQ(model.label, "a+b*x^1.5");
  EXPECT_EQ(model.local_texts[0], "a+b*x^1,5");
}

}  // namespace
}  // namespace morvane::internal
