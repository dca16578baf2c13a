/*
 * Cuts a display pattern into sections of tokens that are views into the pattern, consuming it
 * from the front.
 */
#include "platform/pattern_tokens.h"

#include <cstddef>

#include "platform/text.h"

namespace morvane::internal {
namespace {

// Needs a non-empty pattern. The words are tried before the run of one letter, or "AM/PM" would
// break up at its A. Digits do not form runs, so "00" is two tokens and two places.
std::size_t SymbolLength(std::string_view pattern) {
  const char first = ToLowerAscii(pattern.front());
  if (first < 'a' || first > 'z') return 1;
  for (const std::string_view word : {"e+", "e-", "am/pm", "a/p", "ampm"}) {
    if (ToLowerAscii(pattern.substr(0, word.size())) == word) return word.size();
  }
  std::size_t length = 1;
  while (length < pattern.size() && ToLowerAscii(pattern[length]) == first) ++length;
  return length;
}

std::string_view Take(std::string_view& pattern, std::size_t length) {
  const std::string_view taken = pattern.substr(0, length);
  pattern.remove_prefix(taken.size());
  return taken;
}

}  // namespace

// A literal can be empty, as from "", so is_literal must be tested before front().
char PatternToken::symbol() const { return is_literal ? '\0' : ToLowerAscii(text.front()); }

std::vector<PatternSection> SplitPattern(std::string_view pattern) {
  std::vector<PatternSection> sections(1);
  sections.back().reserve(pattern.size());
  while (!pattern.empty()) {
    if (SkipPrefix(pattern, ";")) {
      sections.emplace_back();
    } else if (SkipPrefix(pattern, "\"")) {
      // Without a closing quote the length is npos, and Take stops at the end of the pattern. A
      // semicolon inside the quotes does not start a section.
      sections.back().push_back({Take(pattern, pattern.find('"')), true});
      SkipPrefix(pattern, "\"");
    } else if (SkipPrefix(pattern, "\\")) {
      sections.back().push_back({Take(pattern, 1), true});
    } else {
      sections.back().push_back({Take(pattern, SymbolLength(pattern)), false});
    }
  }
  return sections;
}

}  // namespace morvane::internal
