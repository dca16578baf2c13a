// What a late-bound call leaves to its host: the arguments stay the host's, also where the system's
// dispatcher writes back one that arrived by value, and what the host's code does to them during
// the call does not reach the member.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "automation/host.h"

namespace host {
namespace {

// The blocks of the task allocator, which holds the host's arrays and texts. While it holds, a
// block that is freed is only marked so and kept, so that what still points into it is seen, and
// not taken for a new block in the same place. Once registered, it stays so to the end of the
// process, because the system keeps a spy while blocks that it saw are still out.
class Allocator final : public IMallocSpy {
 public:
  static Allocator& Watch() {
    static Allocator* const allocator = [] {
      // A freed text goes to a cache, not back to the allocator, unless the cache is off.
      const auto no_cache = reinterpret_cast<void(WINAPI*)()>(reinterpret_cast<void*>(
          GetProcAddress(GetModuleHandleW(L"oleaut32.dll"), "SetOaNoCache")));
      if (no_cache != nullptr) no_cache();
      const auto watch = new Allocator;
      EXPECT_OK(CoRegisterMallocSpy(watch));
      return watch;
    }();
    return *allocator;
  }

  // The blocks allocated since the watch began that are not yet freed.
  std::size_t Outstanding() {
    const std::scoped_lock lock(mutex_);
    return live_.size();
  }

  void HoldFreedBlocks() {
    const std::scoped_lock lock(mutex_);
    holding_ = true;
  }
  // Whether `address` lies in a block freed since HoldFreedBlocks.
  bool Freed(const void* address) {
    const std::scoped_lock lock(mutex_);
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    const auto block = held_.upper_bound(at);
    return block != held_.begin() && at < std::prev(block)->first + std::prev(block)->second;
  }
  // Frees the blocks held, and holds no more.
  void FreeHeldBlocks() {
    std::map<std::uintptr_t, std::size_t> held;
    {
      const std::scoped_lock lock(mutex_);
      held.swap(held_);
      holding_ = false;
    }
    releasing_ = true;
    for (const auto& [start, size] : held) CoTaskMemFree(reinterpret_cast<void*>(start));
    releasing_ = false;
  }

  STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
    *out = iid == IID_IUnknown || iid == IID_IMallocSpy ? this : nullptr;
    return *out ? S_OK : E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return 1; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }

  STDMETHODIMP_(SIZE_T) PreAlloc(SIZE_T size) override { return pending_size_ = size; }
  STDMETHODIMP_(void*) PostAlloc(void* block) override {
    Given(block, pending_size_);
    return block;
  }
  // The allocator is passed the block to free, or nothing where the block is held.
  STDMETHODIMP_(void*) PreFree(void* block, BOOL) override {
    if (releasing_) return block;
    const std::scoped_lock lock(mutex_);
    const auto found = live_.find(reinterpret_cast<std::uintptr_t>(block));
    if (found == live_.end()) return block;  // given out before the watch began
    if (holding_) held_.insert(*found);
    live_.erase(found);
    return holding_ ? nullptr : block;
  }
  STDMETHODIMP_(void) PostFree(BOOL) override {}
  STDMETHODIMP_(SIZE_T) PreRealloc(void* block, SIZE_T size, void** passed, BOOL) override {
    pending_block_ = *passed = block;
    return pending_size_ = size;
  }
  STDMETHODIMP_(void*) PostRealloc(void* block, BOOL) override {
    if (block != nullptr || pending_size_ == 0) {
      const std::scoped_lock lock(mutex_);
      live_.erase(reinterpret_cast<std::uintptr_t>(pending_block_));
    }
    Given(block, pending_size_);
    return block;
  }
  STDMETHODIMP_(void*) PreGetSize(void* block, BOOL) override { return block; }
  STDMETHODIMP_(SIZE_T) PostGetSize(SIZE_T size, BOOL) override { return size; }
  STDMETHODIMP_(void*) PreDidAlloc(void* block, BOOL) override { return block; }
  STDMETHODIMP_(int) PostDidAlloc(void*, BOOL, int allocated) override { return allocated; }
  STDMETHODIMP_(void) PreHeapMinimize() override {}
  STDMETHODIMP_(void) PostHeapMinimize() override {}

