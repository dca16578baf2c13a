// Compiled hosts rely on what is pinned here.

#include <map>

#include "automation/host.h"
#include "morvane/morvane.h"

namespace host {
namespace {

std::string Narrow(const Text& text) {
  const std::wstring wide = text.str();
  return {wide.begin(), wide.end()};
}

class TypeLibrary : public HostTest {
 protected:
  void SetUp() override {
    ComPtr<ITypeLib> library;
    ASSERT_OK(LoadTypeLibEx(L"morvane.dll", REGKIND_NONE, &library));
    for (UINT i = 0; i < library->GetTypeInfoCount(); ++i) {
      Text name;
      library->GetDocumentation(i, &name, nullptr, nullptr, nullptr);
      library->GetTypeInfo(i, &types_[Narrow(name)]);
    }
  }

  TYPEATTR AttributesOf(const std::string& name) {
    TYPEATTR* attributes = nullptr;
    EXPECT_OK(types_.at(name)->GetTypeAttr(&attributes));
    const TYPEATTR copy = *attributes;
    types_.at(name)->ReleaseTypeAttr(attributes);
    return copy;
  }

  // The members after those of IDispatch. A method is Name(), a property Name, and its setter "=".
  // A parameter is marked "&" when passed by reference and "?" when optional, then has its default.
  std::string Members(const std::string& name) {
    ITypeInfo& type = *types_.at(name).Get();
    const bool dual = AttributesOf(name).wTypeFlags & TYPEFLAG_FDUAL;
    constexpr int kDispatchSlots = 7;
    std::string text;
    for (int slot = dual ? kDispatchSlots : 0; slot < AttributesOf(name).cFuncs; ++slot) {
      FUNCDESC* member = nullptr;
      EXPECT_OK(type.GetFuncDesc(slot, &member));
      EXPECT_TRUE(!dual || member->oVft == static_cast<int>(slot * sizeof(void*))) << name << slot;
      text += member->invkind == INVOKE_PROPERTYPUT ? "=" : " ";
      if (member->invkind != INVOKE_PROPERTYPUT) text += Signature(type, *member);
      if (!dual || member->memid <= 0) text.append("#").append(std::to_string(member->memid));
      type.ReleaseFuncDesc(member);
    }
    return text.substr(1);
  }

  static std::string Signature(ITypeInfo& type, const FUNCDESC& member) {
    std::vector<Text> names(member.cParams + 1);
    UINT count = 0;
    type.GetNames(member.memid, &names[0], names.size(), &count);
    if (member.invkind != INVOKE_FUNC && member.cParams == 0) return Narrow(names[0]);
    std::string text = Narrow(names[0]) + "(";
    for (int i = 0; i < member.cParams; ++i) {
      const PARAMDESC& parameter = member.lprgelemdescParam[i].paramdesc;
      text.append(i > 0 ? "," : "").append(Narrow(names[i + 1]));
      if (parameter.wParamFlags & PARAMFLAG_FOUT) text += "&";
      if (parameter.wParamFlags & PARAMFLAG_FOPT) text += "?";
      if (parameter.wParamFlags & PARAMFLAG_FHASDEFAULT) {
        OwnedVariant value;
        EXPECT_OK(VariantChangeType(&value, &parameter.pparamdescex->varDefaultValue, 0, VT_BSTR));
        text += Narrow(Text(value.bstrVal));
      }
    }
    return text + ")";
  }

