/*
 * Turns model text into postfix tokens in one pass. CompileModel runs one Parser, whose lexer
 * supplies a lexeme at a time and whose ProgramBuilder takes each operation after its operands.
 * ParseExpression and ParseOperand call each other for nested text, and operators that lack their
 * right operand wait on a shared stack. A sub-definition is spliced into the lexer where it is
 * first named, and progress_ tells a finished one from a cycle.
 */
#include "model/compiler.h"

#include <optional>
#include <utility>

#include "model/lexer.h"
#include "model/operators.h"
#include "model/program_builder.h"
#include "morvane/error.h"
#include "numerics/elementary.h"
#include "platform/number_text.h"
#include "platform/text.h"

namespace morvane::internal {
namespace {

// Parentheses, prefix operators, calls and skipped separators each take one level. The limit keeps
// the recursion within a small part of a 1 MB stack.
constexpr int kMaxNesting = 500;

[[noreturn]] void Fail(ErrorCodeEnum code = mrvErrorModelSyntax) { throw Error(code); }

// The position of the variable called `name`: x, or x1 to x50 and x01 to x09.
std::optional<std::size_t> FindVariable(std::string_view name, Dialect dialect) {
  // Three characters at most keep the number below 100. A name turned down here, such as x51, or x
  // alone in a multi-variable model, goes on through ParseWord and can end as a parameter.
  if (!name.starts_with('x') || name.size() > 3) return std::nullopt;
  if (dialect == Dialect::kSingleVariable) {
    return name == "x" ? std::optional<std::size_t>(0) : std::nullopt;
  }
  std::size_t number = 0;
  for (const char digit : name.substr(1)) {
    if (!IsDigit(digit)) return std::nullopt;
    number = 10 * number + static_cast<std::size_t>(digit - '0');
  }
  return number >= 1 && number <= kMaxVariables ? std::optional(number - 1) : std::nullopt;
}

bool IsSubDefinitionName(std::string_view name) {
  return name.size() == 2 && name[0] == 'f' && name[1] >= '1' && name[1] <= '9';
}

// A precedence parser that emits postfix tokens as it goes.
class Parser {
 public:
  Parser(const DefinitionTexts& texts, const UserLocale& locale, Dialect dialect,
         FunctionLookup find_function)
      : texts_(texts),
        locale_(locale),
        dialect_(dialect),
        find_function_(find_function),
        lexer_(texts[0], locale) {}

  Compilation Parse() && {
    ParseExpression();
    // Text that no operator joins, such as b in "a b", ends the expression early and is caught
    // here.
    if (lexer_.kind() != Lexer::kEnd || has_bad_number_) Fail();
    return std::move(builder_).Finish();
  }

 private:
  // Takes in binary operators of `level` or above. All of them group from the left.
  void ParseExpression(int level = kLowestLevel) {
    // The outermost expression enters at 0, so 500 more can be open inside it. A throw leaves the
    // count as it is, which ends the parser anyway.
    if (nesting_++ > kMaxNesting) Fail();
    // Operators below this mark belong to calls further out, which still wait for the operand
    // being read.
    const std::size_t outer_operators = waiting_.size();
    for (;;) {
      ParseOperand();
      const Operator* next = FindBinaryOperator(lexer_.text());
      const bool goes_on = next != nullptr && next->level >= level;
      // An operator goes out once the next one does not bind tighter. In 1-2*3 the minus waits,
      // which gives 1 2 3 * -, while in 1-2-3 the first minus goes out before the second is
      // pushed. `goes_on` is tested first because `next` may be null.
      while (waiting_.size() > outer_operators &&
             (!goes_on || waiting_.back()->level >= next->level)) {
        builder_.AppendOperation(waiting_.back()->operation);
        waiting_.pop_back();
      }
      if (!goes_on) break;
      waiting_.push_back(next);
      lexer_.Advance();
    }
    --nesting_;
  }

  void ParseOperand() {
    if (lexer_.kind() == Lexer::kNumber) {
      ParseConstant();
    } else if (lexer_.Is("-")) {
      ParsePrefix(kNegate);
    } else if (lexer_.Is("not") || (lexer_.Is("Not") && dialect_ == Dialect::kSingleVariable)) {
      ParsePrefix(kNot);
    } else if (lexer_.Is("(")) {
      ParseParentheses();
    } else if (lexer_.Is(locale_.list_separator)) {
      // A stray separator is skipped, and the whole expression after it is the operand.
      lexer_.Advance();
      // With a comma as the separator, 2*,3+4 becomes 2*(3+4), which is 14.
      ParseExpression();
    } else if (lexer_.kind() == Lexer::kWord) {
      ParseWord(lexer_.name());
    } else {
      Fail();
    }
  }

