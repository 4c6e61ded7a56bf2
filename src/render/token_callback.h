// The highlighter's callback carries no context of its own, so the print
// context it draws into is held here, and only while a run is printing.
#pragma once

#include "render/print_context.h"

namespace lw {

class ActivePrintContext {
  public:
    explicit ActivePrintContext(PrintContext& context);
    ~ActivePrintContext();
    ActivePrintContext(const ActivePrintContext&) = delete;
    ActivePrintContext& operator=(const ActivePrintContext&) = delete;
};

// The callback handed to the highlighter: DrawToken on the active context.
// Does nothing outside a run.
int DrawTokenCallback(const char* token, int length, int type);

}  // namespace lw
