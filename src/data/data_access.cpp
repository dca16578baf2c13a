/*
 * Creates series for the library and adds them to a collection, where names must differ by more
 * than case.
 */
#include "data/data_access.h"

#include <utility>

#include "platform/text.h"

namespace morvane::internal {

std::shared_ptr<DataSeries> DataAccess::NewSeries(std::string name,
                                                  std::vector<double> observations) {
  // std::make_shared needs a public constructor.
  struct Creatable : DataSeries {
    Creatable(std::string name, std::vector<double> observations)
        : DataSeries(std::move(name), std::move(observations)) {}
  };
  // The shared pointer remembers that it made a Creatable, so it destroys the object correctly
  // through the base type.
  return std::make_shared<Creatable>(std::move(name), std::move(observations));
}

void DataAccess::Append(DataCollection& collection, std::shared_ptr<DataSeries> series) {
  // The whole collection is searched before the append, so a clash such as "Total" with "TOTAL"
  // leaves it unchanged.
  for (const auto& other : collection) {
    if (EqualsIgnoringCase(other->name_, series->name_)) throw Error(mrvErrorDuplicateName);
  }
  collection.items_.push_back(std::move(series));
}

}  // namespace morvane::internal
