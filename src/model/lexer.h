#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/user_locale.h"

namespace morvane::internal {

// Cuts model text in the notation of a locale into lexemes. It never fails: a character that means
// nothing is a symbol that the compiler does not know. The texts and the locale must outlive it.
class Lexer {
 public:
  enum Kind { kEnd, kNumber, kWord, kSymbol };

  Lexer(std::string_view text, const UserLocale& locale);

  // The current lexeme. A word keeps the case of its first letter; the rest is in lower case.
  Kind kind() const { return kind_; }
  const std::string& text() const { return text_; }
  bool Is(std::string_view text) const { return kind_ != kEnd && text_ == text; }

  // The current word, all in lower case.
  const std::string& name() const { return name_; }

  void Advance();

  // Replaces the current lexeme by `text` in parentheses.
  void Splice(std::string_view text);

 private:
  void SkipBlanks();
  void Read(Kind kind, std::size_t length);
  std::size_t NumberLength() const;
  std::size_t SymbolLength() const;

  const UserLocale& locale_;
  std::string_view input_;
  std::vector<std::string_view> later_inputs_;  // the last one comes next
  Kind kind_ = kEnd;
  std::string text_;
  std::string name_;
};

}  // namespace morvane::internal