 private:
  void Given(void* block, std::size_t size) {
    if (block == nullptr) return;
    const std::scoped_lock lock(mutex_);
    live_[reinterpret_cast<std::uintptr_t>(block)] = size;
  }

  std::mutex mutex_;
  bool holding_ = false;
  std::map<std::uintptr_t, std::size_t> live_, held_;  // start and size
  static thread_local std::size_t pending_size_;
  static thread_local void* pending_block_;
  static thread_local bool releasing_;
};

thread_local std::size_t Allocator::pending_size_ = 0;
thread_local void* Allocator::pending_block_ = nullptr;
thread_local bool Allocator::releasing_ = false;

// What of the value that `argument` holds, or refers to, lies in a freed block, or nullptr.
const char* FreedPart(const VARIANT& argument) {
  Allocator& allocator = Allocator::Watch();
  const VARIANT* value = &argument;
  while (value->vt == (VT_BYREF | VT_VARIANT)) value = value->pvarVal;
  if (value->vt == VT_BSTR) return allocator.Freed(value->bstrVal) ? "the text" : nullptr;
  if (!(value->vt & VT_ARRAY) || value->vt & VT_BYREF || value->parray == nullptr) return nullptr;
  if (allocator.Freed(value->parray)) return "the array";
  if (allocator.Freed(value->parray->pvData)) return "the array's elements";
  if (value->vt == (VT_ARRAY | VT_BSTR)) {
    const auto texts = static_cast<const BSTR*>(value->parray->pvData);
    for (ULONG i = 0; i < value->parray->rgsabound[0].cElements; ++i) {
      if (allocator.Freed(texts[i])) return "a text in the array";
    }
  }
  return nullptr;
}

VARIANT NewArray(const std::vector<double>& numbers) {
  SAFEARRAY* const array = SafeArrayCreateVector(VT_R8, 0, numbers.size());
  std::copy(numbers.begin(), numbers.end(), static_cast<double*>(array->pvData));
  return MakeVariant(VT_ARRAY | VT_R8, array);
}

VARIANT NewTexts(std::initializer_list<const wchar_t*> texts) {
  SAFEARRAY* const array = SafeArrayCreateVector(VT_BSTR, 0, texts.size());
  std::transform(texts.begin(), texts.end(), static_cast<BSTR*>(array->pvData), SysAllocString);
  return MakeVariant(VT_ARRAY | VT_BSTR, array);
}

VARIANT NewText(const wchar_t* text) { return MakeVariant(VT_BSTR, SysAllocString(text)); }

VARIANT ReferenceTo(VARIANT& variable) { return MakeVariant(VT_BYREF | VT_VARIANT, &variable); }

struct Argument {
  VARIANT value;
  const wchar_t* name = nullptr;  // of the parameter, for an argument passed by name
};
using Arguments = std::vector<Argument>;

// An object that a host passes for its default value, as a script passes an instance of a class
// with a default property. The dispatcher reads that value to convert the argument, and so runs the
// host's `meddle` in the middle of the call.
class Meddler final : public IDispatch {
 public:
  Meddler(std::function<void()> meddle, VARIANT value) : meddle_(std::move(meddle)) {
    VariantCopy(&value_, &value);
  }
  ~Meddler() { EXPECT_EQ(references_, 0u); }

  // A VARIANT that holds a reference of its own.
  VARIANT Passed() {
    AddRef();
    return MakeVariant(VT_DISPATCH, static_cast<IDispatch*>(this));
  }

  STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
    *out = iid == IID_IUnknown || iid == IID_IDispatch ? this : nullptr;
    if (*out == nullptr) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
  STDMETHODIMP_(ULONG) Release() override { return --references_; }

  STDMETHODIMP GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return DISP_E_UNKNOWNNAME;
  }
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                      UINT*) override {
    if (id != DISPID_VALUE || result == nullptr) return DISP_E_MEMBERNOTFOUND;
    ++meddled_;
    meddle_();
    return VariantCopy(result, &value_);
  }

  // How often the host's code has run.
  int Meddled() const { return meddled_; }

 private:
  std::function<void()> meddle_;
  OwnedVariant value_;
  ULONG references_ = 0;
  int meddled_ = 0;
};

