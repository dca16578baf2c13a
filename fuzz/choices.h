#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <vector>

namespace morvane::fuzz {

// Makes decisions from the bytes of an input, front to back. Past the end every byte is 0, which
// stands for the ordinary choice.
class Choices {
 public:
  explicit Choices(std::string_view bytes) : bytes_(bytes) {}

  // From 0 to count - 1, for a count up to 65536.
  std::int32_t Below(std::size_t count);
  bool Flag() { return Below(2) == 1; }

  template <typename Options>
  const auto& OneOf(const Options& options) {
    return options[Below(std::size(options))];
  }

  // One of the values 0 to `last`, or the invalid one after it.
  template <typename Enum>
  Enum Enumerator(Enum last) {
    return static_cast<Enum>(Below(last + 2));
  }

  // Any double. Small numbers, the limits and neighbours of the latest are the likeliest.
  double Number();

  // A line, even or rippled, with some elements replaced. So a few bytes give data
  // that can be fitted.
  std::vector<double> Column(std::size_t rows);

  // Takes the bytes up to the next line feed.
  std::string_view Line();
  std::string_view Rest() const { return bytes_; }

 private:
  std::uint8_t Byte();

  std::string_view bytes_;
  double latest_ = 1;
  int num_columns_ = 0;
};

}  // namespace morvane::fuzz
