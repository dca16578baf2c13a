#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "automation/conversion.h"
#include "automation/dispatch.h"
#include "automation/enumerator.h"
#include "automation/identities.h"
#include "automation/objects.h"

namespace morvane::internal {

// The COM object that stands for one library object. A class derives from it and forwards each
// member of its interface with Call or Get.
template <typename NativeClass, typename Class, typename Interface, typename... Others>
class Binding : public Dispatch<Class, Interface, Others...> {
 public:
  using Native = NativeClass;
  using Dual = Interface;

  explicit Binding(std::shared_ptr<Native> native) : native_(std::move(native)) {
    Identities<Native>::Get().Add(native_, static_cast<Interface*>(this));
  }
  ~Binding() override { Identities<Native>::Get().Remove(native_); }

 protected:
  Native& native() { return *native_; }

  // Calls a member of the library object with the converted arguments.
  template <typename Member, typename... Arguments>
  HRESULT Call(Member member, const Arguments&... arguments) {
    return this->Run([&] { Forward(member, arguments...); });
  }

  // The same for a member with a result, which goes to `out`.
  template <typename Result, typename Member, typename... Arguments>
  HRESULT Get(Result* out, Member member, const Arguments&... arguments) {
    return this->Run([&] {
      ClearResult(out);
      StoreResult(ToHost(Forward(member, arguments...)), *out);
    });
  }

  // Enumerates the items that a collection has now, whatever becomes of it in the loop.
  HRESULT Enumerate(IUnknown** out) {
    return this->Run([&] {
      ClearResult(out);
      std::vector<ComPtr<IDispatch>> items;
      for (const auto& item : native()) items.emplace_back(ToHost(item).Get());
      *out = ItemEnumerator::Make(std::move(items)).Detach();
    });
  }

 private:
  template <typename Member, typename... Arguments>
  auto Forward(Member member, const Arguments&... arguments) {
    if constexpr (std::is_member_pointer_v<Member>) {
      return std::invoke(member, native(), FromHost(arguments)...);
    } else {
      return member(FromHost(arguments)...);
    }
  }

  template <typename Value, typename Result>
  static void StoreResult(Value value, Result& out) {
    if constexpr (requires { value.Detach(); }) {
      out = value.Detach();
    } else {
      out = static_cast<Result>(value);
    }
  }

  const std::shared_ptr<Native> native_;
};

// ToHost of objects.h for the class `Derived` of a Binding.
template <typename Derived>
ComPtr<typename Derived::Dual> FindOrMake(std::shared_ptr<typename Derived::Native> native) {
  IDispatch* const known = Identities<typename Derived::Native>::Get().ObjectOf(native);
  if (known != nullptr) return static_cast<typename Derived::Dual*>(known);
  return new Derived(std::move(native));
}

// The argument of FitCollection. No collection at all counts as one without series.
inline std::shared_ptr<DataCollection> CollectionOf(const _DataCollection* object) {
  if (object == nullptr) return std::make_shared<DataCollection>();
  return Identities<DataCollection>::Get().NativeOf(object);
}

}  // namespace morvane::internal
