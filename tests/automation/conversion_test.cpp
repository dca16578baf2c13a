// Arguments and results at the edge, good and bad.

#include <xmmintrin.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "automation/host.h"
#include "automation/sink.h"

namespace host {
namespace {

using Conversion = HostTest;
using testing::DoubleNear;
using testing::ElementsAre;

// Imports an array of Variants whose only element is `element`.
HRESULT ImportElement(const ComPtr<_DataSeries>& series, const VARIANT& element) {
  // A bound is a count and then a lowest index, so {1, 0} is one element at index 0.
  HostArray array(VT_VARIANT, {{1, 0}});
  VARIANT& slot = *static_cast<VARIANT*>(array.get()->pvData);
  // A flat copy: the slot now shares any text or object with the caller's element, and takes no
  // ownership of it.
  slot = element;
  VARIANT argument = MakeVariant(VT_ARRAY | VT_VARIANT, array.get());
  const HRESULT result = series->ImportFromArrayAlt(&argument);
  // Destroying an array of Variants clears its elements, which would free the text or release the
  // object that the caller still owns. An empty slot has nothing to clear.
  slot.vt = VT_EMPTY;
  return result;
}

TEST_F(Conversion, TypedArraysGoInAndOut) {
  const auto fit = FitLine();
  // The second argument is the lowest index, so -100 lies at index -1. Reading starts at index 0,
  // which is why only 10 and 20 are predicted.
  HostArray x({-100, 10, 20}, -1);
  HostArray y, roots, no_roots;
  ASSERT_OK(fit->PredictArray(&x, &y));
  EXPECT_THAT(Numbers(y.get()), ElementsAre(DoubleNear(21, 1e-5), DoubleNear(41, 1e-5)));
  ASSERT_OK(fit->CalculateRoots(6, 0, 3, 100, &roots));
  EXPECT_THAT(Numbers(roots.get()), ElementsAre(DoubleNear(2.5, 1e-5)));
  // The line reaches 60 at 29.5, outside the range from 0 to 3. Without a root the call succeeds
  // and makes no array at all.
  ASSERT_OK(fit->CalculateRoots(60, 0, 3, 100, &no_roots));
  EXPECT_EQ(no_roots.get(), nullptr);
}

TEST_F(Conversion, TheFirstIndexOfATableIsTheRow) {
  HostArray table(VT_R8, {{3, 0}, {2, 0}});
  for (LONG row = 0; row < 3; ++row) {
    for (LONG column = 0; column < 2; ++column) {
      LONG index[] = {row, column};
      // The value tells its place: row 2 of column 1 holds 21. Swapped indices would therefore
      // show, both in the imported series and in the exported table.
      double value = 10 * row + column;
      SafeArrayPutElement(table.get(), index, &value);
    }
  }
  const auto data = Create<_DataCollection>(L"DataCollection");
  HostArray names{L"left", L"\u03b2"};
  ASSERT_OK(data->ImportSeriesFromArray(&table, &names));
  ComPtr<_DataSeries> second;
  // The series was named with a small beta and is sought by the capital one, so the lookup must
  // ignore case beyond ASCII too.
  ASSERT_OK(data->get_Item(MakeVariant(VT_BSTR, BSTR{Text(L"\u0392")}), &second));
  EXPECT_THAT(Observations(second), ElementsAre(1, 11, 21));

  HostArray exported;
  ASSERT_OK(data->ExportSeriesToArray(&exported));
  LONG index[] = {2, 1};
  double value = 0;
  ASSERT_OK(SafeArrayGetElement(exported.get(), index, &value));
  EXPECT_EQ(value, 21);
}

TEST_F(Conversion, TextComesBackUnchanged) {
  const auto series = NewSeries();
  // Eight UTF-16 units: one each for the first two characters, a surrogate pair, a zero and three
  // letters. The length is given because the zero would otherwise end the text, and a copy that
  // stops there would lose "end".
  const std::wstring text(L"\u00e4\u4e2d\U0001F600\0end", 8);
  Text tag, empty;
  series->put_Tag(Text(text));
  series->get_Tag(&tag);
  EXPECT_EQ(tag.str(), text);
  // A null BSTR counts as an empty text, so it replaces the tag and is no error.
  ASSERT_OK(series->put_Tag(nullptr));
  series->get_Tag(&empty);
  EXPECT_EQ(empty.str(), L"");
}

TEST_F(Conversion, PathsAreWideAndFilesAreInTheCodePage) {
  const std::filesystem::path path = L"\u4e2d.txt";
  const auto data = Create<_DataCollection>(L"DataCollection");
  ComPtr<_DataSeries> series;
  data->AddSeries(Text(L"\u00e4"), 0, &series);
  ASSERT_OK(data->ExportSeriesToFile(Text(path.native()), VARIANT_TRUE));
  std::string line;
  std::getline(std::ifstream(path), line);
  // The letter takes the single byte E4, as in the Western code page of Windows; UTF-8 would take
  // two. The test thus depends on the code page of the system that runs it.
  EXPECT_EQ(line, "\"\xe4\"");

  // With the collection emptied, the name found below can only have come from the file.
  data->RemoveAllSeries();
  ASSERT_OK(data->ImportNamedSeriesFromFile(Text(path.native()), mrvDelimiterComma, nullptr,
                                            nullptr, {}));
  EXPECT_OK(data->get_Item(MakeVariant(VT_BSTR, BSTR{Text(L"\u00e4")}), &series));
  // Cleans up, and checks that the file is closed as well: Windows does not delete one that is
  // held open without sharing deletion.
  EXPECT_TRUE(std::filesystem::remove(path));
}

TEST_F(Conversion, VariantElementsOfEveryNumericKind) {
  const Text text(L"2.5");
  float single = 0.25f;
  VARIANT inner = MakeVariant(VT_BYREF | VT_R4, &single);
  VARIANT decimal{};
  VarDecFromR8(-1.75, &decimal.decVal);
  // The type goes in last. A DECIMAL fills the whole VARIANT, and its reserved first word lies
  // where the type does, so storing the value may overwrite it.
  decimal.vt = VT_DECIMAL;
  // Some pairs follow from the type: a Boolean true is -1, and a currency counts ten-thousandths,
  // so 12,500 is 1.25. The values 4e9 and 2^63 exceed the signed integers of their width and would
  // come out negative if they were read as such.
  const std::pair<VARIANT, double> cases[] = {
      {{}, 0},
      {MakeVariant(VT_BOOL, VARIANT_TRUE), -1},
      {MakeVariant(VT_I1, std::int8_t{-3}), -3},
      {MakeVariant(VT_UI1, std::uint8_t{200}), 200},
      {MakeVariant(VT_I2, std::int16_t{-300}), -300},
      {MakeVariant(VT_UI4, 4'000'000'000u), 4e9},
      {MakeVariant(VT_I8, -5'000'000'000), -5e9},
      {MakeVariant(VT_UI8, 1ull << 63), 0x1p63},
      {MakeVariant(VT_CY, 12'500ll), 1.25},
      {MakeVariant(VT_DATE, 36526.5), 36526.5},
      {MakeVariant(VT_BSTR, BSTR{text}), 2.5},
      {MakeVariant(VT_BYREF | VT_VARIANT, &inner), 0.25},
      {decimal, -1.75},
  };
  const auto series = NewSeries();
  for (const auto& [element, expected] : cases) {
    SCOPED_TRACE(element.vt);
    EXPECT_OK(ImportElement(series, element));
    // The series is not emptied between the cases, so a single element here also shows that an
    // import replaces what was there.
    EXPECT_THAT(Observations(series), ElementsAre(expected));
  }

  // A typed array, behind the two references through which a script host passes its variable.
  HostArray shorts(VT_I2, {{2, 0}});
  // Only the second element is written. The first keeps the zero with which the system fills new
  // storage, hence 0 and 7 below.
  static_cast<short*>(shorts.get()->pvData)[1] = 7;
  VARIANT variable = MakeVariant(VT_BYREF | VT_ARRAY | VT_I2, &shorts);
  VARIANT argument = MakeVariant(VT_BYREF | VT_VARIANT, &variable);
  ASSERT_OK(series->ImportFromArrayAlt(&argument));
  EXPECT_THAT(Observations(series), ElementsAre(0, 7));
}

TEST_F(Conversion, VariantsWithoutAValueAreRefused) {
  // A reference that leads back to itself; code that followed it without a limit would not come to
  // an end.
  VARIANT circle = MakeVariant(VT_BYREF | VT_VARIANT, nullptr);
  circle.pvarVal = &circle;
  HostArray contains_itself(VT_VARIANT, {{1, 0}});
  // The element refers to the array that holds it. Clearing a VARIANT frees nothing behind a
  // VT_BYREF, so destroying the array does not come round to itself.
  const VARIANT nested = MakeVariant(VT_BYREF | VT_ARRAY | VT_VARIANT, &contains_itself);
  *static_cast<VARIANT*>(contains_itself.get()->pvData) = nested;
  Sink object(nullptr);

  const auto series = NewSeries();
  // This one observation is the witness: it must still be there after all the refusals below.
  series->AddObservation(5);
  for (const VARIANT& element :
       {circle, nested, MakeVariant(VT_BYREF | VT_R8, nullptr), MakeVariant(VT_ERROR, 1),
        MakeVariant(VT_DISPATCH, nullptr), MakeVariant(VT_DISPATCH, &object),
        MakeVariant(VT_VARIANT, 1), MakeVariant(0x0FFF, 1)}) {
    SCOPED_TRACE(element.vt);
    EXPECT_FAILS(ImportElement(series, element), mrvErrorGeneral);
    EXPECT_EQ(LastDescription(), L"General Error: Type mismatch");
  }
  // Null is refused with the same code as the others but with a description of its own.
  EXPECT_FAILS(ImportElement(series, MakeVariant(VT_NULL, 0)), mrvErrorGeneral);
  EXPECT_EQ(LastDescription(), L"General Error: Invalid use of Null");
  // As the argument itself, and not an element, the circle is refused for not leading to an array.
  EXPECT_FAILS(series->ImportFromArrayAlt(&circle), mrvErrorExpectedVariantArray);
  EXPECT_EQ(series->ImportFromArrayAlt(nullptr), E_POINTER);
  EXPECT_THAT(Observations(series), ElementsAre(5));
}

TEST_F(Conversion, BadArraysAreRefused) {
  const auto fit = FitLine();
  HostArray good({1, 2, 3, 4});
  HostArray never_sized, without_data, one_based({1, 2, 3}, 1),
      cube(VT_R8, {{4, 0}, {1, 0}, {1, 0}});
  // The last array starts at the largest Long, so its other three elements would have indices that
  // no Long can hold.
  HostArray integers(VT_I8, {{4, 0}}), texts{L"1", L"2", L"3", L"4"}, beyond({1, 2, 3, 4}, MAXLONG);
  SafeArrayAllocDescriptorEx(VT_R8, 1, &without_data);
  // The bounds promise four elements, but no storage was allocated for them, so the data pointer
  // is null.
  without_data.get()->rgsabound[0] = {4, 0};

  EXPECT_EQ(fit->Fit(nullptr, &good), E_POINTER);
  EXPECT_FAILS(fit->Fit(&integers, &good), mrvErrorTypeMismatch);
  EXPECT_FAILS(fit->Fit(&good, &texts), mrvErrorTypeMismatch);
  EXPECT_FAILS(fit->Fit(&beyond, &good), mrvErrorInvalidArrayDimensions);
  EXPECT_FAILS(fit->DefineExternalModel(&good), mrvErrorTypeMismatch);
  // The VARIANT says texts while the array itself records Doubles. The two must agree, or the call
  // is refused.
  VARIANT mislabelled = MakeVariant(VT_ARRAY | VT_BSTR, good.get());
  EXPECT_FAILS(fit->FitAlt(&mislabelled, &mislabelled), mrvErrorTypeMismatch);
  // Starts as false, so a getter that wrote nothing could not pass. The refusals up to here must
  // leave the earlier solution standing; nothing of the kind is asked of those that follow.
  VARIANT_BOOL solved = VARIANT_FALSE;
  fit->get_IsSolved(&solved);
  EXPECT_EQ(solved, VARIANT_TRUE);

  EXPECT_FAILS(fit->Fit(&never_sized, &good), mrvErrorNoObservations);
  EXPECT_FAILS(fit->Fit(&without_data, &good), mrvErrorNoObservations);
  // Its indices run from 1 to 3, so there is no element at index 0.
  EXPECT_FAILS(fit->Fit(&one_based, &good), mrvErrorGeneral);
  EXPECT_FAILS(fit->Fit(&cube, &good), mrvErrorGeneral);
}

TEST_F(Conversion, NullAndForeignObjectsAreRefused) {
  const auto fit = FitLine();
  const auto spline = Create<_CubicSpline>(L"CubicSpline");
  Sink foreign(nullptr);
  // Neither object has the interface to which it is cast below. A typed call lets that through, so
  // the member must ask the object before it uses it as a collection or a model.
  for (IDispatch* object : std::initializer_list<IDispatch*>{&foreign, spline.Get()}) {
    EXPECT_FAILS(fit->FitCollection(static_cast<_DataCollection*>(object)), mrvErrorTypeMismatch);
    EXPECT_FAILS(fit->DefineUserModelSub(static_cast<_ModelDefinition*>(object)),
                 mrvErrorTypeMismatch);
  }
  double sse = 0;
  // After the foreign objects the old fit can still be read. After the null ones further down even
  // the model is gone, and the same getter fails.
  EXPECT_OK(fit->get_SSE(&sse));

  EXPECT_FAILS(spline->FitCollection(nullptr), mrvErrorMissingSeriesX);
  EXPECT_FAILS(fit->FitCollection(nullptr), mrvErrorMissingSeriesX);
  EXPECT_FAILS(fit->DefineUserModelSub(nullptr), mrvErrorGeneral);
  EXPECT_FAILS(fit->get_SSE(&sse), mrvErrorModelNotDefined);
  EXPECT_EQ(fit->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr),
            E_INVALIDARG);
}

TEST_F(Conversion, LateBoundCallsMayNameOrLeaveOutArguments) {
  const auto series = NewSeries();
  // Makes 2, 1 and 0, so the 0 that is searched for lies at index 2.
  series->Fill(2, -1, 3);
  const wchar_t* names[] = {L"getobservationindex", L"SearchType"};
  DISPID ids[2] = {};
  // One request gives both ids, the member's first and then its parameter's. The odd case of the
  // member's name is deliberate, as late-bound names ignore it.
  ASSERT_OK(series->GetIDsOfNames(IID_NULL, const_cast<LPOLESTR*>(names), 2, 0, ids));
  // Arguments stand in reverse, so the search type in the second place is the first argument. The
  // code in the first place is how a host marks an argument as left out.
  VARIANT given[] = {MakeVariant(VT_ERROR, DISP_E_PARAMNOTFOUND), MakeVariant(VT_I4, mrvValue)};
  // The first call passes both by position, one marked as missing. The second passes only the
  // search type, by its name. Either way the value left out counts as 0.
  for (DISPPARAMS arguments : {DISPPARAMS{given, nullptr, 2, 0}, {&given[1], &ids[1], 1, 1}}) {
    VARIANT index{};
    EXPECT_OK(
        series->Invoke(ids[0], IID_NULL, 0, DISPATCH_METHOD, &arguments, &index, nullptr, nullptr));
    EXPECT_EQ(index.lVal, 2) << "where the 0 is";
  }
}

// Calls a method late-bound, with its arguments in their order and unnamed.
HRESULT CallMethod(IDispatch& object, DISPID id, std::vector<VARIANT> arguments,
                   UINT* bad_argument = nullptr, EXCEPINFO* exception = nullptr) {
  // Invoke wants the last argument first. The place that it reports for a bad argument counts in
  // this reversed order too: of three arguments, the middle one is 1 and the first is 2.
  std::reverse(arguments.begin(), arguments.end());
  DISPPARAMS parameters{arguments.data(), nullptr, static_cast<UINT>(arguments.size()), 0};
  return object.Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr, exception,
                       bad_argument);
}

// The error of a late-bound call: the server's own, where it raised one.
HRESULT ErrorOfCall(IDispatch& object, DISPID id, std::vector<VARIANT> arguments) {
  // Zeroed because a call that raises nothing leaves it alone; the three texts are then null,
  // which SysFreeString accepts.
  EXCEPINFO exception{};
  const HRESULT result = CallMethod(object, id, std::move(arguments), nullptr, &exception);
  SysFreeString(exception.bstrSource);
  SysFreeString(exception.bstrDescription);
  SysFreeString(exception.bstrHelpFile);
  // An error raised by the server arrives as the general DISP_E_EXCEPTION with the real code
  // inside. Unwrapping it lets a test compare a late-bound call directly with a typed one.
  return result == DISP_E_EXCEPTION ? exception.scode : result;
}

// Holds as many locks on an array as the system allows but `left`, which by default leaves none for
// a member.
class LocksAtTheirLimit {
 public:
  // With one left, it takes 65,534 locks. Declare it after the array, so that it is destroyed
  // first: the system refuses to destroy an array that is still locked.
  explicit LocksAtTheirLimit(SAFEARRAY* array, int left = 0)
      : array_(array), held_(kMostLocks - left) {
    for (int i = 0; i < held_; ++i) EXPECT_OK(SafeArrayLock(array_));
  }
  ~LocksAtTheirLimit() {
    // Checked before any unlocking, since only now does the count show whether a call in between
    // kept a lock or released one that was not its own.
    EXPECT_EQ(array_->cLocks, static_cast<ULONG>(held_)) << "locks that a call left or took";
    for (int i = 0; i < held_; ++i) EXPECT_OK(SafeArrayUnlock(array_));
  }
  // A copy would release the same locks a second time.
  LocksAtTheirLimit(const LocksAtTheirLimit&) = delete;

 private:
  static constexpr int kMostLocks = 65535;
  SAFEARRAY* array_;
  int held_;
};

// A script's variable reaches the member as a copy, which must be read as the array itself is,
// refused or imported alike, also where a host laid out the array with elements but no storage or
// holds all the locks that it may have.
TEST_F(Conversion, ArraysInVariablesAreReadAsTheArraysAre) {
  // Late-bound calls go by number, so these must stay the ids of the members that are called
  // directly beside them.
  constexpr DISPID kFit = 14;
  constexpr DISPID kImportFromArray = 10;
  constexpr DISPID kDefineExternalModel = 101;
  const auto fit = FitLine();
  const auto series = NewSeries();
  series->Fill(1, 1, 3);
  HostArray good({1, 2, 3, 4}), never_sized, empty(VT_R8, {{0, 0}}), one_based({1, 2, 3}, 1),
      cube(VT_R8, {{4, 0}, {1, 0}, {1, 0}}), beyond({1, 2, 3, 4}, MAXLONG);
  HostArray without_data, beyond_without_data, integers_without_data, no_dimensions;
  SafeArrayAllocDescriptorEx(VT_R8, 1, &without_data);
  without_data.get()->rgsabound[0] = {4, 0};
  SafeArrayAllocDescriptorEx(VT_R8, 1, &beyond_without_data);
  beyond_without_data.get()->rgsabound[0] = {4, MAXLONG};
  SafeArrayAllocDescriptorEx(VT_I8, 1, &integers_without_data);
  integers_without_data.get()->rgsabound[0] = {4, 0};
  SafeArrayAllocDescriptor(1, &no_dimensions);
  // The descriptor was allocated for one dimension and now claims none, so there is no bound to
  // read.
  no_dimensions.get()->cDims = 0;
  // Elements of a size that Double does not have: 4 bytes, and none in an empty array.
  HostArray narrow, no_size;
  SafeArrayAllocDescriptorEx(VT_R8, 1, &narrow);
  // Set before the storage is allocated, which therefore has 16 bytes for the four elements, where
  // four Doubles would take 32.
  narrow.get()->cbElements = 4;
  narrow.get()->rgsabound[0] = {4, 0};
  SafeArrayAllocData(narrow.get());
  SafeArrayAllocDescriptor(1, &no_size);
  // Doubles whose flags say that they are texts: with no type recorded, which is refused, and with
  // Double recorded, which is read.
  HostArray flagged_texts, recorded_doubles;
  SafeArrayAllocDescriptor(1, &flagged_texts);
  SafeArrayAllocDescriptorEx(VT_R8, 1, &recorded_doubles);
  for (SAFEARRAY* array : {flagged_texts.get(), recorded_doubles.get()}) {
    array->cbElements = sizeof(double);
    array->rgsabound[0] = {4, 0};
    SafeArrayAllocData(array);
    std::fill_n(static_cast<double*>(array->pvData), 4, 2.5);
    // Whoever goes by this flag alone takes the bits of 2.5 for a pointer to a text.
    array->fFeatures |= FADF_BSTR;
  }
  HostArray locked_up({1, 2, 3, 4});
  const LocksAtTheirLimit no_more_locks(locked_up.get());
  EXPECT_EQ(fit->Fit(&locked_up, &good), E_UNEXPECTED);

  // What an import gives, and what it leaves.
  const auto import = [&](const auto& call) {
    // Each import starts from 1, 2 and 3, so two of them can be compared by both their result and
    // what they leave behind.
    series->Fill(1, 1, 3);
    const HRESULT result = call();
    return std::pair(result, Observations(series));
  };
  for (SAFEARRAY** array :
       {&never_sized, &empty, &one_based, &cube, &beyond, &without_data, &beyond_without_data,
        &integers_without_data, &no_dimensions, &narrow, &no_size, &flagged_texts, &locked_up}) {
    // Each array goes in as Doubles, whatever it records itself, so the label alone cannot give
    // the mismatch away.
    VARIANT variable = MakeVariant(VT_ARRAY | VT_R8, *array);
    const VARIANT reference = MakeVariant(VT_BYREF | VT_VARIANT, &variable);
    // The typed call sets the standard. The test does not fix which error each array gives, only
    // that the late-bound call gives the same.
    const HRESULT refusal = fit->Fit(array, &good);
    EXPECT_TRUE(FAILED(refusal));
    EXPECT_EQ(
        ErrorOfCall(*fit.Get(), kFit, {reference, MakeVariant(VT_BYREF | VT_ARRAY | VT_R8, &good)}),
        refusal);
    EXPECT_EQ(import([&] { return ErrorOfCall(*series.Get(), kImportFromArray, {reference}); }),
              import([&] { return series->ImportFromArray(array, VARIANT_FALSE); }));
  }
  VARIANT variable = MakeVariant(VT_ARRAY | VT_R8, recorded_doubles.get());
  const auto read = import([&] {
    return ErrorOfCall(*series.Get(), kImportFromArray,
                       {MakeVariant(VT_BYREF | VT_VARIANT, &variable)});
  });
  EXPECT_EQ(read,
            import([&] { return series->ImportFromArray(&recorded_doubles, VARIANT_FALSE); }));
  // Equal results could also be two equal failures; the values show that the array was really
  // read.
  EXPECT_THAT(read.second, ElementsAre(2.5, 2.5, 2.5, 2.5));
  // A variable that holds a null reference to an array.
  variable = MakeVariant(VT_BYREF | VT_ARRAY | VT_R8, static_cast<SAFEARRAY**>(nullptr));
  // The typed call with a null pointer gives E_POINTER, and the variable must not turn that into a
  // type mismatch.
  EXPECT_EQ(ErrorOfCall(*fit.Get(), kFit,
                        {MakeVariant(VT_BYREF | VT_VARIANT, &variable),
                         MakeVariant(VT_BYREF | VT_ARRAY | VT_R8, &good)}),
            fit->Fit(nullptr, &good));
  // One that holds a null reference to an array of another type has no array of Doubles.
  variable = MakeVariant(VT_BYREF | VT_ARRAY | VT_BSTR, static_cast<SAFEARRAY**>(nullptr));
  EXPECT_EQ(ErrorOfCall(*fit.Get(), kFit,
                        {MakeVariant(VT_BYREF | VT_VARIANT, &variable),
                         MakeVariant(VT_BYREF | VT_ARRAY | VT_R8, &good)}),
            DISP_E_TYPEMISMATCH);
  // Parameter names that cannot be locked define no model.
  const auto external = Create<_NonlinearRegression>(L"NonlinearRegression");
  HostArray names{L"k"};
  // Also declared after its array, whose last locks it holds until the test ends.
  const LocksAtTheirLimit no_more_name_locks(names.get());
  variable = MakeVariant(VT_ARRAY | VT_BSTR, names.get());
  EXPECT_EQ(external->DefineExternalModel(&names, VARIANT_FALSE), E_UNEXPECTED);
  EXPECT_EQ(ErrorOfCall(*external.Get(), kDefineExternalModel,
                        {MakeVariant(VT_BYREF | VT_VARIANT, &variable)}),
            E_UNEXPECTED);
  // A descriptor that claims more elements than 2^32 bytes hold, over storage of four: refused,
  // and not copied.
  HostArray huge;
  double few[4] = {};
  SafeArrayAllocDescriptorEx(VT_R8, 1, &huge);
  // At 8 bytes each these take 2^32 + 8 bytes. In 32 bits that wraps round to 8, which would pass
  // for a single Double.
  huge.get()->rgsabound[0] = {(1u << 29) + 1, 0};
  huge.get()->pvData = few;
  variable = MakeVariant(VT_ARRAY | VT_R8, huge.get());
  EXPECT_TRUE(FAILED(ErrorOfCall(*fit.Get(), kFit,
                                 {MakeVariant(VT_BYREF | VT_VARIANT, &variable),
                                  MakeVariant(VT_BYREF | VT_ARRAY | VT_R8, &good)})));
  // The storage is a local array and not the system's to free, so the descriptor lets go of it
  // before it is destroyed.
  huge.get()->pvData = nullptr;
  // Destroyed, their elements are not to be freed as texts.
  for (SAFEARRAY* array : {flagged_texts.get(), recorded_doubles.get()}) {
    array->fFeatures &= ~FADF_BSTR;
  }
}

// A member holds all of its arrays at once, so one array passed twice takes two locks, and with one
// left it is refused, however the host passes it, also directly beside itself in a variable.
// Afterwards its locks are as they were.
TEST_F(Conversion, AnArrayPassedTwiceTakesTwoLocks) {
  constexpr DISPID kFit = 14;
  const auto fit = FitLine();
  for (const int left : {1, 2}) {
    SCOPED_TRACE(testing::Message() << left << " locks left");
    HostArray same({0, 1, 2, 3});
    // Takes all but one or two of the locks. Its destructor checks the count at the end of each
    // round, after all the calls.
    const LocksAtTheirLimit locks(same.get(), left);
    // The typed call gives the result that the others must match. With two locks left it also
    // matters that each call gives back both of its own, or the next would be refused.
    const HRESULT early = fit->Fit(&same, &same);
    EXPECT_EQ(early, left == 1 ? E_UNEXPECTED : S_OK);
    // Two separate variables with one array between them: comparing the addresses of the variables
    // would not reveal that they share it.
    VARIANT variable = MakeVariant(VT_ARRAY | VT_R8, same.get()), other = variable;
    const VARIANT reference = MakeVariant(VT_BYREF | VT_ARRAY | VT_R8, &same);
    EXPECT_EQ(ErrorOfCall(*fit.Get(), kFit, {reference, reference}), early);
    EXPECT_EQ(ErrorOfCall(*fit.Get(), kFit,
                          {MakeVariant(VT_BYREF | VT_VARIANT, &variable),
                           MakeVariant(VT_BYREF | VT_VARIANT, &variable)}),
              early);
    EXPECT_EQ(ErrorOfCall(*fit.Get(), kFit,
                          {MakeVariant(VT_BYREF | VT_VARIANT, &variable),
                           MakeVariant(VT_BYREF | VT_VARIANT, &other)}),
              early);
    EXPECT_EQ(
        ErrorOfCall(*fit.Get(), kFit, {reference, MakeVariant(VT_BYREF | VT_VARIANT, &variable)}),
        early);
    EXPECT_EQ(
        ErrorOfCall(*fit.Get(), kFit, {MakeVariant(VT_BYREF | VT_VARIANT, &variable), reference}),
        early);
  }
}

// The system's dispatcher converts a variable for a parameter that takes a value or an object, and
// reads through a null reference that the variable holds. Passed directly, such a reference is a
// type mismatch, and so it is in a variable, which changes nothing.
TEST_F(Conversion, AVariableThatHoldsANullReferenceIsATypeMismatch) {
  const auto fit = FitLine();
  const auto series = NewSeries();
  const auto data = Create<_DataCollection>(L"DataCollection");
  // Calls a member by name with one argument exchanged. The arguments come as a copy, so the table
  // below can be used again for the next type.
  const auto late = [](IDispatch& object, const wchar_t* member, WORD flags,
                       std::vector<VARIANT> arguments, std::size_t at, const VARIANT& argument) {
    DISPID id = 0;
    LPOLESTR names[] = {const_cast<LPOLESTR>(member)};
    EXPECT_OK(object.GetIDsOfNames(IID_NULL, names, 1, 0, &id));
    // Before the reversal, because the place counts in the member's own order.
    arguments[at] = argument;
    std::reverse(arguments.begin(), arguments.end());
    // A property's new value must be passed as an argument named DISPID_PROPERTYPUT; methods get
    // no named argument here.
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{arguments.data(), flags == DISPATCH_PROPERTYPUT ? &put : nullptr,
                          static_cast<UINT>(arguments.size()), flags == DISPATCH_PROPERTYPUT};
    return object.Invoke(id, IID_NULL, 0, flags, &parameters, nullptr, nullptr, nullptr);
  };
  const VARIANT number = MakeVariant(VT_R8, 1.0);
  // A member and its arguments, one of which is replaced by the null reference.
  const struct {
    const char* what;
    IDispatch* object;
    const wchar_t* member;
    WORD flags;
    std::vector<VARIANT> arguments;
    // Counts from 0 in the member's own order: 2 in Fill is the Long.
    std::size_t at;
  } members[] = {
      {"a Double",
       series.Get(),
       L"Fill",
       DISPATCH_METHOD,
       {number, number, MakeVariant(VT_I4, 1), MakeVariant(VT_BOOL, VARIANT_FALSE)},
       0},
      {"a Long",
       series.Get(),
       L"Fill",
       DISPATCH_METHOD,
       {number, number, MakeVariant(VT_I4, 1), MakeVariant(VT_BOOL, VARIANT_FALSE)},
       2},
      {"a Boolean",
       series.Get(),
       L"Fill",
       DISPATCH_METHOD,
       {number, number, MakeVariant(VT_I4, 1), MakeVariant(VT_BOOL, VARIANT_FALSE)},
       3},
      {"an enumeration",
       series.Get(),
       L"Prune",
       DISPATCH_METHOD,
       {number, MakeVariant(VT_I4, mrvLogicalEqualTo)},
       1},
      {"a text", data.Get(), L"SetNumberDisplayFormats", DISPATCH_METHOD, {number}, 0},
      {"an object", fit.Get(), L"FitCollection", DISPATCH_METHOD, {number}, 0},
      {"the value of a property", series.Get(), L"Tag", DISPATCH_PROPERTYPUT, {number}, 0},
  };
  // Seven members and six types make 42 pairs, each tried directly and in a variable. Some pairs
  // match, such as a reference to a Double for a Double, and are refused all the same because the
  // reference is null.
  const VARTYPE types[] = {VT_BOOL, VT_I4, VT_R8, VT_BSTR, VT_DISPATCH, VT_ARRAY | VT_R8};
  for (const auto& [what, object, member, flags, arguments, at] : members) {
    for (const VARTYPE type : types) {
      SCOPED_TRACE(testing::Message() << what << ", a null reference of type " << type);
      // Renewed for each pair, so that a call that did get through shows in the tag or the
      // observations: a Fill with its arguments above would not leave 1, 2 and 3.
      series->Fill(1, 1, 3);
      ASSERT_OK(series->put_Tag(Text(L"kept")));
      VARIANT variable = MakeVariant(VT_BYREF | type, static_cast<void*>(nullptr));
      EXPECT_EQ(late(*object, member, flags, arguments, at, variable), DISP_E_TYPEMISMATCH);
      EXPECT_EQ(late(*object, member, flags, arguments, at,
                     MakeVariant(VT_BYREF | VT_VARIANT, &variable)),
                DISP_E_TYPEMISMATCH);
      Text tag;
      ASSERT_OK(series->get_Tag(&tag));
      EXPECT_EQ(tag.str(), L"kept");
      EXPECT_THAT(Observations(series), ElementsAre(1, 2, 3));
    }
  }
  // The attempts at FitCollection must not have cost the fit its solution either.
  VARIANT_BOOL solved = VARIANT_FALSE;
  ASSERT_OK(fit->get_IsSolved(&solved));
  EXPECT_EQ(solved, VARIANT_TRUE);
}

TEST_F(Conversion, AReferenceToAVariantPassesForATypedReference) {
  const std::filesystem::path path = "references.txt";
  const Text file(path.native()), point(L".");
  const auto series = NewSeries();
  series->Fill(1, 1, 3);
  // The file now holds 1, 2 and 3, which the imports below append or put in place of what is
  // there.
  ASSERT_OK(series->ExportToFile(file));

  VARIANT_BOOL append = VARIANT_TRUE;
  VARIANT typed = MakeVariant(VT_BYREF | VT_BOOL, &append);
  // Passed by reference in its turn, this makes a chain of three references before the flag
  // itself.
  VARIANT variable = MakeVariant(VT_BYREF | VT_VARIANT, &typed);
  VARIANT circle = MakeVariant(VT_BYREF | VT_VARIANT, nullptr);
  circle.pvarVal = &circle;
  // Null references, which a variable may hold as well as the argument itself.
  const VARIANT null_flag = MakeVariant(VT_BYREF | VT_BOOL, static_cast<VARIANT_BOOL*>(nullptr));
  const VARIANT null_long = MakeVariant(VT_BYREF | VT_I4, static_cast<LONG*>(nullptr));
  const VARIANT null_text = MakeVariant(VT_BYREF | VT_BSTR, static_cast<BSTR*>(nullptr));
  const VARIANT null_texts =
      MakeVariant(VT_BYREF | VT_ARRAY | VT_BSTR, static_cast<SAFEARRAY**>(nullptr));
  // Copies that are not const, since a reference to a variable needs one that can be written to.
  VARIANT holds_null_flag = null_flag, holds_null_long = null_long, holds_null_text = null_text,
          holds_null_texts = null_texts;
  // The series holds 2 observations and the file 3: 5 after appending, 3 after replacing.
  const struct {
    const char* what;
    VARIANT append;
    HRESULT result;
    std::size_t count;
  } cases[] = {
      {"a typed reference", MakeVariant(VT_BYREF | VT_VARIANT, &typed), S_OK, 5},
      {"two hops", MakeVariant(VT_BYREF | VT_VARIANT, &variable), S_OK, 5},
      {"a circle", circle, DISP_E_TYPEMISMATCH, 2},
      {"nothing", MakeVariant(VT_BYREF | VT_VARIANT, nullptr), DISP_E_TYPEMISMATCH, 2},
      {"a null Boolean reference", null_flag, S_OK, 3},
      {"a variable that holds a null Boolean reference",
       MakeVariant(VT_BYREF | VT_VARIANT, &holds_null_flag), S_OK, 3},
      {"a null reference to a Long", null_long, DISP_E_TYPEMISMATCH, 2},
      {"a variable that holds a null reference to a Long",
       MakeVariant(VT_BYREF | VT_VARIANT, &holds_null_long), DISP_E_TYPEMISMATCH, 2},
      {"a null reference to a text", null_text, DISP_E_TYPEMISMATCH, 2},
      {"a variable that holds a null reference to a text",
       MakeVariant(VT_BYREF | VT_VARIANT, &holds_null_text), DISP_E_TYPEMISMATCH, 2},
      {"a null reference to texts", null_texts, DISP_E_TYPEMISMATCH, 2},
      {"a variable that holds a null reference to texts",
       MakeVariant(VT_BYREF | VT_VARIANT, &holds_null_texts), DISP_E_TYPEMISMATCH, 2},
  };
  for (const auto& [what, argument, result, count] : cases) {
    SCOPED_TRACE(what);
    // Back to two observations, so each count tells what happened: 2 means untouched, 3 replaced
    // and 5 appended. A null reference to a Boolean is accepted and counts as false, hence its 3.
    series->Fill(1, 1, 2);
    UINT bad_argument = 0;
    EXPECT_EQ(
        CallMethod(*series.Get(), kImportFromFileId,
                   {MakeVariant(VT_BSTR, BSTR{file}), argument, MakeVariant(VT_BSTR, BSTR{point})},
                   &bad_argument),
        result);
    EXPECT_EQ(Observations(series).size(), count);
    // Where the server refuses a variable; the system's dispatcher need not give the place.
    if (FAILED(result) && argument.vt == (VT_BYREF | VT_VARIANT)) {
      // In reversed order the decimal point is 0, AppendData 1 and the file 2.
      EXPECT_EQ(bad_argument, 1u) << "the place of AppendData";
    }
  }

  series->Fill(1, 1, 3);
  VARIANT named[] = {MakeVariant(VT_BYREF | VT_VARIANT, &typed), MakeVariant(VT_BSTR, BSTR{file})};
  // The ids of parameters are their positions, so 1 is AppendData and 0 the file, matching the
  // values above one by one. The decimal point is left out.
  DISPID names[] = {1, 0};
  DISPPARAMS by_name{named, names, 2, 2};
  EXPECT_OK(series->Invoke(kImportFromFileId, IID_NULL, 0, DISPATCH_METHOD, &by_name, nullptr,
                           nullptr, nullptr));
  // Three observations were there and the flag is still true, so the three from the file join
  // them.
  EXPECT_EQ(Observations(series).size(), 6u);
  EXPECT_TRUE(std::filesystem::remove(path));

  // Texts in an array of their own type, which a script cannot make.
  HostArray table(VT_R8, {{2, 0}, {1, 0}}), column_names{L"n"};
  static_cast<double*>(table.get()->pvData)[0] = 4;
  static_cast<double*>(table.get()->pvData)[1] = 5;
  VARIANT table_variable = MakeVariant(VT_ARRAY | VT_R8, table.get());
  VARIANT names_variable = MakeVariant(VT_ARRAY | VT_BSTR, column_names.get());
  const auto data = Create<_DataCollection>(L"DataCollection");
  constexpr DISPID kImportSeriesFromArray = 5;
  ASSERT_OK(CallMethod(*data.Get(), kImportSeriesFromArray,
                       {MakeVariant(VT_BYREF | VT_VARIANT, &table_variable),
                        MakeVariant(VT_BYREF | VT_VARIANT, &names_variable)}));
  ComPtr<_DataSeries> imported;
  ASSERT_OK(data->get_Item(MakeVariant(VT_BSTR, BSTR{Text(L"n")}), &imported));
  EXPECT_THAT(Observations(imported), ElementsAre(4, 5));
}

// The floating-point settings of the current thread, kept apart for SSE and x87 because each has
// its own register and its own masks for traps.
struct FloatControl {
  unsigned sse;
  std::uint16_t x87;

  static FloatControl Read() {
    std::uint16_t x87 = 0;
    asm volatile("fnstcw %0" : "=m"(x87));
    // Almost any rounding sets the inexact flag, which stays set and would make two readings
    // differ for no good reason. The other flags remain in the comparison, so a call that leaves
    // one of them behind is noticed.
    return {_mm_getcsr() & ~_MM_EXCEPT_INEXACT, x87};
  }
  void Write() const {
    // Pending x87 exceptions are cleared first. If one were left when the new control word unmasks
    // it, the next x87 instruction that waits would trap.
    asm volatile("fnclex\n\tfldcw %0" : : "m"(x87));
    _mm_setcsr(sse);
  }
  bool operator==(const FloatControl&) const = default;
};

TEST_F(Conversion, AHostWithUnmaskedTrapsSurvivesAndKeepsThem) {
  // Invalid operations, division by zero and overflow trap.
  constexpr FloatControl kTrapping = {0x1900, 0x0272};
  int calls_with_traps = 0;
  Sink sink([&](DISPID, const Sink::Arguments&) {
    // Counts the events in which the handler finds the host's own control word. The server may
    // mask traps for its arithmetic, but must put the host's setting back before it calls out.
    calls_with_traps += FloatControl::Read().x87 == kTrapping.x87;
    return S_OK;
  });
  const auto fit = FitLine();
  const auto series = NewSeries();
  sink.Connect(fit.Get());
  HostArray x({0, 1, 2, 3}), y({1.1, 2.9, 4.9, 7.1});
  // Far beyond any Long, so the system's conversion for the late-bound call below has to fail with
  // an overflow, and must do so without a trap.
  VARIANT huge = MakeVariant(VT_R8, 1e300);
  DISPPARAMS needs_a_long{&huge, nullptr, 1, 0};
  constexpr DISPID kRemoveObservation = 5;
  double result = 0;

  // Kept so that the test can put the thread back as it was.
  const FloatControl usual = FloatControl::Read();
  kTrapping.Write();
  EXPECT_OK(fit->Fit(&x, &y));
  // The fitted line has a slope of 2, so the value would be about 3.4e308, above the largest
  // Double of about 1.8e308. This must come back as an error and not as a trap.
  EXPECT_FAILS(fit->PredictValue(1.7e308, &result), mrvErrorEvaluation);
  // Chosen to provoke faults within the solver: exp(800) is about 1e347 and overflows at x = 1,
  // and the logarithm is invalid wherever x is below b. The fit must still return normally.
  fit->DefineUserModel(Text(L"a*exp(800*x)+ln(x-b)"), mrvLocaleEnglish, nullptr);
  EXPECT_OK(fit->Fit(&x, &y));
  // Merely widening this value to a Double is an invalid operation, so an import can trap without
  // doing any arithmetic of its own.
  ImportElement(series, MakeVariant(VT_R4, 0x7FA00000));  // a signalling NaN
  EXPECT_EQ(series->Invoke(kRemoveObservation, IID_NULL, 0, DISPATCH_METHOD, &needs_a_long, nullptr,
                           nullptr, nullptr),
            DISP_E_OVERFLOW);
  const FloatControl after = FloatControl::Read();
  // The reading is taken first and the usual settings return before the comparisons, so that the
  // test framework does not go on with traps enabled.
  usual.Write();

  EXPECT_EQ(after, kTrapping);
  // Without this, a sink that was never called, or only with other settings, would go unnoticed.
  EXPECT_GT(calls_with_traps, 0);
}

}  // namespace
}  // namespace host