  std::map<std::string, ComPtr<ITypeInfo>> types_;
};

TEST_F(TypeLibrary, EveryMemberIsInItsSlot) {
  const std::string regression =
      "DefineUserModel(Definition,Locale?0,Description?) "
      "DefineUserModelSub(Definition,Locale?0) DefineInternalModel(ModelID) IsValidModel "
      "ModelType NumIndependentVariables ModelDefinition ModelDefinitionLocal "
      "RegressionParameters MaxIterations= MaxUnchangedIterations= RegressionTolerance= Tag= "
      "Fit(XObservations&,YObservations&) FitAlt(XObservations&,YObservations&) "
      "FitWeighted(XObservations&,YObservations&,StandardDeviations&) "
      "FitWeightedAlt(XObservations&,YObservations&,StandardDeviations&) ClearFit() IsSolved "
      "LastSolveError NumObservations IsWeighted NumIterations NumUnchangedIterations "
      "ResidualSum ResidualAverage SSE SSENorm SST SSR R2 R2Adjust StandardError DurbinWatson "
      "ProbF DOFRegression DOFError DOFTotal ResultTables PredictArray(XValues&) "
      "PredictArrayAlt(XValues&) SaveLog(FilePath,Append?0) "
      "SaveTSL(FilePath,MajorVersion,MinorVersion) ";
  const std::pair<std::string, std::string> interfaces[] = {
      {"_DataSeries",
       "Tag= Name NumObservations AddObservation(Value) RemoveObservation(ObservationIndex?-1) "
       "RegressionKey= Fill(StartValue,Increment,NumObservations,AppendData?0) "
       "RemoveAllObservations() Prune(Value,LogicalOperator) "
       "ImportFromArray(DataArray&,AppendData?0) ExportToArray() "
       "ExportToFile(FilePath,IncludeName?0,SaveFormatted?0,AppendData?0) NumberDisplayFormat= "
       "ImportFromFile(FilePath,AppendData&?0,DecimalSeparator?,DateSeparator?) IsReadOnly "
       "Maximum Minimum Mean Sum MeanAbsoluteDeviation MeanSquareDeviation Median Range "
       "RootMeanSquare StandardDeviation SumOfSquaredDeviation Variance Kurtosis Skewness "
       "Sort(SortDirection?0) Transform(Transformation) Translate(Factor) Multiply(Factor) "
       "ImportFromArrayAlt(DataArray&,AppendData?0) ExportToArrayAlt() "
       "SetObservation(ObservationIndex,Value) GetObservation(ObservationIndex) "
       "GetObservationFormatted(ObservationIndex) GetObservationIndex(SearchType,SearchValue?)"},
      {"_DataCollection",
       "AddSeries(Name,PreAllocation?0) Item(SeriesIndex)#0 Count RemoveSeries(SeriesIndex?) "
       "Prune(Value,LogicalOperator) NewEnum#-4 ImportSeriesFromArray(DataArray&,NameArray&) "
       "NumObservationsMax NumObservationsMin RemoveAllSeries() ClearRegressionKeys() "
       "ExportSeriesToFile(FilePath,IncludeNames?0,SaveFormatted?0,AppendData?0) "
       "ExportSeriesToArray() SetNumberDisplayFormats(FormatString) "
       "ImportSeriesFromFile(FilePath,NameArray&,Delimiter?0,DecimalSeparator?,DateSeparator?,"
       "MissingQualifier?) "
       "IsReadOnly Sort(SortDirection?0) PruneOnSeries(SeriesIndex,Value,LogicalOperator) "
       "SortOnSeries(SeriesIndex,SortDirection?0) "
       "ImportNamedSeriesFromFile(FilePath,Delimiter?0,DecimalSeparator?,DateSeparator?,"
       "MissingQualifier?) "
       "ExportSeriesToArrayAlt() ImportSeriesFromArrayAlt(DataArray&,NameArray&) "
       "ImportSeriesFromFileAlt(FilePath,NameArray&,Delimiter?0,DecimalSeparator?,DateSeparator?,"
       "MissingQualifier?) "
       "CalculateCorrelation(SeriesIndex1,SeriesIndex2) "
       "CalculateCovariance(SeriesIndex1,SeriesIndex2)"},
      {"_ModelDefinition", "Y= F1= F2= F3= F4= F5= F6= F7= F8= F9= Description="},
      {"_RegressionParameter",
       "StandardError Name Value ProbT InitialEstimate= InitialEstimateType= "
       "CalculateCIDelta(Percent)"},
      {"_RegressionParameters",
       "Item(ParameterIndex)#0 Count NewEnum#-4 SetDefaultEstimates() "
       "CalculateCovariance(ParameterIndex1,ParameterIndex2)"},
      {"_NonlinearRegression",
       regression +
           "DefineExternalModel(Parameters&,ExternalDerivatives?0) "
           "DefineExternalModelAlt(Parameters&,ExternalDerivatives?0) FitCollection(ObservedData) "
           "PredictValue(XValue) CalculateDerivative(XValue) "
           "CalculateRoots(YValue,XLowerBound,XUpperBound,NumIntervals?100) "
           "CalculateRootsAlt(YValue,XLowerBound,XUpperBound,NumIntervals?100) "
           "CalculateIntegral(XLowerBound,XUpperBound)"},
      {"_MultipleNonlinearRegression",
       regression +
           "DefineExternalModel(NumIndependentVars,Parameters&,ExternalDerivatives?0) "
           "DefineExternalModelAlt(NumIndependentVars,Parameters&,ExternalDerivatives?0) "
           "FitCollection(ObservedData) PredictValue(XValues&) PredictValueAlt(XValues&) "
           "CalculateDerivative(XValues&,XIndex) CalculateDerivativeAlt(XValues&,XIndex) "
           "CalculateRoots(YValue,XValues&,XIndex,XLowerBound,XUpperBound,NumIntervals?100) "
           "CalculateRootsAlt(YValue,XValues&,XIndex,XLowerBound,XUpperBound,NumIntervals?100)"},
      {"_NonlinearRegressionEvents",
       "IterationComplete(Iteration,SSE,Abort&)#1 "
       "EvaluateExternal(ParameterValues&,XValue,Result&,Success&)#2 "
       "EvaluateExternalAlt(ParameterValues&,XValue,Result&,Success&)#3 "
       "DerivativeExternal(ParameterValues&,XValue,dParameterValues&,Success&)#4 "
       "DerivativeExternalAlt(ParameterValues&,XValue,dParameterValues&,Success&)#5"},
      {"_MultipleNonlinearRegressionEvents",
       "IterationComplete(Iteration,SSE,Abort&)#1 "
       "EvaluateExternal(ParameterValues&,XValues&,Result&,Success&)#2 "
       "EvaluateExternalAlt(ParameterValues&,XValues&,Result&,Success&)#3 "
       "DerivativeExternal(ParameterValues&,XValues&,dParameterValues&,Success&)#4 "
       "DerivativeExternalAlt(ParameterValues&,XValues&,dParameterValues&,Success&)#5"},
      {"_CubicInformation", "a b c d UpperBound LowerBound Interval"},
      {"_CubicSpline",
       "GetCubicByInterval(Interval) GetCubicByValue(XValue) NumIntervals LastSolveError "
       "CalculateIntegral(XLowerBound,XUpperBound) Fit(XObservations&,YObservations&) "
       "FitCollection(ObservedData) "
       "CalculateRoots(YValue,XLowerBound,XUpperBound,NumIntervals?100) "
       "CalculateDerivative(XValue) ResultTables NumObservations SaveLog(FilePath,Append?0) "
       "SaveTSL(FilePath,MajorVersion,MinorVersion) PredictValue(XValue) PredictArray(XValues&) "
       "IsSolved Tag= ClearFit() FitAlt(XObservations&,YObservations&) PredictArrayAlt(XValues&) "
       "CalculateRootsAlt(YValue,XLowerBound,XUpperBound,NumIntervals?100)"},
      {"_GlobalConstants",
       "mrvMajorVersion() mrvMinorVersion() mrvRevision() mrvDeveloper() mrvURL() mrvCopyright()"},
  };
  for (const auto& [name, members] : interfaces) EXPECT_EQ(Members(name), members);
}

// Object browsers show these texts, and hosts' documentation quotes them.
TEST_F(TypeLibrary, MembersCarryTheirHelpStrings) {
  constexpr const char* kEvaluation =
      "This event occurs for external regression models when model evaluations are requested";
  constexpr const char* kPredictValue =
      "Returns a predicted value (Double) from the supplied value";
  constexpr const char* kPredictArray =
      "Returns a zero-based one-dimensional array (Double) of predicted values from the supplied "
      "values";
  constexpr const char* kPredictArrayAlt =
      "Returns a zero-based one-dimensional array (Variant) of predicted values from the supplied "
      "values";
  constexpr const char* kDefineInternalModel =
      "Defines an internal, or pre-defined regression model";
  const struct {
    const char* type;
    const wchar_t* member;
    const char* help;
  } expected[] = {
      {"_ModelDefinition", L"Y",
       "Sets/Returns the final required sub-definition for user-defined models (String)"},
      {"_ModelDefinition", L"F1",
       "Sets/Returns the first sub-definition for user-defined models (String)"},
      {"_ModelDefinition", L"F2",
       "Sets/Returns the second sub-definition for user-defined models (String)"},
      {"_ModelDefinition", L"F3",
       "Sets/Returns the third sub-definition for user-defined models (String)"},
      {"_ModelDefinition", L"F4",
       "Sets/Returns the fourth sub-definition for user-defined models (String)"},
      {"_ModelDefinition", L"F5",
       "Sets/Returns the fifth sub-definition for user-defined models (String)"},
      {"_ModelDefinition", L"F6",
       "Sets/Returns the sixth sub-definition for user-defined models (String)"},
      {"_ModelDefinition", L"F7",
       "Sets/Returns the seventh sub-definition for user-defined models (String)"},
      {"_ModelDefinition", L"F8",
       "Sets/Returns the eighth sub-definition for user-defined models (String)"},
      {"_ModelDefinition", L"F9",
       "Sets/Returns the ninth sub-definition for user-defined models (String)"},
      {"_ModelDefinition", L"Description",
       "Sets/Returns the description for user-defined models (String)"},
      {"_RegressionParameter", L"StandardError",
       "Returns the standard error for the regression parameter"},
      {"_RegressionParameter", L"Name", "Returns the literal name (String) of a parameter"},
      {"_RegressionParameter", L"Value",
       "Returns the optimized (fitted) value for the regression parameter"},
      {"_RegressionParameter", L"ProbT",
       "Returns the p value (Double) for the regression parameter"},
      {"_RegressionParameter", L"InitialEstimate",
       "Sets/Returns the initial estimate values for the parameter (Double) for performing "
       "nonlinear regression"},
      {"_RegressionParameter", L"InitialEstimateType",
       "Sets/Returns the initial estimate type for the parameter (Long) for performing nonlinear "
       "regression"},
      {"_RegressionParameter", L"CalculateCIDelta",
       "Calculates the parameter confidence interval (Double) at the specified level for the "
       "solved regression model"},
      {"_RegressionParameters", L"Item",
       "Returns a specific member of a RegressionParameters object (RegressionParameter) either "
       "by position or by Name"},
      {"_RegressionParameters", L"Count",
       "Returns the number of RegressionParameter objects (Long) in the collection"},
      {"_RegressionParameters", L"NewEnum", ""},
      {"_RegressionParameters", L"SetDefaultEstimates",
       "Resets the default initial estimates for all RegressionParameter objects in the "
       "collection"},
      {"_RegressionParameters", L"CalculateCovariance",
       "Calculates the covariance (Double) between two regression parameters in a regression "
       "model (Double)"},
      {"_NonlinearRegression", L"DefineInternalModel", kDefineInternalModel},
      {"_NonlinearRegression", L"FitCollection",
       "Performs weighted or un-weighted nonlinear regression analysis on the supplied "
       "DataCollection"},
      {"_NonlinearRegression", L"PredictValue", kPredictValue},
      {"_NonlinearRegression", L"PredictArray", kPredictArray},
      {"_NonlinearRegression", L"PredictArrayAlt", kPredictArrayAlt},
      {"_MultipleNonlinearRegression", L"DefineInternalModel", kDefineInternalModel},
      {"_MultipleNonlinearRegression", L"FitCollection",
       "Performs weighted or un-weighted nonlinear regression analysis on the supplied "
       "DataCollection object"},
      {"_MultipleNonlinearRegression", L"PredictValue", kPredictValue},
      {"_MultipleNonlinearRegression", L"PredictValueAlt",
       "Returns a predicted value (Double) from the supplied values"},
      {"_MultipleNonlinearRegression", L"PredictArray", kPredictArray},
      {"_MultipleNonlinearRegression", L"PredictArrayAlt", kPredictArrayAlt},
      {"_NonlinearRegressionEvents", L"EvaluateExternal", kEvaluation},
      {"_NonlinearRegressionEvents", L"EvaluateExternalAlt", kEvaluation},
      {"_MultipleNonlinearRegressionEvents", L"EvaluateExternal", kEvaluation},
      {"_MultipleNonlinearRegressionEvents", L"EvaluateExternalAlt", kEvaluation},
  };
  for (const auto& each : expected) {
    ITypeInfo& type = *types_.at(each.type).Get();
    LPOLESTR name = const_cast<LPOLESTR>(each.member);
    MEMBERID id = MEMBERID_NIL;
    ASSERT_OK(type.GetIDsOfNames(&name, 1, &id)) << each.type;
    Text help;
    EXPECT_OK(type.GetDocumentation(id, nullptr, &help, nullptr, nullptr));
    EXPECT_EQ(Narrow(help), each.help) << each.type << " " << Narrow(Text(each.member));
  }
}

TEST_F(TypeLibrary, SixOfTheTenClassesAreCreatable) {
  constexpr int kCreatable = TYPEFLAG_FCANCREATE;
  const std::map<std::string, int> expected = {
      {"CubicInformation", 0},
      {"CubicSpline", kCreatable},
      {"DataCollection", kCreatable},
      {"DataSeries", 0},
      // Hosts call the members of its predeclared instance as global names.
      {"GlobalConstants", kCreatable | TYPEFLAG_FAPPOBJECT | TYPEFLAG_FPREDECLID},
      {"ModelDefinition", kCreatable},
      {"MultipleNonlinearRegression", kCreatable},
      {"NonlinearRegression", kCreatable},
      {"RegressionParameter", 0},
      {"RegressionParameters", 0},
  };
  std::map<std::string, int> classes;
  for (const auto& [name, type] : types_) {
    const TYPEATTR attributes = AttributesOf(name);
    if (attributes.typekind != TKIND_COCLASS) continue;
    classes[name] = attributes.wTypeFlags;
    // The second interface of a class is that of its events.
    EXPECT_EQ(attributes.cImplTypes, name.ends_with("Regression") ? 2 : 1) << name;
  }
  EXPECT_EQ(classes, expected);
}

TEST_F(TypeLibrary, EnumerationsEndAsThoseOfTheLibrary) {
  const struct {
    const char* type;
    int count;
    const char* last_name;
    int last_value;
  } enumerations[] = {
      {"ErrorCodeEnum", 42, "mrvErrorExpectedVariantArray", morvane::mrvErrorExpectedVariantArray},
      {"General", 1, "mrvLast", morvane::mrvLast},
      {"TransformTypeEnum", 7, "mrvTransformInvertNaturalLog",
       morvane::mrvTransformInvertNaturalLog},
      {"SortTypeEnum", 2, "mrvSortDescending", morvane::mrvSortDescending},
      {"LogicalTypeEnum", 5, "mrvLogicalGreaterThanOrEqualTo",
       morvane::mrvLogicalGreaterThanOrEqualTo},
      {"DelimiterTypeEnum", 4, "mrvDelimiterSemicolon", morvane::mrvDelimiterSemicolon},
      {"SearchTypeEnum", 3, "mrvValue", morvane::mrvValue},
      {"ModelTypeEnum", 3, "mrvModelExternal", morvane::mrvModelExternal},
      {"InputLocaleEnum", 2, "mrvLocaleLocal", morvane::mrvLocaleLocal},
      {"EstimateTypeEnum", 2, "mrvEstimateAdjust", morvane::mrvEstimateAdjust},
  };
  for (const auto& each : enumerations) {
    ASSERT_EQ(AttributesOf(each.type).cVars, each.count) << each.type;
    ITypeInfo& type = *types_.at(each.type).Get();
    VARDESC* last = nullptr;
    ASSERT_OK(type.GetVarDesc(each.count - 1, &last));
    Text name;
    type.GetDocumentation(last->memid, &name, nullptr, nullptr, nullptr);
    EXPECT_EQ(Narrow(name), each.last_name);
    EXPECT_EQ(last->lpvarValue->lVal, each.last_value) << each.type;
    type.ReleaseVarDesc(last);
  }
}

}  // namespace
}  // namespace host
