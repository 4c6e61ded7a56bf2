/*
 * Of copies the context's selected objects and text, background and mixing settings out of the
 * context, and RestoreTo writes every one of them back.
 */
#include "print/windows_devices/page_attributes.h"

namespace lw::windows_devices {

namespace {

// A null handle is skipped. An object that is still selected is not selected again, so
// SelectObject runs only when the page change replaced that object.
void Reselect(HDC context, UINT type, HGDIOBJ object) {
    if (object != nullptr && GetCurrentObject(context, type) != object) {
        SelectObject(context, object);
    }
}

}  // namespace

PageAttributes PageAttributes::Of(HDC context) {
    PageAttributes kept;
    kept.font_ = GetCurrentObject(context, OBJ_FONT);
    kept.brush_ = GetCurrentObject(context, OBJ_BRUSH);
    kept.pen_ = GetCurrentObject(context, OBJ_PEN);
    kept.textAlign_ = GetTextAlign(context);
    kept.textColour_ = GetTextColor(context);
    kept.backgroundMode_ = GetBkMode(context);
    kept.backgroundColour_ = GetBkColor(context);
    kept.pixelMixing_ = GetROP2(context);
    return kept;
}

void PageAttributes::RestoreTo(HDC context) const {
    Reselect(context, OBJ_FONT, font_);
    Reselect(context, OBJ_BRUSH, brush_);
    Reselect(context, OBJ_PEN, pen_);
    SetTextAlign(context, textAlign_);
    SetTextColor(context, textColour_);
    SetBkMode(context, backgroundMode_);
    SetBkColor(context, backgroundColour_);
    SetROP2(context, pixelMixing_);
}

}  // namespace lw::windows_devices
