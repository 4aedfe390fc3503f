// The icon after a validated control: shows whether the page's last
// validation failed a rule for that control, with the first message as tool
// tip. A page drives its marks through three passes: reset, collect, commit.
#pragma once

#include <wx/control.h>

// A control's mark carries the control's id plus this offset.
enum { idMarkOffset = 999 };

// Failed rules collected since the last reset, over all marks.
extern int gValidationErrorCount;

class ValidationMark : public wxControl {
public:
    ValidationMark() = default;
    ~ValidationMark() override = default;

    // The window: borderless, 20 x 20 at least, enabled, drawing `state`.
    bool Create(wxWindow* parent, wxWindowID id, int state);

    void ResetErrors();
    void AddError(const wxString& message);
    void UpdateMark();

    // A mark shows a state and a tool tip on hover; it is no stop for the
    // keyboard, which goes from control to control.
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);

    // 0 nothing, 1 the error icon, anything else the other icon.
    int miState = 0;
    wxString msShown = "---";
    wxString msPending;

private:
    wxDECLARE_EVENT_TABLE();
};

// The mark of the control with this id below `page`; null when the window at
// that id is missing or is not a mark.
ValidationMark* FindValidationMark(wxWindow* page, int controlId);
