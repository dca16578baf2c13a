' Drives every class late-bound. The argument is the decimal separator that the user's locale must
' have. The script host gives no exit status after an error, so the last line says how it went.
Option Explicit

Const mrvErrorGeneral = &H80040201
Const mrvErrorInvalidKey = &H80040202
Const mrvErrorExpectedVariantArray = &H8004022A

Dim point, failures
point = WScript.Arguments(0)
failures = 0

Sub Check(what, holds)
  If holds Then Exit Sub
  WScript.Echo "FAILED: " & what
  failures = failures + 1
End Sub

Sub Near(what, actual, expected)
  Check what & " is " & actual, Abs(actual - expected) < 0.00001
End Sub

' An object that stands for its default property, as a cell or a field does.
Class Cell
  Public Default Property Get Value
    Value = 4
  End Property
End Class

Sub TestSeries
  Dim data, series, values, path
  Set data = CreateObject("Morvane.DataCollection")
  Set series = data.AddSeries("s")
  Check "an empty export", IsEmpty(series.ExportToArrayAlt)
  series.ImportFromArrayAlt Array(New Cell, "1" & point & "5", Empty, True, 9)
  series.RemoveObservation
  series.Sort
  values = series.ExportToArrayAlt
  Check "the elements", UBound(values) = 3 And values(0) = -1 And values(2) = 1.5 And values(3) = 4
  Check "the search for 0", series.GetObservationIndex(2) = 1
  Check "the search for 4", series.GetObservationIndex(2, 4) = 3
  Near "Median", series.Median, 0.75
  series.NumberDisplayFormat = "0.00"
  Check "the pattern", series.GetObservationFormatted(2) = "1" & point & "50"

  path = "series.txt"
  series.ExportToFile path
  series.ImportFromFile path, True, "."
  Near "the sum after appending", series.Sum, 9
  series.Fill 1, 1, 3
  series.ExportToFile path
  series.ImportFromFile path
  Near "the sum after replacing", series.Sum, 6
  series.ImportFromFile path, , point
  Near "the sum after replacing by default", series.Sum, 6
  CreateObject("Scripting.FileSystemObject").DeleteFile path
End Sub

' Stands for False, and sets `meddled` to 7 when the server's dispatcher reads it, which it does in
' the middle of a call that may take `meddled` by reference too.
Dim meddled
Class Meddler
  Public Default Property Get Value
    meddled = 7
    Value = False
  End Property
End Class

' A script passes its variables by reference, also where a member takes a Boolean or an array of
' Doubles by reference. They count as the values they hold, and stay as they were.
Sub TestVariablesByReference
  Dim data, series, path, flags, counts, flag, i, x, y, fit, predicted
  Set data = CreateObject("Morvane.DataCollection")
  Set series = data.AddSeries("s")
  path = "variables.txt"
  series.Fill 1, 1, 3
  series.ExportToFile path
  flags = Array(True, 1, "True", False)
  counts = Array(6, 9, 12, 3)
  For i = 0 To 3
    flag = flags(i)
    series.ImportFromFile path, flag
    Check "the count after AppendData " & flags(i), series.NumObservations = counts(i)
    Check "the variable " & flags(i), VarType(flag) = VarType(flags(i)) And flag = flags(i)
  Next

  ' Arrays of Doubles, which Wine's script engine cannot index, so a series reads them back.
  x = series.ExportToArray
  data.AddSeries("y").Fill 3, 2, 3
  y = data("y").ExportToArray
  Set fit = CreateObject("Morvane.NonlinearRegression")
  fit.DefineUserModel "a*x+b"
  fit.Fit x, y
  predicted = fit.PredictArray(x)
  data("y").ImportFromArray predicted, True
  Check "the count after importing a variable", data("y").NumObservations = 6
  Near "the prediction from variables", data("y").GetObservation(5), 7
  meddled = data("y").ExportToArray
  data.AddSeries("m").ImportFromArray meddled, New Meddler
  Check "an array that the script replaces during the call", data("m").NumObservations = 6 And _
      data("m").Sum = 30 And meddled = 7

  On Error Resume Next
  flag = "maybe"
  series.ImportFromFile path, flag
  Check "a flag of no Boolean, " & Err.Number, Err.Number = 13 And series.NumObservations = 3
  Err.Clear
  x = Array(1, 2, 3)
  fit.Fit x, y
  Check "an array of Variants for Doubles, " & Err.Number, Err.Number = 13
  CreateObject("Scripting.FileSystemObject").DeleteFile path
End Sub