// A late-bound call, as a host makes it: the member and the named parameters by their names, the
// named arguments first and then the others from the last to the first. Afterwards the host checks
// that it still owns what its arguments hold, and frees it. Returns false where that failed.
bool CallAndFree(IDispatch& object, const wchar_t* member, Arguments arguments, HRESULT expected,
                 UINT expected_bad_argument) {
  std::vector<const wchar_t*> names{member};
  std::vector<VARIANT> given;
  for (const Argument& argument : arguments) {
    if (argument.name != nullptr) {
      names.push_back(argument.name);
      given.push_back(argument.value);
    }
  }
  for (auto argument = arguments.rbegin(); argument != arguments.rend(); ++argument) {
    if (argument->name == nullptr) given.push_back(argument->value);
  }
  std::vector<DISPID> ids(names.size());
  EXPECT_OK(object.GetIDsOfNames(IID_NULL, const_cast<LPOLESTR*>(names.data()), names.size(), 0,
                                 ids.data()));
  const std::vector<VARIANT> passed = given;
  DISPPARAMS parameters{given.data(), ids.data() + 1, static_cast<UINT>(given.size()),
                        static_cast<UINT>(names.size() - 1)};
  UINT bad_argument = 0;
  Allocator::Watch().HoldFreedBlocks();
  const HRESULT outcome = object.Invoke(ids[0], IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr,
                                        nullptr, &bad_argument);
  EXPECT_EQ(outcome, expected);
  if (outcome == DISP_E_TYPEMISMATCH) {
    EXPECT_EQ(bad_argument, expected_bad_argument);
  }
  bool sound = outcome == expected;
  for (std::size_t i = 0; i < given.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "the argument at " << i);
    if (passed[i].vt & VT_BYREF &&
        (given[i].vt != passed[i].vt || given[i].byref != passed[i].byref)) {
      ADD_FAILURE() << "the call has not put back the reference that the host gave";
      sound = false;
    }
    if (const char* freed = FreedPart(given[i])) {
      ADD_FAILURE() << "the call has freed " << freed << ", which the host still holds";
      sound = false;
    } else {
      VariantClear(&given[i]);
    }
  }
  Allocator::Watch().FreeHeldBlocks();
  return sound;
}

// The allocator is watched before the host makes its arguments, so that it knows their blocks.
class Ownership : public HostTest {
 protected:
  Ownership() { Allocator::Watch(); }
};

