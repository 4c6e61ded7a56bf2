; Inventory: a small program that keeps stock records in a list and a map.
EnableExplicit

#MaxItems = 500
#Title$ = "Stock report"

Structure Item
  name.s
  code.s{8}
  quantity.l
  price.d
  *supplier.Supplier
EndStructure

Structure Supplier
  name$
  Array phones.s(3)
EndStructure

Global NewList items.Item()
Global NewMap byCode.i()
Define total.d, i

Declare.d StockValue(List stock.Item())

Procedure AddItem(name.s, code.s, quantity.l, price.d)
  AddElement(items())
  items()\name = name
  items()\code = code
  items()\quantity = quantity
  items()\price = price
  byCode(code) = ListIndex(items())
  ProcedureReturn ListSize(items())
EndProcedure

Procedure.d StockValue(List stock.Item())
  Protected value.d
  ForEach stock()
    value + stock()\quantity * stock()\price
  Next
  ProcedureReturn value
EndProcedure

Procedure.s Padded(text$, width)
  If Len(text$) >= width
    ProcedureReturn Left(text$, width)
  EndIf
  ProcedureReturn text$ + Space(width - Len(text$))
EndProcedure

AddItem("Bolts M4", "B-004", 1200, 0.04)
AddItem("Washers", "W-010", 800, 0.01)
AddItem("Hinges ", "H-220", 35, 2.75)

total = StockValue(items())
Debug #Title$ + ": " + StrD(total, 2)

For i = 0 To ListSize(items()) - 1
  SelectElement(items(), i)
  Debug Padded(items()\name, 12) + RSet(Str(items()\quantity), 6)
Next i

If FindMapElement(byCode(), "W-010") And total > 10.0
  Debug "found at " + Str(byCode())
ElseIf total <= 0 Or total =< 0
  Debug "empty"
Else
  Debug ~"unexpected \"state\"\n"
EndIf
