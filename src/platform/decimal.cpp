/*
 * Takes the digits from the text that to_chars writes and keeps them without trailing zeros, so
 * that no digits at all means zero. Scaling and rounding then work on characters and an exponent,
 * not on doubles.
 */
#include "platform/decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

#include "platform/number_text.h"

namespace morvane::internal {

Decimal::Decimal(double value) {
  char text[32];  // d.ddde+dd
  char* const end = std::to_chars(text, std::end(text), std::abs(value),
                                  std::chars_format::scientific, kGeneralDigits - 1)
                        .ptr;
  char* const mark = std::find(text, end, 'e');
  std::remove_copy(text, mark, std::back_inserter(digits_), '.');
  DropTrailing('0');
  std::from_chars(mark + 2, end, order_);
  // 1234 is 1.234e+03 and gets order 4; 0.05 is 5e-02 and gets order -1.
  order_ = mark[1] == '-' ? 1 - order_ : 1 + order_;
}

void Decimal::Round(std::ptrdiff_t places) {
  const std::ptrdiff_t kept = order_ + places;
  if (kept >= std::ssize(digits_)) return;
  const bool upward = kept >= 0 && digits_[kept] >= '5';
  digits_.resize(std::max<std::ptrdiff_t>(kept, 0));
  // Dropping the nines is the carry. 9.96 to one place keeps 99, which leaves no digits; a 0 with
  // order 2 takes their place and is raised to 1, so 10.
  DropTrailing(upward ? '9' : '0');
  if (!upward) return;
  if (digits_.empty()) {
    digits_.push_back('0');
    ++order_;
  }
  ++digits_.back();
}

std::string Decimal::WholeDigits() const {
  if (IsZero() || order_ <= 0) return "";
  std::string whole = digits_;
  // Cuts or pads: the digits 12 with order 4 give 1200.
  whole.resize(order_, '0');
  return whole;
}

std::string Decimal::FractionDigits() const {
  if (IsZero() || order_ >= std::ssize(digits_)) return "";
  return order_ >= 0 ? digits_.substr(order_) : std::string(-order_, '0') + digits_;
}

}  // namespace morvane::internal