TEST_F(Ownership, WhatTheDispatcherWritesBackReachesTheHost) {
  constexpr int kRounds = 100;
  const std::filesystem::path path = "ownership.txt";
  const auto series = NewSeries();
  series->Fill(1, 1, 3);
  ASSERT_OK(series->ExportToFile(Text(path.native())));
  const auto appending = NewSeries();
  const auto fit = FitLine();
  const auto refusing = FitLine();
  const auto external = Create<_NonlinearRegression>(L"NonlinearRegression");
  const auto data = Create<_DataCollection>(L"DataCollection");
  OwnedVariant x(NewArray({0, 1, 2, 3})), no_array(NewText(L"x")), column_names(NewTexts({L"n"}));

  const struct {
    const char* what;
    IDispatch* object;
    const wchar_t* member;
    std::function<Arguments()> arguments;
    HRESULT result;
    UINT bad_argument = 0;
  } cases[] = {
      {"an array", series.Get(), L"ImportFromArray",
       [] {
         return Arguments{{NewArray({1.5, 2.5, 4})}};
       },
       S_OK},
      {"an array by name", series.Get(), L"ImportFromArray",
       [] {
         return Arguments{{MakeVariant(VT_BOOL, VARIANT_TRUE), L"AppendData"},
                          {NewArray({8}), L"DataArray"}};
       },
       S_OK},
      {"a text converted to a Boolean", appending.Get(), L"ImportFromFile",
       [&] {
         return Arguments{{NewText(path.c_str())}, {NewText(L"True")}, {NewText(L".")}};
       },
       S_OK},
      {"an array of texts", external.Get(), L"DefineExternalModel",
       [] {
         return Arguments{{NewTexts({L"k", L"c"})}};
       },
       S_OK},
      {"an array beside a variable", fit.Get(), L"Fit",
       [&] {
         return Arguments{{ReferenceTo(x)}, {NewArray({1.1, 2.9, 4.9, 7.1})}};
       },
       S_OK},
      {"arrays that the member refuses", refusing.Get(), L"Fit",
       [] {
         return Arguments{{NewArray({0, 1, 2})}, {NewArray({1, 2})}};
       },
       DISP_E_EXCEPTION},
      // The names, the last argument, are made a typed reference first; then the data fails.
      {"a variable that holds no array", data.Get(), L"ImportSeriesFromArray",
       [&] {
         return Arguments{{ReferenceTo(no_array)}, {ReferenceTo(column_names)}};
       },
       DISP_E_TYPEMISMATCH, 1},
  };
  for (const auto& [what, object, member, arguments, result, bad_argument] : cases) {
    SCOPED_TRACE(what);
    // The first call may fill the system's caches.
    CallAndFree(*object, member, arguments(), result, bad_argument);
    const std::size_t outstanding = Allocator::Watch().Outstanding();
    for (int round = 0; round < kRounds; ++round) {
      if (!CallAndFree(*object, member, arguments(), result, bad_argument)) break;
    }
    EXPECT_EQ(Allocator::Watch().Outstanding(), outstanding) << "blocks that nobody frees";
  }

  std::vector<double> imported_and_appended{1.5, 2.5, 4};
  imported_and_appended.resize(3 + kRounds + 1, 8);
  EXPECT_EQ(Observations(series), imported_and_appended);
  EXPECT_EQ(Observations(appending).size(), 3u * (kRounds + 1));
  ComPtr<_RegressionParameters> parameters;
  LONG count = 0;
  ASSERT_OK(external->get_RegressionParameters(&parameters));
  ASSERT_OK(parameters->get_Count(&count));
  EXPECT_EQ(count, 2);
  double y = 0;
  ASSERT_OK(fit->PredictValue(10, &y));
  EXPECT_NEAR(y, 21, 1e-5);
  ComPtr<_DataSeries> imported;
  EXPECT_FAILS(data->get_Item(MakeVariant(VT_BSTR, BSTR{Text(L"n")}), &imported),
               mrvErrorInvalidKey);
  EXPECT_TRUE(std::filesystem::remove(path));
}

// The names of the items of a collection of the server, from the first to the last.
template <typename Item, typename Collection>
std::vector<std::wstring> NamesIn(Collection& collection) {
  LONG count = 0;
  EXPECT_OK(collection.get_Count(&count));
  std::vector<std::wstring> names;
  for (LONG i = 1; i <= count; ++i) {
    ComPtr<Item> item;
    Text name;
    EXPECT_OK(collection.get_Item(MakeVariant(VT_I4, i), &item));
    EXPECT_OK(item->get_Name(&name));
    names.push_back(name.str());
  }
  return names;
}

// Spoils what an array holds in place, as a host may do to its own array: the doubles become -1 and
// the texts begin with a z. A member that still read the array would see it.
void Spoil(const VARIANT& array) {
  if (array.vt == (VT_ARRAY | VT_R8)) {
    const auto numbers = static_cast<double*>(array.parray->pvData);
    std::fill_n(numbers, array.parray->rgsabound[0].cElements, -1);
  } else if (array.vt == (VT_ARRAY | VT_BSTR)) {
    const auto texts = static_cast<BSTR*>(array.parray->pvData);
    for (ULONG i = 0; i < array.parray->rgsabound[0].cElements; ++i) texts[i][0] = L'z';
  }
}

// A text whose bytes are those of the descriptor of an array of two doubles, -7.
VARIANT NewDecoy() {
  static double decoys[] = {-7, -7};
  const SAFEARRAY descriptor{1, 0, sizeof(double), 0, decoys, {{2, 0}}};
  return MakeVariant(VT_BSTR, SysAllocStringByteLen(reinterpret_cast<const char*>(&descriptor),
                                                    sizeof descriptor));
}

