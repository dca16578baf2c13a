/*
 * Writes the magnitude of a number into the places of a pattern section. FormatMagnitude cuts the
 * section at the exponent and at the point, and WholePart turns the commas into grouping or
 * scaling. The value is then scaled and rounded as a Decimal before any text is written, so the
 * Write functions only distribute finished digits and copy the other tokens between them.
 */
#include "platform/number_pattern.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <span>
#include <utility>

#include "platform/decimal.h"
#include "platform/number_text.h"

namespace morvane::internal {
namespace {

using Tokens = std::span<const PatternToken>;

bool IsPlace(const PatternToken& token) { return token.symbol() == '0' || token.symbol() == '#'; }

std::ptrdiff_t CountPlaces(Tokens tokens) { return std::ranges::count_if(tokens, IsPlace); }

std::ptrdiff_t Count(Tokens tokens, char symbol) {
  return std::ranges::count(tokens, symbol, &PatternToken::symbol);
}

// The tokens before the first `symbol`, and the rest.
std::pair<Tokens, Tokens> SplitAt(Tokens tokens, char symbol) {
  const auto found = std::ranges::find(tokens, symbol, &PatternToken::symbol);
  return {{tokens.begin(), found}, {found, tokens.end()}};
}

// The mark counts only with something before it and a place right after it. Elsewhere, as in "E+0"
// alone, it stays ordinary text.
std::pair<Tokens, Tokens> SplitAtExponent(Tokens tokens) {
  for (std::size_t i = 1; i + 1 < tokens.size(); ++i) {
    const bool is_mark = tokens[i].symbol() == 'e' && tokens[i].text.find_first_of("+-") == 1;
    if (is_mark && IsPlace(tokens[i + 1])) return {tokens.first(i), tokens.subspan(i)};
  }
  return {tokens, {}};
}

// Takes the commas out of the whole part of a pattern, and says what they meant.
struct WholePart {
  // Commas are counted as scaling until another place follows, which turns them into grouping. In
  // "#,##0,," the first comma sets grouped and the last two leave thousands at 2, so 1234567890
  // shows as 1,235. A comma with no place before it stays as text.
  explicit WholePart(Tokens pattern) {
    tokens.reserve(pattern.size());
    bool after_place = false;
    for (const PatternToken& token : pattern) {
      if (token.symbol() == ',' && after_place) {
        ++thousands;
        continue;
      }
      after_place = IsPlace(token);
      if (after_place && std::exchange(thousands, 0) > 0) grouped = true;
      tokens.push_back(token);
    }
  }

  PatternSection tokens;
  bool grouped = false;
  std::ptrdiff_t thousands = 0;
};

// Fills the places from the right. The first takes all digits that have no place of their own.
void WriteWhole(std::string digits, Tokens tokens, std::string_view group_mark, std::string& text) {
  // Places from the first 0 onwards must be filled, so "0##" shows 5 as 005.
  const std::ptrdiff_t required = CountPlaces(SplitAt(tokens, '0').second);
  digits.insert(0, std::max<std::ptrdiff_t>(required - std::ssize(digits), 0), '0');

  std::ptrdiff_t unwritten = std::ssize(digits);
  const auto write_all_but = [&](std::ptrdiff_t count) {
    while (unwritten > count) {
      text += digits.end()[-unwritten];
      if (--unwritten > 0 && unwritten % 3 == 0) text += group_mark;
    }
  };
  std::ptrdiff_t places = CountPlaces(tokens);
  for (const PatternToken& token : tokens) {
    if (IsPlace(token)) {
      // With 1234567 in "#,##0", the first of four places writes all but three digits, "1,234,",
      // and the others write one each. With more places than digits, the leading ones write
      // nothing.
      write_all_but(--places);
    } else {
      text += token.text;
    }
  }
  // Writes the digits when there is no place at all, as for 12.5 in ".00".
  write_all_but(0);
}

// Fills the places from the left.
void WriteFraction(std::string digits, Tokens tokens, std::string& text) {
  std::size_t places = 0;
  for (const PatternToken& token : tokens) {
    places += IsPlace(token);
    // Zeros are needed up to the last 0, even across a #: .5 in ".#0" becomes .50.
    if (token.symbol() == '0' && digits.size() < places) digits.resize(places, '0');
  }
  std::size_t written = 0;
  for (const PatternToken& token : tokens) {
    if (!IsPlace(token)) {
      text += token.text;
    } else if (written < digits.size()) {
      text += digits[written++];
    }
  }
}

void WriteExponent(std::ptrdiff_t exponent, Tokens tokens, std::string& text) {
  const std::string_view mark = tokens.front().text;
  text += mark.front();
  if (exponent < 0 || mark.back() == '+') text += exponent < 0 ? '-' : '+';
  WriteWhole(std::to_string(std::abs(exponent)), tokens.subspan(1), "", text);
}

// Rounds `number` and scales it to fill the places before the point. Returns the exponent.
std::ptrdiff_t Normalize(Decimal& number, std::ptrdiff_t whole_places, std::ptrdiff_t decimals) {
  if (number.IsZero()) return 0;
  if (whole_places + decimals == 0) whole_places = 1;
  // Round before reading the exponent, because a carry can add a digit: 9.996 in "0.00E+00"
  // becomes 10.0, so the exponent is 1 and the text 1.00E+01.
  number.Round(whole_places + decimals - number.order());
  const std::ptrdiff_t exponent = number.order() - whole_places;
  number.MultiplyByPowerOfTen(-exponent);
  return exponent;
}

}  // namespace

bool HasDigitSymbol(const PatternSection& section) { return CountPlaces(section) > 0; }

PatternedNumber FormatMagnitude(double value, const PatternSection& section,
                                const UserLocale& locale) {
  const auto [mantissa, exponent_part] = SplitAtExponent(section);
  const auto [before_point, from_point] = SplitAt(mantissa, '.');
  const WholePart whole(before_point);
  const std::ptrdiff_t decimals = CountPlaces(from_point);

  Decimal number(value);
  // Scaling must precede rounding: 0.12345 in "0.0%" is 12.3%, but would be 10.0% if rounded
  // first. Each % counts, wherever it stands in the section.
  number.MultiplyByPowerOfTen(2 * Count(section, '%') - 3 * whole.thousands);
  const std::ptrdiff_t exponent =
      exponent_part.empty() ? 0 : Normalize(number, CountPlaces(whole.tokens), decimals);
  number.Round(decimals);

  std::string text;
  WriteWhole(number.WholeDigits(), whole.tokens, whole.grouped ? GroupMark(locale) : "", text);
  if (!from_point.empty()) {
    text += DecimalMark(locale);
    WriteFraction(number.FractionDigits(), from_point.subspan(1), text);
  }
  if (!exponent_part.empty()) WriteExponent(exponent, exponent_part, text);
  return {std::move(text), number.IsZero()};
}

}  // namespace morvane::internal
