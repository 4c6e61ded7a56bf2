// Text on the standard handles of a program built for the Windows GUI
// subsystem. Such a program has standard handles only when whoever starts it
// hands some over (a redirection, a pipe, Wine's own terminal); a console
// shows characters, a file or a pipe takes bytes.
#pragma once

#include <windows.h>

#include <string_view>

namespace lw {

// The standard handle `which` (STD_OUTPUT_HANDLE, STD_ERROR_HANDLE), or null
// when the program was given none.
HANDLE StandardHandle(DWORD which);

// Writes the program's byte text to `handle`: to a console as its characters,
// to a file or a pipe as the bytes themselves. False when there is no handle
// or not everything could be written.
bool WriteText(HANDLE handle, std::string_view bytes);

// Writes the bytes as they are, whatever `handle` is. False when there is no
// handle or not everything could be written.
bool WriteBytes(HANDLE handle, std::string_view bytes);

}  // namespace lw
