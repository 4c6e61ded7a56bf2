; Low-level corners: pointers, bit masks, assembler, labels, modules, data.
DeclareModule Bits
  #Mask = %1111 | $F0
  Declare.i CountSet(value.i)
EndDeclareModule

Module Bits
  Procedure.i CountSet(value.i)
    Protected count = 0
    While value
      count + value & 1
      value >> 1
    Wend
    ProcedureReturn count
  EndProcedure
EndModule

UseModule Bits

Define *buffer = AllocateMemory(64), *cursor.Ascii
Define a = 7, b = 3, c.q = 1.5e-3 * 2E4

*cursor = *buffer
*cursor\a = 'A'
PokeB(*buffer + 1, ~a & $FF)
Debug a % b, a%b, a*b, *cursor\a, Bits::CountSet(Bits::#Mask)
Debug 'xy' << 2 >> 1, a <> b, a >= b, a => b, a ! b

EnableASM
  ! mov eax, [v_a]   ; inline assembler stays one token
  !inc eax
DisableASM

Goto Finish
Skipped: Debug "never"
Finish:
  Debug "größe: " + ~"tab\there, quote \" and backslash \\"
  Restore Values
  Read.l a : Read.s text$

CompilerIf #PB_Compiler_OS = #PB_OS_Windows
  Debug "Windows"
CompilerElse
  Debug "elsewhere" ; '€' in a comment
CompilerEndIf

DataSection
  Values:
  Data.l 10, -20, $7FFFFFFF
  Data.s "résumé", "naïve", "𝄞 clef"
EndDataSection
FreeMemory(*buffer)
