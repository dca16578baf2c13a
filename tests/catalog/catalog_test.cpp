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
               // From here, the first model of each run with the same b term, and so the order of
               // all the terms.
               {110, "a+b*x*log(x)+c*x^1.5"},
               {129, "a+b*x^1.5+c*x^2"},
               {147, "a+b*x^2+c*x^2*log(x)"},
               {164, "a+b*x^2*log(x)+c*x^2.5"},
               {180, "a+b*x^2.5+c*x^3"},
               {195, "a+b*x^3+c*exp(x)"},
               {209, "a+b*exp(x)+c*x^.5*log(x)"},
               {222, "a+b*x^.5*log(x)+c*log(x)^2"},
               {234, "a+b*log(x)^2+c*x/log(x)"},
               {245, "a+b*x/log(x)+c*x^.5"},
               {255, "a+b*x^.5+c*log(x)"},
               {264, "a+b*log(x)+c/log(x)"},
               {272, "a+b/log(x)+c/x^.5"},
               {279, "a+b/x^.5+c*log(x)/x"},
               {285, "a+b*log(x)/x+c/x"},
               {290, "a+b/x+c/x^1.5"},
               {292, "a+b/x+c*exp(-x)"},
               {293, "a+b/x^1.5+c*log(x)/x^2"},
               {296, "a+b*log(x)/x^2+c/x^2"},
               {298, "a+b/x^2+c*exp(-x)"}});
}

const std::string kFiftyVariables =
    "a*x1+b*x2+c*x3+d*x4+e*x5+f*x6+g*x7+h*x8+i*x9+j*x10+k*x11+l*x12+m*x13+n*x14+o*x15+p*x16+"
    "q*x17+r*x18+s*x19+t*x20+u*x21+v*x22+w*x23+x*x24+y*x25+z*x26+aa*x27+bb*x28+cc*x29+dd*x30+"
    "ee*x31+ff*x32+gg*x33+hh*x34+ii*x35+jj*x36+kk*x37+ll*x38+mm*x39+nn*x40+oo*x41+pp*x42+qq*x43+"
    "rr*x44+ss*x45+tt*x46+uu*x47+vv*x48+ww*x49+xx*x50";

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
       {1001, "a*x1+b*x2+c*x3+d", "4 Parameter Polynomial"},
       {1002, "exp(a*x1+b*x2+c*x3+d)", "4 Parameter Exponential Polynomial"},
       {1101, "a*x1+b*x2+c*x3+d*x4+e", "5 Parameter Polynomial"},
       {1302, "exp(a*x1+b*x2+c*x3+d*x4+e*x5+f*x6+g)", "7 Parameter Exponential Polynomial"},
       {3001,
        "a*x1+b*x2+c*x3+d*x4+e*x5+f*x6+g*x7+h*x8+i*x9+j*x10+k*x11+l*x12+m*x13+n*x14+o*x15+p*x16+"
        "q*x17+r*x18+s*x19+t*x20+u*x21+v*x22+w*x23+x",
        "24 Parameter Polynomial"},
       {3100,
        "a*x1+b*x2+c*x3+d*x4+e*x5+f*x6+g*x7+h*x8+i*x9+j*x10+k*x11+l*x12+m*x13+n*x14+o*x15+p*x16+"
        "q*x17+r*x18+s*x19+t*x20+u*x21+v*x22+w*x23+x*x24",
        "24 Parameter Polynomial"},
       {5700, kFiftyVariables, "50 Parameter Polynomial"},
       {5701, kFiftyVariables + "+yy", "51 Parameter Polynomial"},
       {5702,
        "exp(a*x1+b*x2+c*x3+d*x4+e*x5+f*x6+g*x7+h*x8+i*x9+j*x10+k*x11+l*x12+m*x13+n*x14+o*x15+"
        "p*x16+q*x17+r*x18+s*x19+t*x20+u*x21+v*x22+w*x23+x*x24+y*x25+z*x26+aa*x27+bb*x28+cc*x29+"
        "dd*x30+ee*x31+ff*x32+gg*x33+hh*x34+ii*x35+jj*x36+kk*x37+ll*x38+mm*x39+nn*x40+oo*x41+"
        "pp*x42+qq*x43+rr*x44+ss*x45+tt*x46+uu*x47+vv*x48+ww*x49+xx*x50+yy)",
        "51 Parameter Exponential Polynomial"}});
}

