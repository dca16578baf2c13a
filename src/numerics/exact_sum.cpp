#include "numerics/exact_sum.h"

#include <algorithm>
#include <cmath>

namespace morvane::internal {
namespace {

constexpr int kLowestExponent = -1074;  // of the lowest bit of limb 0
constexpr int kSmallestNormalExponent = -1022;
constexpr int kSignificandBits = 53;

// The bits of a positive quotient from its leading one on: `top` holds the first 64, `next` the 64
// after them, and `sticky` tells whether any bit beyond is set. The leading one weighs 2^exponent.
struct QuotientBits {
  std::uint64_t top = 0;
  std::uint64_t next = 0;
  bool sticky = false;
  int exponent = 0;
};

// Rounds the quotient once, to nearest with ties to even, on the grid of doubles, and takes the
// rest to a double.
PreciseMean Round(const QuotientBits& bits) {
  // How many bits the double keeps: fewer in the subnormal range.
  const int kept = std::min(kSignificandBits, bits.exponent - kLowestExponent + 1);
  if (kept < 0) return {};
  if (kept == 0) {
    // The value is from half the smallest subnormal up to it; only a tie rounds to 0.
    const bool above_half = (bits.top << 1) != 0 || bits.next != 0 || bits.sticky;
    return {.high = above_half ? std::ldexp(1.0, kLowestExponent) : 0.0, .low = 0};
  }
  const std::uint64_t significand = bits.top >> (64 - kept);
  const std::uint64_t rest = bits.top << kept | bits.next >> (64 - kept);
  const bool beyond_rest = (bits.next << kept) != 0 || bits.sticky;
  const bool half = rest >> 63 != 0;
  const bool above_half = (rest << 1) != 0 || beyond_rest;
  const bool up = half && (above_half || (significand & 1) != 0);
  const int unit = bits.exponent - kept + 1;
  const double high = std::ldexp(static_cast<double>(significand + up), unit);
  // A rounding up leaves the rest below 0: 2^64 - rest of the next 64 bits' unit.
  const double low = up ? -std::ldexp(static_cast<double>(0 - rest), unit - 64)
                        : std::ldexp(static_cast<double>(rest), unit - 64);
  return {.high = high, .low = low};
}

}  // namespace

void ExactSum::Add(std::span<const double> values) {
  while (!values.empty()) {
    const std::size_t room = kAdditionsBeforeCarry - additions_since_carry_;
    const std::span<const double> part = values.first(std::min(room, values.size()));
    for (std::size_t i = 0; i < part.size(); ++i) {
      const auto bits = std::bit_cast<std::uint64_t>(part[i]);
      if ((bits >> 52 & 0x7FF) == 0x7FF) [[unlikely]] {
        non_finite_ = true;
        continue;
      }
      AddFinite(bits, banks_[(additions_since_carry_ + i) % kBanks]);
    }
    additions_since_carry_ += part.size();
    values = values.subspan(part.size());
    if (additions_since_carry_ == kAdditionsBeforeCarry) CarryAll();
  }
}

void ExactSum::Carry(Limbs& limbs) {
  for (std::size_t i = 0; i + 1 < kLimbs; ++i) {
    const std::int64_t carry = limbs[i] >> kLimbBits;  // rounds toward minus infinity
    limbs[i] -= carry * (std::int64_t{1} << kLimbBits);
    limbs[i + 1] += carry;
  }
}

void ExactSum::CarryAll() {
  for (Limbs& limbs : banks_) Carry(limbs);
  additions_since_carry_ = 0;
}

PreciseMean ExactSum::Quotient(std::uint64_t count, int scale) const {
  // Carried, the banks' limbs are below 2^32, so that their sum cannot overflow.
  Limbs magnitude{};
  for (Limbs limbs : banks_) {
    Carry(limbs);
    for (std::size_t i = 0; i < kLimbs; ++i) magnitude[i] += limbs[i];
  }
  Carry(magnitude);
  const bool negative = magnitude.back() < 0;
  if (negative) {
    for (std::int64_t& limb : magnitude) limb = -limb;
    Carry(magnitude);
  }

  // Long division by `count`, from the highest limb down and on into the fraction, until five
  // digits from the first that is not 0: at least 129 bits from the leading one.
  constexpr int kDigits = 5;
  std::array<std::uint64_t, kDigits> digits{};
  int found = 0;
  int leading_limb = 0;
  std::uint64_t remainder = 0;
  for (int limb = static_cast<int>(kLimbs) - 1; found < kDigits; --limb) {
    const std::uint64_t dividend =
        remainder << kLimbBits |
        (limb >= 0 ? static_cast<std::uint64_t>(magnitude[static_cast<std::size_t>(limb)]) : 0);
    const std::uint64_t digit = dividend / count;
    remainder = dividend % count;
    if (found == 0 && digit == 0) {
      // All of the sum is behind: a sum of 0.
      if (limb < 0 && remainder == 0) return {};
      continue;
    }
    if (found == 0) leading_limb = limb;
    digits[static_cast<std::size_t>(found++)] = digit;
  }

  const int leading_zeros = std::countl_zero(static_cast<std::uint32_t>(digits[0]));
  // The 64 bits from bit `first` on, counting the leading one as bit 0.
  const auto bits_from = [&](int first) {
    std::uint64_t result = 0;
    for (int bit = first + leading_zeros; bit < first + leading_zeros + 64; ++bit) {
      const auto digit = static_cast<std::size_t>(bit / kLimbBits);
      const std::uint64_t value =
          digit < kDigits ? digits[digit] >> (kLimbBits - 1 - bit % kLimbBits) & 1 : 0;
      result = result << 1 | value;
    }
    return result;
  };
  QuotientBits bits{.top = bits_from(0),
                    .next = bits_from(64),
                    .sticky = remainder != 0 || bits_from(128) != 0,
                    .exponent = kLimbBits * leading_limb + kLimbBits - 1 - leading_zeros +
                                kLowestExponent + scale};
  PreciseMean mean = Round(bits);
  if (negative) mean = {.high = -mean.high, .low = -mean.low};
  return mean;
}

}  // namespace morvane::internal
