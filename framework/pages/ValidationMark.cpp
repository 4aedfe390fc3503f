/*
 * Implements the mark control, a fixed 20 x 20 window that starts in the given state. ResetErrors
 * clears the mark's pending message, AddError counts each non-empty message but keeps only the
 * first, and UpdateMark commits the pending message to the tool tip, the state and the enabled
 * flag.
 */
#include "framework/pages/ValidationMark.h"

#include "framework/widgets/SharedBitmaps.h"

#include <wx/dcclient.h>

int gValidationErrorCount = 0;

wxBEGIN_EVENT_TABLE(ValidationMark, wxControl)
    EVT_PAINT(ValidationMark::OnPaint)
    EVT_LEFT_DOWN(ValidationMark::OnLeftDown)
wxEND_EVENT_TABLE()

bool ValidationMark::Create(wxWindow* parent, wxWindowID id, int state)
{
    miState = state;
    if (!wxControl::Create(parent, id, wxDefaultPosition, wxSize(20, 20), wxNO_BORDER, wxDefaultValidator, "control"))
        return false;
    SetMinSize(wxSize(20, 20));
    return true;
}

void ValidationMark::ResetErrors()
{
    // The count is global, so any mark's reset zeroes it for all marks. Every reset must therefore
    // come before any collection.
    gValidationErrorCount = 0;
    msPending.clear();
}

void ValidationMark::AddError(const wxString& message)
{
    if (message.empty())
        return;
    ++gValidationErrorCount;
    if (msPending.empty())
        msPending = message;
}

void ValidationMark::UpdateMark()
{
    // msShown starts as "---", so the first commit runs even with no message and clears the tip.
    if (msPending == msShown)
        return;
    msShown = msPending;
    miState = msShown.empty() ? 0 : 1;
    if (msShown.empty())
        UnsetToolTip();
    else
        SetToolTip(msShown);
    // A mark with no message is disabled.
    Enable(miState != 0);
    Refresh(true);
}

void ValidationMark::OnPaint(wxPaintEvent& /*event*/)
{
    wxPaintDC dc(this);
    if (miState == 0)
        return;
    const wxBitmap& picture = miState == 1 ? gBmpMarkError : gBmpMarkOther;
    if (picture.IsOk())
        dc.DrawBitmap(picture, 0, 0, true);
}

// Setting the tool tip again shows the message once more at the pointer.
void ValidationMark::OnLeftDown(wxMouseEvent& /*event*/)
{
    if (msShown.empty())
        UnsetToolTip();
    else
        SetToolTip(msShown);
    Refresh(true);
}

ValidationMark* FindValidationMark(wxWindow* page, int controlId)
{
    // The mark's id is the control's id plus idMarkOffset.
    return page ? dynamic_cast<ValidationMark*>(page->FindWindow(controlId + idMarkOffset)) : nullptr;
}