TEST_F(Ownership, TheMemberReadsAVariableAsTheCallFoundIt) {
  constexpr int kRounds = 10;
  const std::filesystem::path path = "meddled.csv";
  std::ofstream(path) << "1,2\n3,4\n";
  const std::filesystem::path series_path = "meddled.txt";
  const auto series = NewSeries();
  const auto appending = NewSeries();
  appending->Fill(1, 1, 3);
  ASSERT_OK(appending->ExportToFile(Text(series_path.native())));
  const auto external = Create<_NonlinearRegression>(L"NonlinearRegression");
  const auto data = Create<_DataCollection>(L"DataCollection");
  const OwnedVariant no(MakeVariant(VT_BOOL, VARIANT_FALSE)), file(NewText(path.c_str())),
      series_file(NewText(series_path.c_str()));

  // What the host's code does to the variable when the dispatcher reads its object's value.
  const struct {
    const char* what;
    std::function<VARIANT()> new_value;
  } changes[] = {
      {"clears it", [] { return VARIANT{}; }},
      {"sets it to False", [] { return MakeVariant(VT_BOOL, VARIANT_FALSE); }},
      {"sets it to 7", [] { return MakeVariant(VT_I4, 7); }},
      {"sets it to a text laid out as an array", NewDecoy},
      {"sets it to another array",
       [] {
         return NewArray({-2, -3, -4});
       }},
      {"sets it to other texts",
       [] {
         return NewTexts({L"x", L"y", L"z"});
       }},
  };
  // A member, called with the variable and an object, and what the variable holds before.
  const struct {
    const char* what;
    IDispatch* object;
    const wchar_t* member;
    std::function<VARIANT()> value;
    const VARIANT& object_value;
    bool object_first;
    std::function<void()> expect_read;  // that the member read `value`
  } members[] = {
      {"ImportFromArray", series.Get(), L"ImportFromArray",
       [] {
         return NewArray({1.5, 2.5});
       },
       no, false,
       [&] {
         EXPECT_EQ(Observations(series), (std::vector<double>{1.5, 2.5}));
       }},
      {"DefineExternalModel", external.Get(), L"DefineExternalModel",
       [] {
         return NewTexts({L"k", L"c"});
       },
       no, false,
       [&] {
         ComPtr<_RegressionParameters> parameters;
         ASSERT_OK(external->get_RegressionParameters(&parameters));
         EXPECT_THAT(NamesIn<_RegressionParameter>(*parameters.Get()),
                     testing::ElementsAre(L"k", L"c"));
       }},
      {"ImportSeriesFromFile", data.Get(), L"ImportSeriesFromFile",
       [] {
         return NewTexts({L"p", L"q"});
       },
       file, true,
       [&] {
         EXPECT_THAT(NamesIn<_DataSeries>(*data.Get()), testing::ElementsAre(L"p", L"q"));
         EXPECT_OK(data->RemoveAllSeries());
       }},
      {"ImportFromFile", appending.Get(), L"ImportFromFile",
       [] { return MakeVariant(VT_BOOL, VARIANT_TRUE); }, series_file, true,
       [&] {
         EXPECT_EQ(Observations(appending), (std::vector<double>{1, 2, 3, 1, 2, 3}));
         EXPECT_OK(appending->Fill(1, 1, 3));
       }},
  };
  for (const auto& [member_name, object, member, value, object_value, object_first, expect_read] :
       members) {
    for (const auto& [change_name, new_value] : changes) {
      SCOPED_TRACE(testing::Message() << member_name << ", where the host " << change_name);
      const auto call = [&] {
        OwnedVariant variable(value());
        Meddler meddler(
            [&] {
              Spoil(variable);
              VariantClear(&variable);
              static_cast<VARIANT&>(variable) = new_value();
            },
            object_value);
        Arguments arguments{{ReferenceTo(variable)}, {meddler.Passed()}};
        if (object_first) std::swap(arguments[0], arguments[1]);
        const bool sound = CallAndFree(*object, member, arguments, S_OK, 0);
        EXPECT_GT(meddler.Meddled(), 0) << "the host's code did not run during the call";
        expect_read();
        return sound && meddler.Meddled() > 0;
      };
      // The first call may fill the system's caches.
      call();
      const std::size_t outstanding = Allocator::Watch().Outstanding();
      for (int round = 0; round < kRounds && call(); ++round) {
      }
      EXPECT_EQ(Allocator::Watch().Outstanding(), outstanding) << "blocks that nobody frees";
    }
  }
  EXPECT_TRUE(std::filesystem::remove(path));
  EXPECT_TRUE(std::filesystem::remove(series_path));
}

}  // namespace
}  // namespace host
