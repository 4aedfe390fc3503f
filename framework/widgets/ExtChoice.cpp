/*
 * Keeps a value array parallel to the choice's items and maps selections to and from those values
 * by index. SetValue matches case-sensitively and ignores values that lie beyond the items.
 */
#include "framework/widgets/ExtChoice.h"

wxBEGIN_EVENT_TABLE(ExtChoice, wxChoice)
wxEND_EVENT_TABLE()

int ExtChoice::AddValue(const wxString& value) { return static_cast<int>(mValues.Add(value)); }

void ExtChoice::SetValue(const wxString& value)
{
    const int index = mValues.Index(value, true);
    if (index != wxNOT_FOUND && index < static_cast<int>(GetCount()))
        SetSelection(index);
}

wxString ExtChoice::GetValue() const
{
    const int index = GetSelection();
    if (index == wxNOT_FOUND || index >= static_cast<int>(mValues.GetCount()))
        return "BAD-VALUE";
    return mValues[index];
}
