#include "numerics/sorting.h"

#include <cmath>
#include <cstddef>
#include <functional>
#include <utility>

namespace morvane::internal {
namespace {

// Segments up to this length are sorted by insertion.
constexpr std::size_t kShortSegment = 7;

// The middle of first..last. Between two elements it is the one at the odd index. The order of
// equal values depends on this choice.
std::size_t Middle(std::size_t first, std::size_t last) {
  const std::size_t middle = first + (last - first) / 2;
  return (last - first) % 2 == 0 ? middle : middle | 1;
}

// `exchange_companions` is told of every exchange of two values.
template <typename Precedes, typename ExchangeCompanions>
class Quicksort {
 public:
  Quicksort(std::span<double> values, Precedes precedes, ExchangeCompanions exchange_companions)
      : values_(values), precedes_(precedes), exchange_companions_(exchange_companions) {}

  void Run() { SortSegment(0, MoveNansToEnd()); }

 private:
  void Exchange(std::size_t a, std::size_t b) {
    std::swap(values_[a], values_[b]);
    exchange_companions_(a, b);
  }

  void PutInOrder(std::size_t a, std::size_t b) {
    if (precedes_(values_[b], values_[a])) Exchange(a, b);
  }

  // A NaN has no place in the order, and would spoil that of the numbers. Returns their count.
  std::size_t MoveNansToEnd() {
    std::size_t count = 0;
    for (std::size_t i = 0; i < values_.size(); ++i) {
      if (!std::isnan(values_[i])) Exchange(count++, i);
    }
    return count;
  }

  void SortByInsertion(std::size_t begin, std::size_t end) {
    for (std::size_t next = begin + 1; next < end; ++next) {
      for (std::size_t i = next; i > begin && precedes_(values_[i], values_[i - 1]); --i) {
        Exchange(i, i - 1);
      }
    }
  }

  // Returns the end of the left part and the beginning of the right one. What lies between them is
  // in its place.
  std::pair<std::size_t, std::size_t> Partition(std::size_t first, std::size_t last) {
    // The median of three becomes the pivot, and the other two stop the scans.
    const std::size_t pivot_index = first + 1;
    Exchange(Middle(first, last), pivot_index);
    PutInOrder(first, last);
    PutInOrder(pivot_index, last);
    PutInOrder(first, pivot_index);

    const double pivot = values_[pivot_index];
    std::size_t rising = pivot_index;
    std::size_t falling = last;
    while (true) {
      do ++rising;
      while (precedes_(values_[rising], pivot));
      do --falling;
      while (precedes_(pivot, values_[falling]));
      if (falling < rising) break;
      Exchange(rising, falling);
    }
    Exchange(pivot_index, falling);
    return {falling, rising};
  }

  // Recurses into the smaller part only, so the depth stays below log2 of the length.
  void SortSegment(std::size_t begin, std::size_t end) {
    while (end - begin > kShortSegment) {
      const auto [left_end, right_begin] = Partition(begin, end - 1);
      if (left_end - begin <= end - right_begin) {
        SortSegment(begin, left_end);
        begin = right_begin;
      } else {
        SortSegment(right_begin, end);
        end = left_end;
      }
    }
    SortByInsertion(begin, end);
  }

  std::span<double> values_;
  Precedes precedes_;
  ExchangeCompanions exchange_companions_;
};

template <typename ExchangeCompanions>
void Sort(std::span<double> values, SortOrder order, ExchangeCompanions exchange_companions) {
  if (order == SortOrder::kAscending) {
    Quicksort(values, std::less<>(), exchange_companions).Run();
  } else {
    Quicksort(values, std::greater<>(), exchange_companions).Run();
  }
}

}  // namespace

void SortValues(std::span<double> values, SortOrder order) {
  Sort(values, order, [](std::size_t, std::size_t) {});
}

void SortPairs(std::span<double> values, std::span<std::int32_t> companions, SortOrder order) {
  Sort(values, order,
       [companions](std::size_t a, std::size_t b) { std::swap(companions[a], companions[b]); });
}

}  // namespace morvane::internal
