#pragma once

#include <string_view>
#include <vector>

namespace morvane::internal {

// A piece of a display pattern: a literal text, or a symbol that may have a meaning.
struct PatternToken {
  std::string_view text;
  bool is_literal = false;

  // The first character of a symbol in lower case, and NUL for a literal.
  char symbol() const;
};

using PatternSection = std::vector<PatternToken>;

// The sections of `pattern`, at least one. A symbol is a run of one letter, E+ or E-, AM/PM, A/P or
// AMPM, each in any case, or else a single character. The tokens point into `pattern`.
std::vector<PatternSection> SplitPattern(std::string_view pattern);

}  // namespace morvane::internal
