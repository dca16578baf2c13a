#pragma once

#include <vector>

#include "automation/com.h"

namespace morvane::internal {

// The parameters of a dispatch interface that take a value of one type by reference, such as
// VARIANT_BOOL* or SAFEARRAY(double)*. A script host passes each of its variables as a reference
// to a Variant, which the system's dispatcher refuses there as a type mismatch. So such an argument
// is first made a reference to a copy of the value that the Variant holds, converted, if that is of
// another type, as the dispatcher converts an argument by value: by the automation rules, in the
// user's locale. A null reference has no value to copy: one of the parameter's type goes on as it
// is, and one of another type is a type mismatch, as it is where the host passes it itself. The
// member reads the value as it was then, whatever the host's code does to the variable while the
// dispatcher converts the other arguments. No member writes to these parameters, so the copy is not
// written back. The entry is changed where the caller keeps it and put back after the call, so that
// whatever the dispatcher writes back into the other entries reaches the caller. The dispatcher
// itself converts a variable for a parameter that takes a value or an object, and reads through a
// null reference that the variable holds, so that is refused first as the dispatcher refuses it
// passed directly: as a type mismatch.
class TypedReferences {
 public:
  explicit TypedReferences(ITypeInfo& type);

  // Calls the member through `type`, the type information that this was made of, after that step.
  HRESULT Invoke(ITypeInfo& type, void* object, DISPID id, WORD flags, DISPPARAMS arguments,
                 VARIANT* result, EXCEPINFO* exception, UINT* bad_argument) const;

 private:
  struct Member {
    MEMBERID id;
    INVOKEKIND kind;
    // By position: VT_BYREF with the type of the value, another type for a parameter that takes a
    // value or an object, or VT_EMPTY for a Variant.
    std::vector<VARTYPE> types;
  };

  const Member* Find(DISPID id, WORD flags) const;

  std::vector<Member> members_;
};

}  // namespace morvane::internal
