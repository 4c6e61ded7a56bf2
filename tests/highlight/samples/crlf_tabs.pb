Interface IShape
  Area.d()
EndInterface

Structure Shape
	vtable.i
	w.d : h.d
EndStructure

Procedure.d ShapeArea(*self.Shape)
	ProcedureReturn *self\w * *self\h
EndProcedure
; a CRLF file with tabs, and an unterminated "string on the last line
s$ = "open