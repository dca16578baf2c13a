#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

// The exact sum of doubles, for means that keep every digit however far the values lie from 0.
namespace morvane::internal {

// A mean carried to about twice the precision of a double: `high` is the exact mean rounded once
// to nearest, and `low` the rest, rounded.
struct PreciseMean {
  double high = 0;
  double low = 0;
};

// A fixed-point number wide enough for any sum of up to 2^32 finite doubles, so that adding is
// exact. Its digits are limbs of 32 bits, the lowest weighing 2^-1074, held in 64 bits that absorb
// the carries of many additions before they are passed on. Values come in blocks. Where the values
// of a block are of few sizes, their significands are first summed in whole numbers, one for each
// sign and exponent; otherwise each goes to the limbs, by turns to one of a few banks that are
// added up at the end, so that values of one size do not each wait for the last to be stored.
class ExactSum {
 public:
  ExactSum() = default;
  explicit ExactSum(std::span<const double> values) { Add(values); }

  void Add(std::span<const double> values);

  // Whether every value added was finite. When one was not, the sum means nothing.
  bool AllFinite() const { return !non_finite_; }

  // The sum times 2^scale over `count`, which must be from 1 to 2^32 - 1 and leave the result
  // finite. `high` is rounded once, to nearest with ties to even, also into the subnormal range.
  PreciseMean Quotient(std::uint64_t count, int scale = 0) const;

 private:
  // Bit 0 of limb 0 weighs 2^-1074. The largest double fills bits 2045 to 2097, and 2^32 of them
  // reach bit 2129, in limb 66, above which two limbs take the carries of a limb not yet carried.
  static constexpr std::size_t kLimbs = 69;
  static constexpr int kLimbBits = 32;
  static constexpr std::size_t kBanks = 4;
  // Each addition brings less than 2^33 to a limb, so this many keep them below 2^63, however
  // they fall among the banks.
  static constexpr std::size_t kAdditionsBeforeCarry = std::size_t{1} << 29;
  // So many significands, of at most 2^53 - 1, sum to less than 2^64.
  static constexpr std::size_t kBlock = 2048;
  using Limbs = std::array<std::int64_t, kLimbs>;

  static constexpr std::uint32_t BiasedExponentOf(std::uint64_t bits) {
    return static_cast<std::uint32_t>(bits >> 52 & 0x7FF);
  }
  // With the leading one that the bits leave out, but for 0 and the subnormals.
  static constexpr std::uint64_t SignificandOf(std::uint64_t bits) {
    const std::uint64_t is_normal = BiasedExponentOf(bits) != 0;
    return (bits & ((std::uint64_t{1} << 52) - 1)) | is_normal << 52;
  }
  // The bit of the limbs at which the significand of a double with this biased exponent starts:
  // a subnormal's lowest bit weighs as much as that of the smallest normal.
  static constexpr std::uint32_t PositionOf(std::uint32_t biased_exponent) {
    return biased_exponent - static_cast<std::uint32_t>(biased_exponent != 0);
  }
  static constexpr std::size_t LimbOf(std::uint32_t biased_exponent) {
    return PositionOf(biased_exponent) / kLimbBits;
  }

  // Adds a significand of up to 64 bits that starts at `position`, negated where `negate` is -1.
  static void AddSignificand(std::uint64_t significand, std::uint32_t position, std::int64_t negate,
                             Limbs& limbs) {
    const std::uint32_t shift = position % kLimbBits;
    const std::uint64_t low = (significand & 0xFFFFFFFF) << shift;
    const std::uint64_t high = (significand >> 32) << shift;
    // Subtracting instead of adding, without a branch: x ^ -1 + 1 is -x.
    const auto apply = [&](std::uint64_t piece) {
      return (static_cast<std::int64_t>(piece) ^ negate) - negate;
    };
    std::int64_t* limb = &limbs[position / kLimbBits];
    limb[0] += apply(low & 0xFFFFFFFF);
    limb[1] += apply((low >> 32) + (high & 0xFFFFFFFF));
    limb[2] += apply(high >> 32);
  }

  // Each adds at most kBlock values, or pieces of them, to the limbs. AddOfFewSizes returns false,
  // having added nothing, where the values are of too many sizes.
  bool AddOfFewSizes(std::span<const double> block);
  void AddEach(std::span<const double> block);

  // Leaves every limb but the top one in [0, 2^32), the top one holding the sign.
  static void Carry(std::span<std::int64_t> limbs);
  void CarryAll();
  // The limbs that additions reached, and above them those that 2^32 of them can carry into.
  std::size_t FirstLimb() const { return LimbOf(lowest_exponent_); }
  std::size_t LastLimb() const { return std::min(LimbOf(highest_exponent_) + 3, kLimbs - 3); }

  std::array<Limbs, kBanks> banks_{};
  std::size_t additions_since_carry_ = 0;
  bool non_finite_ = false;
  // The range of the biased exponents added.
  std::uint32_t lowest_exponent_ = 0x7FF;
  std::uint32_t highest_exponent_ = 0;
};

// The exact mean of from 1 to 2^32 - 1 finite values, rounded as ExactSum::Quotient rounds it.
// Faults that arise on the way stay inside.
double ExactMean(std::span<const double> values);

}  // namespace morvane::internal
