/*
 * A scoped object stores one print context in a file-level pointer for the highlighter callback,
 * which takes no context of its own; the destructor clears it, so later callbacks draw nothing and
 * return 0.
 */
#include "render/token_callback.h"

#include "render/row_render.h"

namespace lw {

namespace {
PrintContext* activeContext = nullptr;
}  // namespace

ActivePrintContext::ActivePrintContext(PrintContext& context) {
    activeContext = &context;
}

ActivePrintContext::~ActivePrintContext() {
    activeContext = nullptr;
}

int DrawTokenCallback(const char* token, int length, int type) {
    return activeContext == nullptr ? 0 : DrawToken(*activeContext, token, length, type);
}

}  // namespace lw
