/*
 * Splits model text into numbers, words and symbols, one for each call of Advance. The constructor
 * reads the first, so a lexeme is current from the start. Spliced text waits on a stack of inputs,
 * which SkipBlanks takes up as each one runs out.
 */
#include "model/lexer.h"

#include <algorithm>
#include <initializer_list>

#include "platform/text.h"

namespace morvane::internal {
namespace {

constexpr bool StartsWord(char c) {
  return c == '_' || (ToLowerAscii(c) >= 'a' && ToLowerAscii(c) <= 'z');
}
constexpr bool ContinuesWord(char c) { return StartsWord(c) || IsDigit(c); }

std::size_t CountLeading(std::string_view text, bool (*belongs)(char)) {
  return static_cast<std::size_t>(std::ranges::find_if_not(text, belongs) - text.begin());
}

void SkipDigits(std::string_view& text) { text.remove_prefix(CountLeading(text, IsDigit)); }

}  // namespace

Lexer::Lexer(std::string_view text, const UserLocale& locale) : locale_(locale), input_(text) {
  Advance();
}

void Lexer::Advance() {
  SkipBlanks();
  if (input_.empty()) {
    Read(kEnd, 0);
  } else if (const std::size_t length = NumberLength(); length > 0) {
    Read(kNumber, length);
  } else if (StartsWord(input_[0])) {
    Read(kWord, CountLeading(input_, ContinuesWord));
    name_ = ToLowerAscii(text_);
    // Keeps the first letter as written: NOT gives the text "Not" and the name "not".
    text_.replace(1, text_.npos, name_, 1);
  } else {
    Read(kSymbol, SymbolLength());
  }
}

void Lexer::Splice(std::string_view text) {
  // The last one pushed is read first, so the order is "(", `text`, ")" and then the rest of the
  // interrupted input.
  later_inputs_.insert(later_inputs_.end(), {input_, ")", text});
  input_ = "(";
  Advance();
}

void Lexer::SkipBlanks() {
  for (;;) {
    input_.remove_prefix(std::min(input_.find_first_not_of(" \t\r\n"), input_.size()));
    if (!input_.empty() || later_inputs_.empty()) return;
    input_ = later_inputs_.back();
    later_inputs_.pop_back();
  }
}

void Lexer::Read(Kind kind, std::size_t length) {
  kind_ = kind;
  text_ = input_.substr(0, length);
  input_.remove_prefix(length);
}

// Takes in 1.2.3 and 2e as well; they fail when they are converted.
std::size_t Lexer::NumberLength() const {
  std::string_view rest = input_;
  do {
    SkipDigits(rest);
  } while (SkipPrefix(rest, locale_.decimal_separator));
  // An exponent needs something before it, so 2e-3 is one number but e3 is a word.
  if (rest.size() < input_.size() && (SkipPrefix(rest, "e") || SkipPrefix(rest, "E"))) {
    if (!SkipPrefix(rest, "+")) SkipPrefix(rest, "-");
    SkipDigits(rest);
  }
  return input_.size() - rest.size();
}

std::size_t Lexer::SymbolLength() const {
  for (const std::string_view symbol :
       std::initializer_list<std::string_view>{"<=", ">=", "<>", locale_.list_separator}) {
    // Longer symbols are tried before the single character, or <= would be cut into < and =. An
    // empty separator would match with length 0, and Advance would then never move on.
    if (!symbol.empty() && input_.starts_with(symbol)) return symbol.size();
  }
  return 1;
}

}  // namespace morvane::internal
