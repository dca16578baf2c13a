#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>

#include "platform/number_text.h"
#include "platform/text.h"

namespace morvane::internal {
namespace {

constexpr double kLargestExactInteger = 0x1p53;

// The plain, no-break and narrow no-break spaces look alike, so in a number each stands for all.
bool IsSpace(std::string_view character) {
  return character == " " || character == "\xC2\xA0" || character == "\xE2\x80\xAF";
}

// Checks the text of a number and copies it, without its sign, in the form that from_chars reads.
// The copy is never longer than the text.
class NumberScanner {
 public:
  NumberScanner(std::string_view text, char* buffer) : text_(text), begin_(buffer), end_(buffer) {}

  std::optional<double> Scan(const UserLocale& locale) {
    const bool negative = SkipSign();
    if (!CopyWholePart(locale)) return std::nullopt;
    if (SkipPrefix(text_, DecimalMark(locale))) {
      *end_++ = '.';
      CopyDigits();
    }
    const std::string_view mantissa(begin_, end_);
    if (!CopyExponent() || !text_.empty()) return std::nullopt;

    double magnitude = 0;
    const std::errc error = std::from_chars(begin_, end_, magnitude).ec;
    const bool underflow = error == std::errc::result_out_of_range && IsBelowOne(mantissa);
    if (error != std::errc() && !underflow) return std::nullopt;
    if (sizeof(void*) == 4 && magnitude > kLargestExactInteger) magnitude = ReadPadded(mantissa);
    return negative ? -magnitude : magnitude;
  }

 private:
  // Returns whether the sign is a minus.
  bool SkipSign() { return !SkipPrefix(text_, "+") && SkipPrefix(text_, "-"); }

  std::size_t CopyDigits() {
    const auto count = std::ranges::find_if_not(text_, IsDigit) - text_.begin();
    end_ = std::copy_n(text_.begin(), count, end_);
    text_.remove_prefix(count);
    return count;
  }

  // A group has three digits. In India all but the last have two.
  bool CopyWholePart(const UserLocale& locale) {
    const std::size_t first_group = CopyDigits();
    if (text_.empty() || text_.starts_with(DecimalMark(locale))) return true;
    std::string_view mark = GroupMark(locale);
    if (IsSpace(mark) && IsSpace(FirstCharacter(text_))) mark = FirstCharacter(text_);
    if (!SkipPrefix(text_, mark)) return true;
    if (first_group == 0 || first_group > 3 || *begin_ == '0') return false;
    std::size_t group = CopyDigits();
    while ((group == 2 || group == 3) && SkipPrefix(text_, mark)) group = CopyDigits();
    return group == 3;
  }

  bool CopyExponent() {
    if (!SkipPrefix(text_, "E") && !SkipPrefix(text_, "e")) return true;
    *end_++ = 'e';
    const bool negative = SkipSign();
    if (negative) *end_++ = '-';
    const char* const digits = end_;
    if (CopyDigits() == 0) return false;

    // An exponent too long to read outweighs the digits of any text.
    exponent_ = std::int64_t{1} << 62;
    std::from_chars(digits, end_, exponent_);
    if (negative) exponent_ = -exponent_;
    return true;
  }

  // For a short mantissa from_chars takes a short cut: one product with a power of ten, which the
  // 32-bit x86 library rounds twice. Trailing zeros send it the exact way.
  double ReadPadded(std::string_view mantissa) const {
    constexpr std::size_t kPadding = 20;
    std::string padded(mantissa);
    if (mantissa.find('.') == std::string_view::npos) padded += '.';
    padded.append(kPadding, '0').append(begin_ + mantissa.size(), end_);
    double magnitude = 0;
    std::from_chars(padded.data(), padded.data() + padded.size(), magnitude);
    return magnitude;
  }

  // Tells underflow from overflow, so it need not be exact near one.
  bool IsBelowOne(std::string_view mantissa) const {
    const auto point = std::ranges::find(mantissa, '.');
    const auto first_digit = std::ranges::find_if(mantissa, [](char c) { return c > '0'; });
    return exponent_ < first_digit - point;
  }

  std::string_view text_;
  char* begin_;
  char* end_;
  std::int64_t exponent_ = 0;
};

}  // namespace

std::optional<double> ParseNumber(std::string_view text, const UserLocale& locale) {
  text = TrimBlanks(text);
  char short_buffer[64];
  if (text.size() <= sizeof short_buffer) return NumberScanner(text, short_buffer).Scan(locale);
  std::string long_buffer(text);
  return NumberScanner(text, long_buffer.data()).Scan(locale);
}

}  // namespace morvane::internal
