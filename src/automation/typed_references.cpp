#include "automation/typed_references.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "automation/conversion.h"
#include "automation/owned_variant.h"
#include "automation/safe_array.h"

namespace morvane::internal {
namespace {

// A parameter whose value the dispatcher converts from the Variant that a variable holds.
constexpr VARTYPE kConvertedValue = VT_VOID;

// VT_BYREF with the type of the value for a parameter that the member reads through a typed
// reference, kConvertedValue for one that takes a value or an object, or VT_EMPTY.
VARTYPE ReferenceType(const ELEMDESC& parameter) {
  if (!(parameter.paramdesc.wParamFlags & PARAMFLAG_FIN)) return VT_EMPTY;
  if (parameter.tdesc.vt != VT_PTR) {
    return parameter.tdesc.vt == VT_VARIANT ? VARTYPE{VT_EMPTY} : kConvertedValue;
  }
  const TYPEDESC& value = *parameter.tdesc.lptdesc;
  switch (value.vt) {
    case VT_USERDEFINED:  // an object, passed by value
      return kConvertedValue;
    case VT_VARIANT:  // the dispatcher takes any
    case VT_PTR:      // an object by reference, which no member takes
      return VT_EMPTY;
    case VT_SAFEARRAY:
      return VT_BYREF | VT_ARRAY | value.lptdesc->vt;
    default:
      return VT_BYREF | value.vt;
  }
}

// Whether `argument`, a reference to a Variant, refers to a null reference of another type. The
// dispatcher reads through that reference to convert it, where it refuses it passed directly.
bool HoldsNullReference(const VARIANT& argument) {
  const VARIANT* const value = argument.pvarVal;
  return value != nullptr && value->vt & VT_BYREF && value->vt != (VT_BYREF | VT_VARIANT) &&
         value->byref == nullptr;
}

// Makes `argument`, a reference to a Variant, a reference of `type` to `copy`: the value that the
// Variant holds, copied, and converted if it is of another type. The member must not read the
// Variant itself. Converting the other arguments reads the default value of an object, which is the
// host's code, and that may free the value or give the Variant one of another type.
HRESULT MakeTypedReference(VARIANT& argument, VARTYPE type, VARIANT& copy, SAFEARRAY*& locked) {
  VARIANT* value = &argument;
  for (int hop = 0; value->vt == (VT_BYREF | VT_VARIANT); ++hop) {
    if (value->pvarVal == nullptr || hop == kMostHops) return DISP_E_TYPEMISMATCH;
    value = value->pvarVal;
  }
  const VARTYPE value_type = type & ~VT_BYREF;
  // The member takes a null reference of its parameter's type as it takes one passed directly.
  if (value->vt & VT_BYREF && value->byref == nullptr) {
    if (value->vt != type) return DISP_E_TYPEMISMATCH;
    argument.vt = type;
    argument.byref = nullptr;
    return S_OK;
  }
  HRESULT made = S_OK;
  if ((value->vt & ~VT_BYREF) != value_type) {
    made = VariantChangeTypeEx(&copy, value, LOCALE_USER_DEFAULT, 0, value_type);
  } else if (value_type & VT_ARRAY) {
    copy.vt = value_type;
    made = CopySafeArray(value->vt & VT_BYREF ? *value->pparray : value->parray,
                         value_type & ~VT_ARRAY, copy.parray, locked);
  } else {
    made = VariantCopyInd(&copy, value);
  }
  if (FAILED(made)) return made;
  argument.vt = type;
  argument.byref = value_type == VT_DECIMAL ? static_cast<void*>(&copy.decVal) : &copy.llVal;
  return S_OK;
}

struct UnlockArray {
  void operator()(SAFEARRAY* array) const { SafeArrayUnlock(array); }
};

// The caller's own entries, pointed elsewhere for one call and each put back at the end, however
// the call ends. The dispatcher writes an [in, out] argument that arrived by value back into its
// entry, freeing what the entry held, so it must be given the caller's entries and not a copy.
// The host's arrays stay locked until every copy is made, as a member holds all of its arrays at
// once: one that is passed twice with a single lock left to take is refused as the member refuses
// it.
class Redirections {
 public:
  Redirections(VARIANT* arguments, UINT count)
      : arguments_(arguments), copies_(std::make_unique<OwnedVariant[]>(count)) {}
  ~Redirections() {
    for (const auto& [index, given] : saved_) arguments_[index] = given;
  }
  Redirections(const Redirections&) = delete;
  Redirections& operator=(const Redirections&) = delete;

  HRESULT Redirect(UINT index, VARTYPE type) {
    saved_.emplace_back(index, arguments_[index]);
    SAFEARRAY* locked = nullptr;
    const HRESULT made = MakeTypedReference(arguments_[index], type, copies_[index], locked);
    if (locked != nullptr) locked_.emplace_back(locked);
    return made;
  }

