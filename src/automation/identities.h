#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "automation/com.h"
#include "morvane/error.h"

namespace morvane::internal {

// Which COM object stands for which library object of the class `Native`. It holds no COM
// references: each object enters itself for as long as it lives.
template <typename Native>
class Identities {
 public:
  // Never destroyed, because a host may release its objects while the process ends.
  static Identities& Get() {
    static Identities& identities = *new Identities;
    return identities;
  }

  void Add(std::shared_ptr<Native> native, IDispatch* object) {
    const std::scoped_lock lock(mutex_);
    objects_.emplace(std::move(native), object);
  }

  void Remove(const std::shared_ptr<Native>& native) {
    const std::scoped_lock lock(mutex_);
    objects_.erase(native);
  }

  // Null when the host holds none.
  IDispatch* ObjectOf(const std::shared_ptr<Native>& native) {
    const std::scoped_lock lock(mutex_);
    const auto found = objects_.find(native);
    return found == objects_.end() ? nullptr : found->second;
  }

  // Throws mrvErrorTypeMismatch for a foreign object. It is not asked what it is, as it could lie.
  std::shared_ptr<Native> NativeOf(const IDispatch* object) {
    const std::scoped_lock lock(mutex_);
    for (const auto& [native, ours] : objects_) {
      if (ours == object) return native;
    }
    throw Error(mrvErrorTypeMismatch);
  }

 private:
  std::mutex mutex_;  // all apartments share the table
  std::map<std::shared_ptr<Native>, IDispatch*> objects_;
};

}  // namespace morvane::internal
