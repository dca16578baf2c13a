#include "numerics/exact_sum.h"

#include <algorithm>
#include <cmath>

namespace morvane::internal {
namespace {

constexpr int kLowestExponent = -1074;  // of the lowest bit of limb 0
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
    const std::span<const double> block = values.first(std::min(kBlock, values.size()));
    if (kAdditionsBeforeCarry - additions_since_carry_ < kBlock) CarryAll();
    if (!AddOfFewSizes(block)) AddEach(block);
    values = values.subspan(block.size());
  }
}

bool ExactSum::AddOfFewSizes(std::span<const double> block) {
  // The range of the exponents, also without those of 0 and the subnormals, whose significands
  // start at one place and have a sum of their own.
  std::uint32_t lowest = 0x7FF;
  std::uint32_t lowest_normal = 0x7FF;
  std::uint32_t highest = 0;
  for (const double value : block) {
    const std::uint32_t biased_exponent = BiasedExponentOf(std::bit_cast<std::uint64_t>(value));
    lowest = std::min(lowest, biased_exponent);
    highest = std::max(highest, biased_exponent);
    lowest_normal = std::min(lowest_normal, biased_exponent == 0 ? 0x7FF : biased_exponent);
  }
  constexpr std::uint32_t kSizes = 64;
  if (highest == 0x7FF || (highest != 0 && highest - lowest_normal >= kSizes)) return false;
  lowest_normal = std::min(lowest_normal, highest);  // where all are 0 or subnormal

  // A sum for each sign and exponent, that of the subnormals first, in two sets taken by turns so
  // that values of one size do not each wait for the last to be stored.
  using Sums = std::array<std::array<std::uint64_t, kSizes + 1>, 2>;
  std::array<Sums, 2> sums{};
  const auto add = [&](double value, Sums& into) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const std::uint32_t biased_exponent = BiasedExponentOf(bits);
    const std::uint32_t is_normal = biased_exponent != 0;
    const std::uint32_t slot = (biased_exponent - lowest_normal + 1) & (0 - is_normal);
    into[bits >> 63][slot] += SignificandOf(bits);
  };
  std::size_t i = 0;
  for (; i + 2 <= block.size(); i += 2) {
    add(block[i], sums[0]);
    add(block[i + 1], sums[1]);
  }
  if (i < block.size()) add(block[i], sums[0]);

  for (const Sums& set : sums) {
    for (std::size_t sign = 0; sign < 2; ++sign) {
      for (std::uint32_t slot = 0; slot <= kSizes; ++slot) {
        if (set[sign][slot] == 0) continue;
        const std::uint32_t position = slot == 0 ? 0 : PositionOf(lowest_normal + slot - 1);
        AddSignificand(set[sign][slot], position, -static_cast<std::int64_t>(sign), banks_[0]);
        ++additions_since_carry_;
      }
    }
  }
  lowest_exponent_ = std::min(lowest_exponent_, lowest);
  highest_exponent_ = std::max(highest_exponent_, highest);
  return true;
}

void ExactSum::AddEach(std::span<const double> block) {
  // A value that is not finite lands in the limbs like a large one, and spoils only the sum.
  std::uint64_t non_finite = 0;
  std::uint32_t lowest = lowest_exponent_;
  std::uint32_t highest = highest_exponent_;
  const auto add = [&](double value, Limbs& limbs) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const std::uint32_t biased_exponent = BiasedExponentOf(bits);
    non_finite |= static_cast<std::uint64_t>(biased_exponent == 0x7FF);
    lowest = std::min(lowest, biased_exponent);
    highest = std::max(highest, biased_exponent);
    AddSignificand(SignificandOf(bits), PositionOf(biased_exponent),
                   -static_cast<std::int64_t>(bits >> 63), limbs);
  };
  std::size_t i = 0;
  for (; i + kBanks <= block.size(); i += kBanks) {
    for (std::size_t bank = 0; bank < kBanks; ++bank) add(block[i + bank], banks_[bank]);
  }
  for (; i < block.size(); ++i) add(block[i], banks_[0]);
  non_finite_ = non_finite_ || non_finite != 0;
  lowest_exponent_ = lowest;
  highest_exponent_ = highest;
  additions_since_carry_ += block.size();
}

