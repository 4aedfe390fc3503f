// The code editor's two companions: the context menu of its text area and
// the borderless tip that shows a line's note beside the mouse. Both live on
// the stack of the operation that shows them.
#pragma once

#include <wx/dialog.h>
#include <wx/menu.h>

class ExtEditCtrl;

// Menu item ids, which are also the command ids.
enum {
    idEditUndo = 3,
    idEditRedo = 4,
    idEditCut = 5,
    idEditCopy = 6,
    idEditPaste = 7,
    idEditDelete = 8,
    idEditSelectAll = 9,
};

class ExtEditPopUp : public wxMenu {
public:
    ExtEditPopUp() : wxMenu(wxString(), 0) {}
    ~ExtEditPopUp() override = default;

    // Fills the menu for the editor's state and shows it at the mouse;
    // returns when the menu has closed.
    void Popup(ExtEditCtrl* editor);
    // Appends the items with their enabling; Popup does this first.
    void Build(ExtEditCtrl* editor);
    void AddSeparator();
    // 0 cut, 1 paste, 2 delete, 3 select all.
    void DoEdit(int kind);
    void OnCommand(wxCommandEvent& event);

    ExtEditCtrl* mpEditor = nullptr;

private:
    wxDECLARE_EVENT_TABLE();
};

// Whether the clipboard offers text that is not empty.
bool ClipboardHasText();

class ExtEditToolTip : public wxDialog {
public:
    ExtEditToolTip();
    ~ExtEditToolTip() override = default;

    using wxDialog::Show;
    // Creates the tip with the text, its left edge at x - 4 and its middle
    // at y (screen coordinates), and shows it modally until the next click
    // or until the mouse leaves it.
    void Show(wxWindow* parent, const wxString& text, int x, int y);
    void OnClose(wxEvent& event);
    void OnMouse(wxMouseEvent& event) { OnClose(event); }
    void OnButton(wxCommandEvent& event) { OnClose(event); }
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

private:
    void TakeCapture();

    wxDECLARE_EVENT_TABLE();
};