Sub TestCollection
  Dim data, series, names, table(2, 1), row, exported
  For row = 0 To 2
    table(row, 0) = row
    table(row, 1) = 10.5 - 2 * row
  Next
  Set data = CreateObject("Morvane.DataCollection")
  data.ImportSeriesFromArrayAlt table, Array("p", "q")
  data.SortOnSeries "q"
  exported = data.ExportSeriesToArrayAlt
  Check "the table", UBound(exported, 1) = 2 And exported(0, 0) = 2 And exported(2, 1) = 10.5
  Check "the default member", data("Q") Is data.Item(2)

  data.ExportSeriesToFile "table.txt", True
  data.RemoveSeries
  data.ImportSeriesFromFileAlt "table.txt", Array("r", "s"), , "."
  data.RemoveSeries 1
  For Each series In data
    names = names & series.Name
  Next
  Check "For Each gives " & names, names = "rs"
  Near "the correlation", data.CalculateCorrelation("r", 2), -1
  CreateObject("Scripting.FileSystemObject").DeleteFile "table.txt"
End Sub

Sub TestRegression
  Dim fit, parameter, names, roots, x
  Set fit = CreateObject("Morvane.NonlinearRegression")
  fit.DefineUserModel "0.5*a*x+b"
  Check "the local notation", fit.ModelDefinitionLocal.Y = "0" & point & "5*a*x+b"
  fit.MaxIterations = 100
  fit.RegressionParameters("a").InitialEstimate = 3
  x = Array(0, 1, 2, 3)
  fit.FitAlt x, Array(1.1, 2.9, 4.9, 7.1)
  Check fit.LastSolveError, fit.IsSolved
  For Each parameter In fit.RegressionParameters
    names = names & parameter.Name
  Next
  Check "the parameters", names = "ab" And fit.MaxIterations = 100 And fit.ModelType = 0
  Near "a", fit.RegressionParameters("a").Value, 4
  Near "SSE", fit.SSE, 0.04
  Near "the integral", fit.CalculateIntegral(0, 2), 6
  roots = fit.CalculateRootsAlt(6, 0, 3)
  Near "the root", roots(0), 2.5
  Check "no root", IsEmpty(fit.CalculateRootsAlt(60, 0, 3))

  Dim spline
  Set spline = CreateObject("Morvane.CubicSpline")
  spline.FitCollection fit.ResultTables
  Near "the spline at a knot", spline.PredictValue(2), 4.9
  Near "its third cubic", spline.GetCubicByValue(2.5).d, 4.9
End Sub

Sub TestMultipleRegression
  Dim fit, definition, x(4, 1), y(4), row, predicted
  For row = 0 To 4
    x(row, 0) = row
    x(row, 1) = row * row
    y(row) = 3 * row - row * row
  Next
  Set definition = CreateObject("Morvane.ModelDefinition")
  definition.F1 = "a*x1"
  definition.Y = "F1+b*x2"
  Set fit = CreateObject("Morvane.MultipleNonlinearRegression")
  fit.DefineUserModelSub definition
  fit.FitWeightedAlt x, y, Array(1, 2, 1, 2, 1)
  Check fit.LastSolveError, fit.IsSolved And fit.IsWeighted
  Near "the prediction", fit.PredictValueAlt(Array(10, 1)), 29
  Near "the derivative", fit.CalculateDerivativeAlt(Array(1, 1), 1), -1
  predicted = fit.PredictArrayAlt(x)
  Near "the last row", predicted(4), -4

  On Error Resume Next
  fit.CalculateRootsAlt 0, Array(1), 0, 0, 1
  Check "a plain run-time error, " & Err.Number, Err.Number = 9
End Sub

Sub TestErrors
  Dim fit, data, series
  Set fit = CreateObject("Morvane.NonlinearRegression")
  Set data = CreateObject("Morvane.DataCollection")
  fit.DefineInternalModel 1
  On Error Resume Next
  Set series = data("none")
  Check "Err.Number", Err.Number = mrvErrorInvalidKey
  Check "Err.Source", Err.Source = "Morvane"
  Check "Err.Description", Err.Description = "Invalid key or index"
  Check "Err.HelpContext", Err.HelpContext = 10002
  fit.FitAlt 1, 2
  Check "a number for an array", Err.Number = mrvErrorExpectedVariantArray
  fit.FitAlt Array(1, "one"), Array(1, 2)
  Check Err.Description, Err.Description = "General Error: Type mismatch"
  Err.Clear
  fit.FitCollection fit
  Check "an object of another class", Err.Number <> 0
  fit.DefineUserModelSub Nothing
  Check "no object", Err.Number = mrvErrorGeneral
End Sub

TestSeries
TestVariablesByReference
TestCollection
TestRegression
TestMultipleRegression
TestErrors
Check "the version", CreateObject("Morvane.GlobalConstants").mrvMajorVersion >= 2
If failures = 0 Then WScript.Echo "passed"
