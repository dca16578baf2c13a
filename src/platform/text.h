#pragma once

#include <string>
#include <string_view>

// Small operations on UTF-8 text. None depends on a locale, and all accept malformed text.
namespace morvane::internal {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr char ToLowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
std::string ToLowerAscii(std::string_view text);

// A key that is the same for names that differ only in the case of Latin, Greek, Cyrillic or
// Armenian letters.
std::string FoldCase(std::string_view text);
bool EqualsIgnoringCase(std::string_view left, std::string_view right);

// `text` without the spaces at its ends.
std::string_view TrimSpaces(std::string_view text);

// `text` without the spaces and tabs at its ends.
std::string_view TrimBlanks(std::string_view text);

// Removes `prefix` from the front of `text` if it stands there and is not empty.
constexpr bool SkipPrefix(std::string_view& text, std::string_view prefix) {
  if (prefix.empty() || !text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

// The bytes of the first character. A malformed byte is a character of its own.
std::string_view FirstCharacter(std::string_view text);

void AppendUtf8(char32_t code_point, std::string& text);

}  // namespace morvane::internal