  // Locks until the copies are made an array that the caller passes by reference itself.
  HRESULT Hold(UINT index, VARTYPE type) {
    SAFEARRAY** const array = arguments_[index].pparray;
    SAFEARRAY* locked = nullptr;
    const HRESULT lock =
        array == nullptr ? S_OK : LockAsRead(*array, type & ~VT_BYREF & ~VT_ARRAY, locked);
    if (locked != nullptr) locked_.emplace_back(locked);
    return lock;
  }

  bool Copied() const { return !saved_.empty(); }

  // The member reads the copies; the host's code may do as it likes with its arrays meanwhile.
  void UnlockHostArrays() { locked_.clear(); }

 private:
  VARIANT* arguments_;
  std::vector<std::pair<UINT, VARIANT>> saved_;  // the entries as the caller gave them
  std::unique_ptr<OwnedVariant[]> copies_;       // what the members read
  std::vector<std::unique_ptr<SAFEARRAY, UnlockArray>> locked_;  // the host's arrays copied
};

}  // namespace

TypedReferences::TypedReferences(ITypeInfo& type) {
  TYPEATTR* attributes = nullptr;
  Check(type.GetTypeAttr(&attributes));
  const WORD count = attributes->cFuncs;
  type.ReleaseTypeAttr(attributes);

  const auto release = [&](FUNCDESC* function) { type.ReleaseFuncDesc(function); };
  for (UINT index = 0; index < count; ++index) {
    FUNCDESC* description = nullptr;
    Check(type.GetFuncDesc(index, &description));
    const std::unique_ptr<FUNCDESC, decltype(release)> function(description, release);
    Member member{function->memid, function->invkind, {}};
    for (SHORT i = 0; i < function->cParams; ++i) {
      member.types.push_back(ReferenceType(function->lprgelemdescParam[i]));
    }
    if (std::ranges::any_of(member.types,
                            [](VARTYPE reference) { return reference != VT_EMPTY; })) {
      members_.push_back(std::move(member));
    }
  }
}

HRESULT TypedReferences::Invoke(ITypeInfo& type, void* object, DISPID id, WORD flags,
                                DISPPARAMS arguments, VARIANT* result, EXCEPINFO* exception,
                                UINT* bad_argument) const {
  const Member* const member = Find(id, flags);
  if (member == nullptr) {
    return type.Invoke(object, id, flags, &arguments, result, exception, bad_argument);
  }
  Redirections redirections(arguments.rgvarg, arguments.cArgs);
  std::vector<std::pair<UINT, VARTYPE>> direct_arrays;  // arrays that the caller passes itself
  // The named arguments come first, then the others from the last to the first. The value that a
  // property is set to is its last parameter.
  for (UINT i = 0; i < arguments.cArgs; ++i) {
    LONG position = i < arguments.cNamedArgs ? arguments.rgdispidNamedArgs[i]
                                             : static_cast<LONG>(arguments.cArgs - 1 - i);
    if (position == DISPID_PROPERTYPUT) position = static_cast<LONG>(std::ssize(member->types)) - 1;
    if (position < 0 || position >= std::ssize(member->types)) continue;
    const VARTYPE parameter = member->types[position];
    const VARTYPE given = arguments.rgvarg[i].vt;
    if (given == parameter && parameter & VT_ARRAY) {
      direct_arrays.emplace_back(i, parameter);
      continue;
    }
    if (given != (VT_BYREF | VT_VARIANT) || parameter == VT_EMPTY) continue;
    const HRESULT made = parameter & VT_BYREF ? redirections.Redirect(i, parameter)
                         : HoldsNullReference(arguments.rgvarg[i]) ? DISP_E_TYPEMISMATCH
                                                                   : S_OK;
    if (FAILED(made)) {
      if (bad_argument != nullptr) *bad_argument = i;
      return made;
    }
  }
  // Beside copies, the member would hold these too: one that is also copied may have no lock left.
  for (const auto& [i, parameter] : direct_arrays) {
    if (!redirections.Copied()) break;
    const HRESULT lock = redirections.Hold(i, parameter);
    if (FAILED(lock)) {
      if (bad_argument != nullptr) *bad_argument = i;
      return lock;
    }
  }
  redirections.UnlockHostArrays();
  return type.Invoke(object, id, flags, &arguments, result, exception, bad_argument);
}

// As the dispatcher does, the first member of the id whose kind the flags allow.
const TypedReferences::Member* TypedReferences::Find(DISPID id, WORD flags) const {
  const auto found = std::ranges::find_if(
      members_, [&](const Member& member) { return member.id == id && (member.kind & flags); });
  return found == members_.end() ? nullptr : &*found;
}

}  // namespace morvane::internal