void ExactSum::Carry(std::span<std::int64_t> limbs) {
  for (std::size_t i = 0; i + 1 < limbs.size(); ++i) {
    const std::int64_t carry = limbs[i] >> kLimbBits;  // rounds toward minus infinity
    limbs[i] -= carry * (std::int64_t{1} << kLimbBits);
    limbs[i + 1] += carry;
  }
}

void ExactSum::CarryAll() {
  // Within the limbs in use, so that the sign of a negative bank stays in the last of them.
  for (Limbs& limbs : banks_) Carry({&limbs[FirstLimb()], LastLimb() + 1 - FirstLimb()});
  additions_since_carry_ = 0;
}

PreciseMean ExactSum::Quotient(std::uint64_t count, int scale) const {
  if (lowest_exponent_ > highest_exponent_) return {};  // nothing added
  const std::size_t first = FirstLimb();
  const std::size_t last = LastLimb();
  // Fewer than 2^29 additions since the last carry leave the banks' limbs below 2^62 altogether.
  Limbs magnitude{};
  for (const Limbs& limbs : banks_) {
    for (std::size_t i = first; i <= last; ++i) magnitude[i] += limbs[i];
  }
  std::size_t lowest = first;
  while (lowest <= last && magnitude[lowest] == 0) ++lowest;
  if (lowest > last) return {};
  std::size_t highest = last;
  while (magnitude[highest] == 0) --highest;
  // Limbs below 2^62 in size carry at most two limbs up.
  const std::span<std::int64_t> used(&magnitude[lowest], highest + 3 - lowest);
  Carry(used);
  const bool negative = used.back() < 0;
  if (negative) {
    for (std::int64_t& limb : used) limb = -limb;
    Carry(used);
  }

  // Long division by `count`, from the highest limb down and on into the fraction, until five
  // digits from the first that is not 0: at least 129 bits from the leading one.
  constexpr std::size_t kDigits = 5;
  std::array<std::uint64_t, kDigits + 1> digits{};  // and a 0 after them
  std::size_t found = 0;
  int leading_limb = 0;
  std::uint64_t remainder = 0;
  int limb = static_cast<int>(highest) + 2;
  for (; found < kDigits; --limb) {
    const std::uint64_t dividend =
        remainder << kLimbBits |
        (limb >= 0 ? static_cast<std::uint64_t>(magnitude[static_cast<std::size_t>(limb)]) : 0);
    const std::uint64_t digit = dividend / count;
    remainder = dividend % count;
    if (found == 0 && digit == 0) {
      if (limb < 0 && remainder == 0) return {};  // the limbs cancelled
      continue;
    }
    if (found == 0) leading_limb = limb;
    digits[found++] = digit;
  }

  // The digits shifted so that the leading one is the highest of 160 bits.
  const int leading_zeros = std::countl_zero(static_cast<std::uint32_t>(digits[0]));
  std::array<std::uint64_t, kDigits> shifted{};
  for (std::size_t i = 0; i < kDigits; ++i) {
    shifted[i] =
        (digits[i] << leading_zeros | digits[i + 1] >> (kLimbBits - leading_zeros)) & 0xFFFFFFFF;
  }
  // The limbs not yet divided count with the remainder, as the digits that would follow.
  bool beyond = remainder != 0 || shifted[4] != 0;
  for (; limb >= static_cast<int>(lowest); --limb) {
    beyond = beyond || magnitude[static_cast<std::size_t>(limb)] != 0;
  }
  const QuotientBits bits{.top = shifted[0] << kLimbBits | shifted[1],
                          .next = shifted[2] << kLimbBits | shifted[3],
                          .sticky = beyond,
                          .exponent = kLimbBits * leading_limb + kLimbBits - 1 - leading_zeros +
                                      kLowestExponent + scale};
  PreciseMean mean = Round(bits);
  if (negative) mean = {.high = -mean.high, .low = -mean.low};
  return mean;
}

}  // namespace morvane::internal