  // A bad number gives way to any other error that follows it.
  void ParseConstant() {
    const std::optional<double> value = ParseNumber(lexer_.text(), locale_);
    has_bad_number_ |= !value;
    builder_.AppendConstant(value.value_or(0));
    lexer_.Advance();
  }

  void ParsePrefix(const Operator& prefix) {
    lexer_.Advance();
    ParseExpression(prefix.level);
    builder_.AppendOperation(prefix.operation);
  }

  void ParseParentheses() {
    Expect("(");
    ParseExpression();
    Expect(")");
  }

  // The order of the tests decides what a word means, and what none of them claims becomes a
  // parameter. `name` views the lexer's own string, which the next word overwrites, so it must not
  // be read after Advance.
  void ParseWord(std::string_view name) {
    if (name == "not" || FindBinaryOperator(name) != nullptr) Fail();
    if (name == "if") return ParseConditional();
    if (const Operation* function = find_function_(name, dialect_)) return ParseCall(*function);
    if (IsSubDefinitionName(name)) {
      return ParseSubDefinition(static_cast<std::size_t>(name[1] - '0'));
    }
    if (const auto variable = FindVariable(name, dialect_)) {
      builder_.AppendVariable(*variable);
    } else if (const auto statistic = FindDataStatistic(name, dialect_)) {
      builder_.AppendStatistic(*statistic);
    } else if (name == "pi") {
      builder_.AppendConstant(kPi);
    } else {
      builder_.AppendParameter(lexer_.name(), lexer_.text());
    }
    lexer_.Advance();
  }

  void ParseCall(const Operation& function) {
    lexer_.Advance();
    for (std::size_t argument = 0; argument < function.num_arguments; ++argument) {
      Expect(argument == 0 ? std::string_view("(") : locale_.list_separator);
      ParseExpression();
    }
    Expect(")");
    builder_.AppendOperation(function);
  }

  // Emits the condition, kIf, the first branch, kEndTrue, the second branch and kEndIf. A jump can
  // be set only when its target has been appended: kIf leads to kEndTrue, and kEndTrue to kEndIf.
  void ParseConditional() {
    lexer_.Advance();
    Expect("(");
    ParseExpression();
    Expect(locale_.list_separator);
    const std::size_t to_false_branch = builder_.AppendControl(ModelToken::kIf);
    ParseExpression();
    Expect(locale_.list_separator);
    const std::size_t to_end = builder_.AppendControl(ModelToken::kEndTrue);
    builder_.SetJump(to_false_branch, to_end);
    ParseExpression();
    Expect(")");
    builder_.SetJump(to_end, builder_.AppendControl(ModelToken::kEndIf));
  }

  // The text of a sub-definition is read once, where it is first named.
  void ParseSubDefinition(std::size_t number) {
    // A text still being compiled has named itself, directly or through others, as when F1 is f2
    // and F2 is f1. Without this test the splicing would go on until the nesting limit.
    if (progress_[number] == Progress::kCompiling) Fail(mrvErrorModelCyclic);
    if (texts_[number].empty()) Fail(mrvErrorModelUndefinedSubDefinition);
    if (progress_[number] == Progress::kCompiled) {
      lexer_.Advance();
    } else {
      progress_[number] = Progress::kCompiling;
      const std::size_t outer = builder_.SwitchDefinition(number);
      // The lexer now stands on an opening parenthesis, so ParseParentheses takes in the text and
      // stops at what follows the name. Blank text is not empty() and fails there for want of an
      // operand.
      lexer_.Splice(texts_[number]);
      ParseParentheses();
      builder_.SwitchDefinition(outer);
      progress_[number] = Progress::kCompiled;
    }
    builder_.AppendSubDefinition(number);
  }

  void Expect(std::string_view symbol) {
    if (!lexer_.Is(symbol)) Fail();
    lexer_.Advance();
  }

  enum class Progress { kUnread, kCompiling, kCompiled };

  const DefinitionTexts& texts_;
  const UserLocale& locale_;
  const Dialect dialect_;
  const FunctionLookup find_function_;
  Lexer lexer_;
  ProgramBuilder builder_;
  std::vector<const Operator*> waiting_;  // for the end of their right operand
  // Indexed as DefinitionTexts is; entry 0 stays kUnread, since no word stands for Y.
  std::array<Progress, std::tuple_size_v<DefinitionTexts>> progress_{};
  int nesting_ = 0;
  bool has_bad_number_ = false;
};

}  // namespace

Compilation CompileModel(const DefinitionTexts& texts, const UserLocale& locale, Dialect dialect,
                         FunctionLookup find_function) {
  return Parser(texts, locale, dialect, find_function).Parse();
}

}  // namespace morvane::internal
