/*
 * Builds the shared bitmaps from XPM data into process-wide globals, and picks the message-box
 * icon for a set of style flags.
 */
#include "framework/widgets/SharedBitmaps.h"

#include "resources/box_error.xpm"
#include "resources/box_info.xpm"
#include "resources/box_question.xpm"
#include "resources/box_warning.xpm"
#include "resources/line_note.xpm"
#include "resources/mark_error.xpm"
#include "resources/mark_other.xpm"

#include <wx/defs.h>

wxBitmap gBmpMarkError;
wxBitmap gBmpMarkOther;
wxBitmap gBmpBoxError;
wxBitmap gBmpBoxWarning;
wxBitmap gBmpBoxQuestion;
wxBitmap gBmpBoxInfo;
wxBitmap gBmpLineNote;

namespace {

// Ties each global bitmap to the XPM data it is built from.
const struct {
    wxBitmap* bitmap;
    const char* const* xpm;
} kImages[] = {
    {&gBmpMarkError, mark_error_xpm}, {&gBmpMarkOther, mark_other_xpm},     {&gBmpBoxError, box_error_xpm},
    {&gBmpBoxWarning, box_warning_xpm}, {&gBmpBoxQuestion, box_question_xpm}, {&gBmpBoxInfo, box_info_xpm},
    {&gBmpLineNote, line_note_xpm},
};

// Tested in this order, each flag that is set replacing the earlier choice.
const struct {
    long flag;
    const wxBitmap* bitmap;
} kBoxIcons[] = {
    {wxICON_HAND, &gBmpBoxError},
    {wxICON_EXCLAMATION, &gBmpBoxWarning},
    {wxICON_INFORMATION, &gBmpBoxInfo},
    {wxICON_QUESTION, &gBmpBoxQuestion},
};

}  // namespace

void LoadBitmaps()
{
    // Each call rebuilds every bitmap from its XPM data.
    for (const auto& image : kImages)
        *image.bitmap = wxBitmap(image.xpm);
}

const wxBitmap* BoxIconFor(long style)
{
    const wxBitmap* chosen = nullptr;
    // Later matches win: wxICON_HAND | wxICON_QUESTION gives the question icon. No flag gives
    // null.
    for (const auto& icon : kBoxIcons)
        if (style & icon.flag)
            chosen = icon.bitmap;
    return chosen;
}
