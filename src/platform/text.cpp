/*
 * Folds case, trims and splits UTF-8 text without a locale. Folding cuts the text into characters,
 * decodes each one longer than a byte, looks it up in a table of capitals and encodes the small
 * letter again. Bytes that form no character pass through one by one, so malformed text neither
 * stops the loop nor gets lost.
 */
#include "platform/text.h"

#include <algorithm>
#include <bit>
#include <cstddef>

namespace morvane::internal {
namespace {

// Every `step`-th code point from `first` to `last` is a capital whose small letter lies `offset`
// further on.
struct Capitals {
  char32_t first;
  char32_t last;
  char32_t step;
  // May be negative: 0x0178 with -121 gives 0x00FF.
  int offset;
};

// Rows must not overlap, as the first match wins. A capital and its small letter must take equally
// many bytes in UTF-8, because EqualsIgnoringCase compares sizes before it folds.
constexpr Capitals kCapitals[] = {
    // Latin
    {0x00C0, 0x00D6, 1, 32},
    {0x00D8, 0x00DE, 1, 32},
    {0x0100, 0x012E, 2, 1},
    {0x0132, 0x0136, 2, 1},
    {0x0139, 0x0147, 2, 1},
    {0x014A, 0x0176, 2, 1},
    {0x0178, 0x0178, 1, -121},
    {0x0179, 0x017D, 2, 1},
    {0x01A0, 0x01A4, 2, 1},
    {0x01AF, 0x01AF, 1, 1},
    {0x01CD, 0x01DB, 2, 1},
    {0x01DE, 0x01EE, 2, 1},
    {0x01F8, 0x021E, 2, 1},
    {0x1E00, 0x1E94, 2, 1},
    {0x1EA0, 0x1EFE, 2, 1},
    // Greek, with the final sigma as a form of sigma
    {0x0386, 0x0386, 1, 38},
    {0x0388, 0x038A, 1, 37},
    {0x038C, 0x038C, 1, 64},
    {0x038E, 0x038F, 1, 63},
    {0x0391, 0x03A1, 1, 32},
    {0x03A3, 0x03AB, 1, 32},
    {0x03C2, 0x03C2, 1, 1},
    // Cyrillic
    {0x0400, 0x040F, 1, 80},
    {0x0410, 0x042F, 1, 32},
    {0x0460, 0x0480, 2, 1},
    {0x048A, 0x04BE, 2, 1},
    {0x04C1, 0x04CD, 2, 1},
    {0x04D0, 0x052E, 2, 1},
    // Armenian
    {0x0531, 0x0556, 1, 48},
};

// Each byte after the first of a character is 10xxxxxx.
constexpr int kTrailBits = 6;
constexpr unsigned kTrailMark = 0x80;
constexpr unsigned kTrailPayload = 0x3F;

// Expects two to four bytes that FirstCharacter found well formed. The shifted mask strips the
// length mark from the lead byte: for C3 89 it is 0x1F, which leaves 3, and 3 << 6 | 9 gives 0xC9.
char32_t Decode(std::string_view character) {
  char32_t code_point = static_cast<unsigned char>(character[0]) & (0x7Fu >> character.size());
  for (const char trail : character.substr(1)) {
    code_point = code_point << kTrailBits | (static_cast<unsigned char>(trail) & kTrailPayload);
  }
  return code_point;
}

void AppendFolded(std::string_view character, std::string& text) {
  if (character.size() == 1) {
    text += ToLowerAscii(character[0]);
    return;
  }
  const char32_t code_point = Decode(character);
  for (const auto& [first, last, step, offset] : kCapitals) {
    // The remainder passes over the small letters between capitals: 0x0101 is 1 past 0x0100, and
    // with step 2 it stays as it is.
    if (first <= code_point && code_point <= last && (code_point - first) % step == 0) {
      AppendUtf8(static_cast<char32_t>(static_cast<int>(code_point) + offset), text);
      return;
    }
  }
  text += character;
}

template <typename Predicate>
std::string_view Trim(std::string_view text, Predicate is_trimmed) {
  while (!text.empty() && is_trimmed(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_trimmed(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

// Bytes from 0x80 up never match A to Z, so longer characters stay whole.
std::string ToLowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = ToLowerAscii(c);
  return lower;
}

std::string FoldCase(std::string_view text) {
  std::string folded;
  while (!text.empty()) {
    const std::string_view character = FirstCharacter(text);
    AppendFolded(character, folded);
    text.remove_prefix(character.size());
  }
  return folded;
}

bool EqualsIgnoringCase(std::string_view left, std::string_view right) {
  // Folding keeps the length of every letter.
  return left.size() == right.size() && FoldCase(left) == FoldCase(right);
}

// The result points into the caller's text, which must outlive it. Text of nothing but spaces
// becomes empty.
std::string_view TrimSpaces(std::string_view text) {
  return Trim(text, [](char c) { return c == ' '; });
}

std::string_view TrimBlanks(std::string_view text) {
  return Trim(text, [](char c) { return c == ' ' || c == '\t'; });
}

std::string_view FirstCharacter(std::string_view text) {
  if (text.empty()) return text;
  // The leading one bits of a lead byte give the character's length: none for ASCII, two to four
  // for longer characters. A single one marks a stray trail byte.
  const std::size_t length = std::countl_one(static_cast<unsigned char>(text.front()));
  const auto is_trail = [](unsigned char byte) { return (byte & ~kTrailPayload) == kTrailMark; };
  // The size has to be checked as well, since substr shortens its result silently and a character
  // cut off at the end would pass.
  const bool well_formed = length >= 2 && length <= 4 && length <= text.size() &&
                           std::ranges::all_of(text.substr(1, length - 1), is_trail);
  return text.substr(0, well_formed ? length : 1);
}

void AppendUtf8(char32_t code_point, std::string& text) {
  constexpr unsigned kLeadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
  // Each comparison that holds adds a trail byte. 0xE9 has one: the lead is 0xC0 | 3 = C3, and the
  // trail is 0x80 | 0x29 = A9.
  int trails = (code_point >= 0x80) + (code_point >= 0x800) + (code_point >= 0x10000);
  text += static_cast<char>(kLeadMarks[trails] | code_point >> (kTrailBits * trails));
  while (trails-- > 0) {
    text += static_cast<char>(kTrailMark | (code_point >> (kTrailBits * trails) & kTrailPayload));
  }
}

}  // namespace morvane::internal
