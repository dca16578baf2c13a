#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "morvane/error.h"
#include "morvane/variant.h"
#include "platform/text.h"

// How an index selects a member of DataCollection or RegressionParameters.
namespace morvane::internal {

// A series without a name can be selected by the empty text; a parameter cannot.
enum class EmptyName { kIsNoKey, kIsKey };

// The zero-based position that the one-based number `index` selects among `count` items. A fraction
// is rounded, a half to even. Throws SubscriptRangeError, or as Variant::ToDouble does.
std::size_t PositionOf(const Variant& index, std::size_t count);

// The zero-based position of the item that `index` selects: text is a name in any letter case, and
// anything else a position. Throws InvalidArgumentError for an unknown name, or as PositionOf does.
template <typename T>
std::size_t FindItem(const std::vector<std::shared_ptr<T>>& items, const Variant& index,
                     EmptyName empty_name = EmptyName::kIsNoKey) {
  const std::string* name = index.GetIf<std::string>();
  if (name == nullptr) return PositionOf(index, items.size());
  if (!name->empty() || empty_name == EmptyName::kIsKey) {
    for (std::size_t position = 0; position < items.size(); ++position) {
      if (EqualsIgnoringCase(items[position]->Name(), *name)) return position;
    }
  }
  throw Error(InvalidArgumentError);
}

}  // namespace morvane::internal
