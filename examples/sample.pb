; Listwright sample: a small console program that keeps a stock of parts,
; written to show how a listing prints every kind of token the IDE colours.
;
; Token kinds: keywords, functions, comments, #constants, "strings", numbers,
; operators, .types, *pointers, separators, labels: and assembler lines.

EnableExplicit

#AppTitle$    = "Parts Stock"
#MaxParts     = 64
#ReorderLevel = 5
#Ratio        = 1.25

Structure Part
	Name$
	Code.l
	Count.w
	Price.d
EndStructure

Enumeration Command
	#CommandList
	#CommandAdd
	#CommandQuit
EndEnumeration

Global NewList Stock.Part()
Global Total.d = 0.0, Errors.i = 0

Declare.i FindPart(Code.l)
Declare   PrintPart(*Item.Part)

; Adds a part, or raises the count of the one that has its code.
Procedure.i AddPart(Name$, Code.l, Count.w, Price.d)
	Protected *Known.Part = FindPart(Code)
	If *Known
		*Known\Count + Count
		ProcedureReturn *Known
	EndIf
	If ListSize(Stock()) >= #MaxParts
		Errors + 1
		ProcedureReturn #Null
	EndIf
	AddElement(Stock())
	Stock()\Name$ = Name$
	Stock()\Code  = Code
	Stock()\Count = Count
	Stock()\Price = Price
	ProcedureReturn @Stock()
EndProcedure

Procedure.i FindPart(Code.l)
	ForEach Stock()
		If Stock()\Code = Code
			ProcedureReturn @Stock()
		EndIf
	Next
	ProcedureReturn #Null
EndProcedure

Procedure PrintPart(*Item.Part)
	Protected Line$ = LSet(*Item\Name$, 20) + RSet(Str(*Item\Count), 6) + "  " + StrD(*Item\Price, 2)
	If *Item\Count <= #ReorderLevel : Line$ + "  (reorder)" : EndIf
	PrintN(Line$)
EndProcedure

; The value of the whole stock.
Procedure.d StockValue()
	Protected Value.d = 0
	ForEach Stock()
		Value + Stock()\Count * Stock()\Price
	Next
	ProcedureReturn Value * #Ratio / 1.25
EndProcedure

; Mixes the bits of a part code; the result is left in the eax register.
Procedure.l Checksum(Code.l)
	EnableASM
	! mov eax, dword [p.v_Code]
	! xor eax, 0x5A5A5A5A
	! rol eax, 3
	DisableASM
	ProcedureReturn
EndProcedure

If OpenConsole(#AppTitle$) = 0
	End 1
EndIf

AddPart("Hex bolt M6", $1F40, 120, 0.08)
AddPart("Washer 6 mm", %1011, 3, 0.02)
AddPart("Bracket, zinc-plated steel, for shelves up to 40 cm deep", 4711, 12, 2.95)
AddPart("Hex bolt M6", $1F40, 30, 0.08)

Define Choice.i = #CommandList, Attempts = 0
Menu:
Attempts + 1
Select Choice
	Case #CommandList
		ForEach Stock() : PrintPart(@Stock()) : Next
		PrintN("Stock value: " + StrD(StockValue(), 2) + " in " + Str(ListSize(Stock())) + " lines, " + Str(Errors) + " rejected, after " + Str(Attempts) + " rounds")
	Case #CommandAdd
		AddPart("Spring", 77, 1, 0.5)
	Default
		PrintN("Unknown command")
EndSelect
If Attempts < 2 And Choice <> #CommandQuit : Choice = #CommandQuit : Goto Menu : EndIf

; This comment is deliberately long: a comment is never continued on a further row, so on paper it runs on past the right margin instead.
Input()
CloseConsole()
End
; IDE Options = PureBasic 6.10 LTS (Linux - x64)
; CursorPosition = 62
; FirstLine = 40
; Folding = --
; Markers = 33,76
; EnableXP
; EnableBuildCount = 17
