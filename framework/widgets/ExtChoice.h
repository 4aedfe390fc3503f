// A choice whose items each carry an internal value beside the text shown.
#pragma once

#include <wx/arrstr.h>
#include <wx/choice.h>

class ExtChoice : public wxChoice {
public:
    ExtChoice() = default;
    ~ExtChoice() override = default;

    // Append the item's text with the library's Append alongside, so that
    // value i stays the value of item i.
    int AddValue(const wxString& value);
    // Selects the first item with this value; an unknown value changes nothing.
    void SetValue(const wxString& value);
    // The selected item's value, "BAD-VALUE" when nothing is selected.
    wxString GetValue() const;

    wxArrayString mValues;

private:
    wxDECLARE_EVENT_TABLE();
};
