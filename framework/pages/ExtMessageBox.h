// The program's own modal message box, laid out with the GUI builder: a
// message row and a button row. The general form takes the library's button
// flags; the report form shows an icon and OK, or Yes and No. A box returns
// the id of the button that closed it. Every box fits its screen's work
// area: a message too wide for it is wrapped, a long name anywhere in it.
#pragma once

#include <wx/dialog.h>

class GuiBuilder;
class wxStaticText;

// Caption, system menu, resizable border, tab traversal, full repaint; no
// close box.
constexpr long kMessageBoxStyle =
    wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE;

class ExtMessageBox : public wxDialog {
public:
    // The message, x and y are not used here: the Build operations take the
    // message, and the library places the box.
    ExtMessageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent, int x = -1,
                  int y = -1);
    ~ExtMessageBox() override = default;

    void Build(const wxString& message, long flags);
    // mode 2: Yes and No; any other mode: one OK.
    void BuildReport(const wxString& message, long iconFlags, int mode);
    void BuildDiscardPrompt();
    void SetMessage(const wxString& text);

    // With the main window hidden nobody can answer: the text goes to stderr
    // and the box answers with its focused button, without showing.
    int ShowModal() override;

    void OnButton(wxCommandEvent& event);
    void OnCancelButton(wxCommandEvent& event);
    void OnExitButton(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);

    long miFlags = 0;
    wxString msDetail;
    wxStaticText* mpMessage = nullptr;

private:
    void AddButton(GuiBuilder& S, int id, const wxString& label, bool focus);

    wxString msText;
    int miDefaultAnswer = wxID_CANCEL;

    wxDECLARE_EVENT_TABLE();
};

// A general box without parent, at least 400 pixels wide; x and y unused.
int ShowExtMessageBox(const wxString& message, const wxString& caption, long flags, wxWindow* parent = nullptr,
                      int x = -1, int y = -1);
// A general box on the parent with an HTML detail pane below the message.
int ShowExtMessageBoxDetail(const wxString& message, const wxString& caption, const wxString& detail, long flags,
                            wxWindow* parent);
