' Fits a decay curve through the OLE Automation server. Register morvane.dll, then run:
'
'   cscript //nologo first_fit.vbs
Option Explicit

Dim fit, parameter
Set fit = CreateObject("Morvane.NonlinearRegression")
fit.DefineUserModel "a*exp(-b*x)+c"

' A script has only arrays of Variants, which the members ending in Alt take.
fit.FitAlt Array(0, 1, 2, 3, 4, 5, 6, 7), Array(6.02, 4.01, 2.86, 2.1, 1.69, 1.4, 1.26, 1.14)
If Not fit.IsSolved Then
  WScript.Echo fit.LastSolveError
  WScript.Quit 1
End If

For Each parameter In fit.RegressionParameters
  WScript.Echo parameter.Name & " = " & FormatNumber(parameter.Value, 4) & _
      " +/- " & FormatNumber(parameter.CalculateCIDelta(95), 4)
Next
WScript.Echo "R2 = " & FormatNumber(fit.R2, 6)
