#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "automation/com.h"
#include "automation/owned_variant.h"

// What a C++ host of morvane.dll needs. It knows the server only by its IDL file.
namespace host {

using morvane::internal::ComPtr;
using morvane::internal::OwnedVariant;

#define ASSERT_OK(call) ASSERT_EQ(call, S_OK)
#define EXPECT_OK(call) EXPECT_EQ(call, S_OK)
#define EXPECT_FAILS(call, number) EXPECT_EQ(call, static_cast<HRESULT>(number))

// Every test must end with all of the server's objects gone.
class HostTest : public testing::Test {
 protected:
  HostTest() { CoInitialize(nullptr); }
  ~HostTest() override;
};

// Calls one of the server's exports that take no arguments.
HRESULT CallExport(const char* name);

template <typename Interface>
ComPtr<Interface> Create(const std::wstring& class_name) {
  CLSID id{};
  EXPECT_OK(CLSIDFromProgID((L"Morvane." + class_name).c_str(), &id));
  ComPtr<Interface> object;
  EXPECT_OK(CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER, __uuidof(Interface), &object));
  return object;
}

// Owns a BSTR, which `&text` lets a member fill.
class Text {
 public:
  Text() = default;
  explicit Text(std::wstring_view text) : text_(SysAllocStringLen(text.data(), text.size())) {}
  ~Text() { SysFreeString(text_); }
  Text(const Text&) = delete;

  operator BSTR() const { return text_; }
  BSTR* operator&() { return &text_; }
  std::wstring str() const { return {text_, SysStringLen(text_)}; }

 private:
  BSTR text_ = nullptr;
};

// Owns a SAFEARRAY, which `&array` passes by reference.
class HostArray {
 public:
  HostArray() = default;
  HostArray(VARTYPE type, std::vector<SAFEARRAYBOUND> bounds)
      : array_(SafeArrayCreate(type, bounds.size(), bounds.data())) {}
  explicit HostArray(const std::vector<double>& numbers, LONG lower = 0);
  explicit HostArray(std::initializer_list<const wchar_t*> texts);
  // Fails if the server has left the array locked.
  ~HostArray() { EXPECT_OK(SafeArrayDestroy(array_)); }
  HostArray(const HostArray&) = delete;

  SAFEARRAY* get() const { return array_; }
  SAFEARRAY** operator&() { return &array_; }

 private:
  SAFEARRAY* array_ = nullptr;
};

// The elements of a zero-based, one-dimensional array of Doubles, or of Variants that hold them.
std::vector<double> Numbers(SAFEARRAY* array);

// A VARIANT of `type` that holds the bits of `value`. It owns nothing.
template <typename T>
VARIANT MakeVariant(VARTYPE type, T value) {
  VARIANT variant{};
  variant.vt = type;
  memcpy(&variant.llVal, &value, sizeof value);
  return variant;
}

// The description in the thread's IErrorInfo.
std::wstring LastDescription();

// Defines a*x+b and fits it to points whose least-squares line is 2 x + 1.
ComPtr<_NonlinearRegression> FitLine();

ComPtr<_DataSeries> NewSeries();
std::vector<double> Observations(const ComPtr<_DataSeries>& series);

}  // namespace host
