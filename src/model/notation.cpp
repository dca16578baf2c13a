/*
 * Rewrites model text between English and local separators in one pass over the input. Replaced
 * text is not scanned again, so two separators can be exchanged.
 */
#include "model/notation.h"

#include <algorithm>
#include <initializer_list>

namespace morvane::internal {
namespace {

struct Replacement {
  std::string_view from;
  std::string_view to;
};

// At each position the first replacement that matches applies.
std::string Replace(std::string_view text, std::initializer_list<Replacement> replacements) {
  std::string result;
  result.reserve(text.size());
  while (!text.empty()) {
    const auto match = std::ranges::find_if(replacements, [&](const Replacement& replacement) {
      // An empty `from` would match everywhere and remove nothing, so the loop would never end.
      return !replacement.from.empty() && text.starts_with(replacement.from);
    });
    if (match == replacements.end()) {
      result += text.front();
      text.remove_prefix(1);
    } else {
      result += match->to;
      text.remove_prefix(match->from.size());
    }
  }
  return result;
}

}  // namespace

std::string EnglishToLocal(std::string_view text, const UserLocale& locale) {
  return Replace(text, {{".", locale.decimal_separator},
                        {",", locale.list_separator},
                        {locale.thousands_separator, ""}});
}

// The thousands separator comes last, so a character with another role is converted and not
// dropped. With comma, semicolon and point as the local separators, 1.234,5;2 becomes 1234.5,2.
std::string LocalToEnglish(std::string_view text, const UserLocale& locale) {
  return Replace(text, {{locale.decimal_separator, "."},
                        {locale.list_separator, ","},
                        {locale.thousands_separator, ""}});
}

}  // namespace morvane::internal