TEST(Catalog, NumbersTheModelsOfTwoVariablesAsTheirTables) {
  // By the number of parameters, in the order of the ModelIDs from 4: the kind and degree of the
  // part in x1, then of the part in x2. P is a power, L a power of the logarithm, I an inverse
  // power.
  const std::vector<std::string> codes = {
      "P1P1 P1L1 P1I1 L1P1 L1L1 L1I1 I1P1 I1L1 I1I1",
      "P1P2 P1L2 P1I2 P2P1 P2L1 P2I1 L1P2 L1L2 L1I2 L2P1 L2L1 L2I1 I1P2 I1L2 I1I2 I2P1 I2L1 I2I1",
      "P1P3 P1L3 P1I3 P2P2 P2L2 P2I2 P3P1 P3L1 P3I1 L1P3 L1L3 L1I3 L2P2 L2L2 L2I2 L3P1 L3L1 L3I1 "
      "I1P3 I1L3 I1I3 I2P2 I2L2 I2I2 I3P1 I3L1 I3I1",
      "P1P4 P1L4 P1I4 P2P3 P2L3 P2I3 P3P2 P3L2 P3I2 P4P1 P4L1 P4I1 L1P4 L1L4 L1I4 L2P3 L2L3 L2I3 "
      "L3P2 L3L2 L3I2 L4P1 L4I1 I1P4 I1L4 I1I4 I2L3 I2I3 I3P2 I2P3 I3L2 I3I2 I4L1 I4I1",
      "P1P5 P1L5 P1I5 P2P4 P2L4 P2I4 P3P3 P3L3 P3I3 P4P2 P4L2 P4I2 P5P1 P5L1 P5I1 L1P5 L1L5 L1I5 "
      "L2P4 L2L4 L2I4 L3P3 L3L3 L3I3 L4P2 L4L2 L4I2 L5P1 L5L1 L5I1 I1P5 I1L5 I1I5 I2P4 I2L4 I2I4 "
      "I3P3 I3L3 I3I3 I4L2 I4I2 I5P1 I5L1 I5I1",
      "P2P5 P2L5 P2I5 P3P4 P3L4 P3I4 P4P3 P4L3 P4I3 P5P2 P5L2 P5I2 L2P5 L2L5 L2I5 L3P4 L3L4 L3I4 "
      "L4P3 L4L3 L4I3 L5P2 L5L2 L5I2 I2L5 I2I5 I3P4 I3L4 I3I4 I4P3 I4L3 I4I3 I5P2 I5L2 I5I2",
      "P3P5 P3L5 P3I5 P4P4 P4L4 P4I4 P5P3 P5L3 P5I3 L3P5 L3L5 L3I5 L4P4 L4L4 L4I4 L5P3 L5L3 L5I3 "
      "I3P5 I3L5 I3I5 I4P4 I4L4 I4I4 I5P3 I5L3 I5I3",
      "P4P5 P4L5 P4I5 P5P4 P5L4 P5I4 L4P5 L4L5 L4I5 L5P4 L5L4 L5I4 I4P5 I4L5 I4I5 I5P4 I5L4 I5I4",
      "P5P5 P5L5 P5I5 L5P5 L5L5 L5I5 I5P5 I5L5 I5I5"};
  const std::string counts[] = {"Three", "Four", "Five", "Six",   "Seven",
                                "Eight", "Nine", "Ten",  "Eleven"};

  std::vector<Texts> table;
  for (std::size_t row = 0; row < codes.size(); ++row) {
    for (std::size_t at = 0; at < codes[row].size(); at += 5) {
      std::string equation = "a";
      char letter = 'b';
      for (const std::size_t part : {0, 1}) {
        const char kind = codes[row][at + 2 * part];
        const int degree = codes[row][at + 2 * part + 1] - '0';
        const char variable = static_cast<char>('1' + part);
        for (int power = 1; power <= degree; ++power) {
          (equation += '+') += letter++;
          if (kind == 'P') ((equation += "*x") += variable);
          if (kind == 'L') ((equation += "*log(x") += variable) += ')';
          if (kind == 'I') ((equation += "/x") += variable);
          if (power > 1) (equation += '^') += std::to_string(power);
        }
      }
      table.push_back({static_cast<std::int32_t>(table.size()) + 4, equation,
                       counts[row] + " Parameter Polynomial"});
    }
  }
  ASSERT_EQ(table.size(), 221);
  ExpectTexts(Dialect::kMultiVariable, table);

  // The first variable enters as x1, log(x1) or 1/x1 and changes fastest, then the second.
  const std::string ways[] = {"*x", "*log(x", "/x"};
  for (std::size_t index = 0; index < 18; ++index) {
    const auto way = [&](std::size_t kind, char variable) {
      std::string text = ways[kind];
      text += variable;
      if (kind == 1) text += ')';
      return text;
    };
    const std::string u = way(index % 3, '1');
    const std::string v = way(index / 3 % 3, '2');
    std::string start = "a+b";
    ((((((start += u) += "+c") += v) += "+d") += u) += "^2+e") += v;
    start += "^2+f";

    const Model model =
        MakeInternalModel(static_cast<std::int32_t>(225 + index), Dialect::kMultiVariable);
    SCOPED_TRACE(model.english_texts[0]);
    EXPECT_TRUE(model.english_texts[0].starts_with(start));
    EXPECT_EQ(model.description, index < 9 ? "Six Parameter Taylor Series Polynomial"
                                           : "Ten Parameter Taylor Series Polynomial");
  }
}

TEST(Catalog, NumbersTheModelsOfManyVariablesByTheirCount) {
  const auto name = [](std::size_t position) {
    return std::string(position / 26 + 1, static_cast<char>('a' + position % 26));
  };
  for (std::size_t variables = 3; variables <= 50; ++variables) {
    std::string through_origin;
    for (std::size_t i = 0; i < variables; ++i) {
      if (i > 0) through_origin += '+';
      ((through_origin += name(i)) += "*x") += std::to_string(i + 1);
    }
    const std::string with_constant = (through_origin + '+') += name(variables);
    std::string exponential = "exp(";
    (exponential += with_constant) += ')';

    const auto model_id = static_cast<std::int32_t>(100 * (variables + 7));
    const std::string count = std::to_string(variables + 1);
    ExpectTexts(Dialect::kMultiVariable,
                {{model_id, through_origin, std::to_string(variables) + " Parameter Polynomial"},
                 {model_id + 1, with_constant, count + " Parameter Polynomial"},
                 {model_id + 2, exponential, count + " Parameter Exponential Polynomial"}});
    for (std::int32_t member = 0; member < 3; ++member) {
      EXPECT_EQ(MakeInternalModel(model_id + member, Dialect::kMultiVariable).num_variables,
                variables);
    }
  }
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
