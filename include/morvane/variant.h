#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "morvane/array.h"

namespace morvane {

// A value of any automation type. The members whose names end in Alt take and return arrays as
// Variants, and a collection takes one as the position or the name of an item.
class Variant {
 public:
  struct Empty {};
  struct Null {};
  struct ErrorValue {
    std::int32_t number = 0;
  };
  // Days since 30 December 1899, with the time of day as the fraction.
  struct Date {
    double serial = 0;
  };

  Variant() = default;
  Variant(Empty) {}
  Variant(Null null) : value_(null) {}
  Variant(ErrorValue error) : value_(error) {}
  Variant(Date date) : value_(date) {}
  template <std::same_as<bool> Boolean>
  Variant(Boolean flag) : value_(flag) {}
  template <std::integral Integer>
  requires(!std::same_as<Integer, bool>) Variant(Integer number)
      : value_(static_cast<std::int64_t>(number)) {}
  Variant(double number) : value_(number) {}
  Variant(std::string text) : value_(std::move(text)) {}
  Variant(std::string_view text) : value_(std::string(text)) {}
  Variant(const char* text) : value_(std::string(text != nullptr ? text : "")) {}
  Variant(Array<Variant> array) : value_(std::move(array)) {}
  template <typename T>
  Variant(const Array<T>& array) : Variant(array.bounds(), array) {}
  template <typename T>
  Variant(const std::vector<T>& elements)
      : Variant(std::vector{Bounds::FromCount(elements.size())}, elements) {}

  // The value if it is a T, else null. T is one of Empty, Null, ErrorValue, bool, std::int64_t,
  // double, Date, std::string and Array<Variant>.
  template <typename T>
  const T* GetIf() const {
    return std::get_if<T>(&value_);
  }

  bool IsEmpty() const { return GetIf<Empty>() != nullptr; }
  bool IsNull() const { return GetIf<Null>() != nullptr; }
  bool IsArray() const { return GetIf<Array<Variant>>() != nullptr; }

  // The array. Throws mrvErrorExpectedVariantArray for any other value.
  const Array<Variant>& AsArray() const;
  Array<Variant>& AsArray();

  // The value as a number: Empty is 0, True is -1, a date is its serial number, and text must spell
  // a number in the user's locale. Throws InvalidNullError for Null and TypeMismatchError for other
  // text, an error value or an array.
  double ToDouble() const;

  // The value as text in the user's locale. Throws as ToDouble does for Null, an error value or an
  // array.
  std::string ToText() const;

 private:
  template <typename Elements>
  Variant(const std::vector<Bounds>& bounds, const Elements& elements)
      : value_(Array<Variant>(bounds)) {
    std::copy(elements.begin(), elements.end(), AsArray().begin());
  }

  std::variant<Empty, Null, ErrorValue, bool, std::int64_t, double, Date, std::string,
               Array<Variant>>
      value_;
};

}  // namespace morvane
