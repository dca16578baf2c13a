/*
 * Turns typed model texts into a Model and checks its parameter names, variable count, value or
 * error number. The first text is the model itself and the others are its sub-definitions F1 to
 * F9, which count only as far as the model refers to them, except that a gap among them is an
 * error. ValueAt takes the variables first, then the parameters in the order of parameter_names.
 */
#include "model/user_model.h"

#include <gmock/gmock.h>

#include "support/errors.h"
#include "support/german.h"
#include "support/text_model.h"

namespace morvane::internal {
namespace {

using testing::ElementsAre;

TEST(UserModel, KeepsItsTextsAndDescription) {
  // F8 is broken but not referred to, so it does no harm, while F9 brings in the parameter b.
  const DefinitionTexts texts = {"a*x+F9", "1", "2", "3", "4", "5", "6", "7", "(((", "b"};
  const ModelDefinition definition = MakeDefinition(texts, "a line");
  EXPECT_EQ(definition.F7(), "7");

  const Model model = MakeUserModel(definition, mrvLocaleEnglish, kSingle, FindFunction);
  EXPECT_EQ(model.english_texts, texts);
  EXPECT_EQ(model.description, "a line");
  EXPECT_EQ(model.label, "User Model: a*x+F9");
  EXPECT_THAT(model.parameter_names, ElementsAre("a", "b"));
}

TEST(UserModel, OrdersParametersByTheirFirstSpelling) {
  const Model model = TextModel({"ka + 10*Kd*X + 100*Ka + 1000*ALPHA + 10000*B + b_2", "unused"});
  EXPECT_THAT(model.parameter_names, ElementsAre("Alpha", "B", "Kd", "b_2", "ka"));
  // Ka and ka are one parameter, 4, and capitals sort before small letters: 4 + 10*3*1 + 100*4 +
  // 1000*1 + 10000*2 + 0.5 = 21434.5.
  EXPECT_EQ(ValueAt(model, {1}, {1, 2, 3, 0.5, 4}), 21434.5);
}

TEST(UserModel, NamesThatAreNotReservedAreParameters) {
  EXPECT_THAT(TextModel({"x+e+endif+f0+f10+x1+x1min+y"}).parameter_names,
              ElementsAre("e", "endif", "f0", "f10", "x1", "x1min", "y"));
  // With several variables a plain x is a parameter, and so are numbers outside 1 to 50 and the
  // three-digit x001.
  EXPECT_THAT(TextModel({"x1+x+x0+x001+x10min+x51+xmean+yatxmin"}, kMulti).parameter_names,
              ElementsAre("x", "x0", "x001", "x10min", "x51", "xmean", "yatxmin"));
}

TEST(UserModel, CountsItsVariables) {
  const Model model = TextModel({"a*X2 + x01 - x3*x03"}, kMulti);
  EXPECT_EQ(model.num_variables, 3u);
  // x01 is x1 and x03 is x3, so this is 10*2 + 1 - 3*3.
  EXPECT_EQ(ValueAt(model, {1, 2, 3}, {10}), 12);

  std::string sum = "a";
  for (int number = 1; number <= 50; ++number) sum += "+x" + std::to_string(number);
  EXPECT_EQ(TextModel({sum}, kMulti).num_variables, 50u);
}

TEST(UserModel, RefusesBadSyntax) {
  for (const char* text :
       {"",          " \t",     "a*x+",    "(a*x",      "a*x)",       "2x+a",      "a x",
        "+a*x",      "a Mod x", "a AND x", "a*x+mod",   "a*x+Or",     "sin(x,a)",  "max(x)+a",
        "a*sin x",   "if(x,a)", "a=<x",    "a< >x",     "a>>x",       "1.2.3*x+a", "2e*x+a",
        "1e+-3*x+a", ".*x+a",   "a*x!",    "1e999*x+a", "a*x+\u00e4", "max(a,x,)", "a*x+pi(1)"}) {
    EXPECT_ERROR(TextModel({text}), mrvErrorModelSyntax) << " for " << text;
  }
  // The explicit length keeps the null character in the string; without it the text would end as
  // the valid a*x.
  EXPECT_ERROR(TextModel({std::string("a*x\0", 4)}), mrvErrorModelSyntax);
  // The two dialects differ here: NOT after a plus is accepted with one variable and refused with
  // several.
  EXPECT_ERROR(TextModel({"a*x+NOT 1"}), 0);
  EXPECT_ERROR(TextModel({"a*x1+NOT 1"}, kMulti), mrvErrorModelSyntax);
}

TEST(UserModel, ReportsTheFirstErrorThatApplies) {
  // Many rows hold two errors to fix which one wins. A gap in the sub-definitions beats the open
  // parenthesis, yet an empty model text beats the gap; a cycle beats the trailing plus in F1+,
  // but not the leading star in *F1.
  const struct {
    DefinitionTexts texts;
    std::int32_t error;
    Dialect dialect = kSingle;
  } cases[] = {
      {{"(", "a", "", "b"}, mrvErrorModelMissingSubDefinition},
      {{"", "a", "", "b"}, mrvErrorModelSyntax},
      {{"F1+", "F2*2", "f1/2"}, mrvErrorModelCyclic},
      {{"1.2.3+F1", "F1"}, mrvErrorModelCyclic},
      {{"*F1", "F1"}, mrvErrorModelSyntax},
      {{"F3+F1", "F1"}, mrvErrorModelUndefinedSubDefinition},
      {{"F1*x", "a+"}, mrvErrorModelSyntax},
      {{"2"}, mrvErrorModelNoIndependentVariables},
      {{"a+xmean", "x"}, mrvErrorModelNoIndependentVariables},
      {{"a*x"}, mrvErrorModelNoIndependentVariables, kMulti},
      {{"x1+x3"}, mrvErrorModelMissingIndependentVariable, kMulti},
      {{"a*x2"}, mrvErrorModelMissingIndependentVariable, kMulti},
      {{"pi*x^2"}, mrvErrorModelNoParameters},
  };
  for (const auto& test : cases) {
    EXPECT_ERROR(TextModel(test.texts, test.dialect), test.error) << " for " << test.texts[0];
  }
  // F2 and F3 are both empty below F4, and the first gap is named although a*x uses neither.
  EXPECT_ERROR_TEXT(TextModel({"a*x", "1", "", "", "4"}),
                    "Model definition error, missing sub-definition F2");
}

TEST(UserModel, AllowsDeepNestingButNotEndless) {
  // The last kind passes through many operator levels at each depth and hands 3 back unchanged: 3
  // mod 4 is 3, 7 and 3 is 3, 0 or 3 is 3.
  const struct {
    const char* opening;
    const char* closing;
  } kinds[] = {{"(", ")"},       {"-", ""},     {"not ", ""},
               {",", ""},        {"abs(", ")"}, {"if(-1,", ",0)"},
               {"if(0,0,", ")"}, {"-(", ")"},   {"0 or 7 and 0+3 mod 4\\1*1^(", ")"}};
  for (const auto& kind : kinds) {
    const auto nest = [&](int depth) {
      return Repeat(kind.opening, depth) + "3" + Repeat(kind.closing, depth);
    };
    EXPECT_TRUE(ValueOf(nest(200))) << kind.opening;
    // Nesting this deep must end in an ordinary syntax error instead of exhausting the stack.
    EXPECT_ERROR(ValueOf(nest(100'000)), mrvErrorModelSyntax) << kind.opening;
  }
}

TEST(UserModel, HoldsAtMost32767Tokens) {
  std::string text = "x";
  // One token for x and two for each of 16383 terms make 32767, so the minus sign below is one too
  // many. The value is the same number by 1 + 2*16383.
  for (int number = 0; number < 16383; ++number) text += "+p" + std::to_string(number);
  EXPECT_EQ(ValueAt(TextModel({text}), {1}, std::vector<double>(16383, 2)), 32767);
  EXPECT_ERROR(TextModel({"-" + text}), mrvErrorModelSyntax);
}

TEST(UserModel, BlankSeparatorsDoNotChangeEnglishText) {
  const ModelDefinition definition = MakeDefinition({"max(2.5,a)*x"}, "");
  for (const UserLocale& locale : {UserLocale{"", ";", "."}, UserLocale{",", "", "."}}) {
    EXPECT_EQ(ValueAt(MakeUserModel(definition, mrvLocaleEnglish, kSingle, FindFunction, locale),
                      {2}, {1}),
              5);
    EXPECT_ERROR(
        MakeUserModel(MakeDefinition({"a*x+"}, ""), mrvLocaleLocal, kSingle, FindFunction, locale),
        mrvErrorModelSyntax);
  }
}

using UserModelInGerman = GermanTest;

TEST_F(UserModelInGerman, ReadsAndKeepsBothNotations) {
  const DefinitionTexts english = {"max(2.5,a)*F1", "x+1.5e1"};
  const DefinitionTexts local = {"max(2,5;a)*F1", "x+1,5e1"};
  for (const Model& model :
       {TextModel(english),
        MakeUserModel(MakeDefinition(local, ""), mrvLocaleLocal, kSingle, FindFunction)}) {
    EXPECT_EQ(model.english_texts, english);
    EXPECT_EQ(model.local_texts, local);
    // F1 is 1 + 15 = 16, and max(2.5, 0) * 16 = 40.
    EXPECT_EQ(ValueAt(model, {1}, {0}), 40);
  }
  // The point is the German group mark, and a number containing it is refused, not read as 1.5 or
  // 1500.
  EXPECT_ERROR(
      MakeUserModel(MakeDefinition({"1.500*x+a"}, ""), mrvLocaleLocal, kSingle, FindFunction),
      mrvErrorModelSyntax);
}

}  // namespace
}  // namespace morvane::internal
