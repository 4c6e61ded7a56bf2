; Listwright viewer-copy fixture: long lines that wrap onto further rows, indentation
; by tabs at several depths, by spaces, and blank lines, over several pages.
;
; The long line after "Case 0" in Cell2 begins the second page: a line is kept whole on
; one page, so its rows do not fit at the foot of the first.
;
; Größe, Maß und Preis in € — a comment with characters beyond ASCII.

EnableExplicit

#Columns      = 12
#Separator$   = " | "
#Wide$        = "left      middle      right"

Structure Column
	Title$
	Width.i
	Align.b
EndStructure

Global Dim Columns.Column(#Columns)
Global NewMap Totals.d()


; Two blank lines above, and a line that holds only a tab below.
	
Procedure.s Cell1(Row.i, Column.i, Value.d, Unit$ = "mm", Precision.i = 2, Padding.i = 4, Fill$ = " ", Prefix$ = "", Suffix$ = "")
	Protected Text$ = Prefix$ + StrD(Value, Precision) + " " + Unit$ + Suffix$
	If Len(Text$) < Padding
		Text$ = LSet(Text$, Padding, Fill$)
	EndIf
	Select Column
		Case 0
			If Row % 2 = 0 And Value > 1000 And Unit$ <> "" And Precision > 0 And Padding > 0 And Fill$ <> "" And Prefix$ = "" And Suffix$ = ""
				Text$ = "(" + Text$ + ")"
			EndIf
		Default
			Totals(Str(Column)) + Value
	EndSelect
	ProcedureReturn Text$
EndProcedure

Procedure.s Cell2(Row.i, Column.i, Value.d, Unit$ = "mm", Precision.i = 2, Padding.i = 5, Fill$ = " ", Prefix$ = "", Suffix$ = "")
	Protected Text$ = Prefix$ + StrD(Value, Precision) + " " + Unit$ + Suffix$
	If Len(Text$) < Padding
		Text$ = LSet(Text$, Padding, Fill$)
	EndIf
	Select Column
		Case 0
			If Row % 2 = 0 And Value > 1000 And Unit$ <> "" And Precision > 0 And Padding > 0 And Fill$ <> "" And Prefix$ = "" And Suffix$ = ""
				Text$ = "(" + Text$ + ")"
			EndIf
		Default
			Totals(Str(Column)) + Value
	EndSelect
	ProcedureReturn Text$
EndProcedure

Procedure.s Cell3(Row.i, Column.i, Value.d, Unit$ = "mm", Precision.i = 2, Padding.i = 6, Fill$ = " ", Prefix$ = "", Suffix$ = "")
	Protected Text$ = Prefix$ + StrD(Value, Precision) + " " + Unit$ + Suffix$
	If Len(Text$) < Padding
		Text$ = LSet(Text$, Padding, Fill$)
	EndIf
	Select Column
		Case 0
			If Row % 2 = 0 And Value > 1000 And Unit$ <> "" And Precision > 0 And Padding > 0 And Fill$ <> "" And Prefix$ = "" And Suffix$ = ""
				Text$ = "(" + Text$ + ")"
			EndIf
		Default
			Totals(Str(Column)) + Value
	EndSelect
	ProcedureReturn Text$
EndProcedure

Procedure.s Cell4(Row.i, Column.i, Value.d, Unit$ = "mm", Precision.i = 2, Padding.i = 7, Fill$ = " ", Prefix$ = "", Suffix$ = "")
	Protected Text$ = Prefix$ + StrD(Value, Precision) + " " + Unit$ + Suffix$
	If Len(Text$) < Padding
		Text$ = LSet(Text$, Padding, Fill$)
	EndIf
	Select Column
		Case 0
			If Row % 2 = 0 And Value > 1000 And Unit$ <> "" And Precision > 0 And Padding > 0 And Fill$ <> "" And Prefix$ = "" And Suffix$ = ""
				Text$ = "(" + Text$ + ")"
			EndIf
		Default
			Totals(Str(Column)) + Value
	EndSelect
	ProcedureReturn Text$
EndProcedure

Procedure.s Cell5(Row.i, Column.i, Value.d, Unit$ = "mm", Precision.i = 2, Padding.i = 8, Fill$ = " ", Prefix$ = "", Suffix$ = "")
	Protected Text$ = Prefix$ + StrD(Value, Precision) + " " + Unit$ + Suffix$
	If Len(Text$) < Padding
		Text$ = LSet(Text$, Padding, Fill$)
	EndIf
	Select Column
		Case 0
			If Row % 2 = 0 And Value > 1000 And Unit$ <> "" And Precision > 0 And Padding > 0 And Fill$ <> "" And Prefix$ = "" And Suffix$ = ""
				Text$ = "(" + Text$ + ")"
			EndIf
		Default
			Totals(Str(Column)) + Value
	EndSelect
	ProcedureReturn Text$
EndProcedure

Procedure.s Cell6(Row.i, Column.i, Value.d, Unit$ = "mm", Precision.i = 2, Padding.i = 9, Fill$ = " ", Prefix$ = "", Suffix$ = "")
	Protected Text$ = Prefix$ + StrD(Value, Precision) + " " + Unit$ + Suffix$
	If Len(Text$) < Padding
		Text$ = LSet(Text$, Padding, Fill$)
	EndIf
	Select Column
		Case 0
			If Row % 2 = 0 And Value > 1000 And Unit$ <> "" And Precision > 0 And Padding > 0 And Fill$ <> "" And Prefix$ = "" And Suffix$ = ""
				Text$ = "(" + Text$ + ")"
			EndIf
		Default
			Totals(Str(Column)) + Value
	EndSelect
	ProcedureReturn Text$
EndProcedure

Procedure.s Cell7(Row.i, Column.i, Value.d, Unit$ = "mm", Precision.i = 2, Padding.i = 10, Fill$ = " ", Prefix$ = "", Suffix$ = "")
	Protected Text$ = Prefix$ + StrD(Value, Precision) + " " + Unit$ + Suffix$
	If Len(Text$) < Padding
		Text$ = LSet(Text$, Padding, Fill$)
	EndIf
	Select Column
		Case 0
			If Row % 2 = 0 And Value > 1000 And Unit$ <> "" And Precision > 0 And Padding > 0 And Fill$ <> "" And Prefix$ = "" And Suffix$ = ""
				Text$ = "(" + Text$ + ")"
			EndIf
		Default
			Totals(Str(Column)) + Value
	EndSelect
	ProcedureReturn Text$
EndProcedure

Procedure.s Cell8(Row.i, Column.i, Value.d, Unit$ = "mm", Precision.i = 2, Padding.i = 11, Fill$ = " ", Prefix$ = "", Suffix$ = "")
	Protected Text$ = Prefix$ + StrD(Value, Precision) + " " + Unit$ + Suffix$
	If Len(Text$) < Padding
		Text$ = LSet(Text$, Padding, Fill$)
	EndIf
	Select Column
		Case 0
			If Row % 2 = 0 And Value > 1000 And Unit$ <> "" And Precision > 0 And Padding > 0 And Fill$ <> "" And Prefix$ = "" And Suffix$ = ""
				Text$ = "(" + Text$ + ")"
			EndIf
		Default
			Totals(Str(Column)) + Value
	EndSelect
	ProcedureReturn Text$
EndProcedure

    ; Indented by four spaces, not by a tab.
    Define Line$ = Cell1(1, 0, 2500.5) + #Separator$ + Cell2(1, 1, 12.25, "kg") + #Separator$ + Cell3(1, 2, 0.125, "m", 3) + #Separator$ + Cell4(1, 3, 99.99, "€")

If OpenConsole("Viewer copy")
	PrintN("A string with runs of spaces:   three,    four,     five, and a tab inside quotes:	there.")
	PrintN(Line$)
	CloseConsole()
EndIf
End
