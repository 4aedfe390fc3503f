// The "&Help" menu's two commands. Both open the same modal dialog: a logo,
// an HTML pane and "Close"; the help variant explains the validation marks,
// the about variant names the product, its version and its build.
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

class GuiBuilder;
class TheFrame;
class wxStaticBitmap;

class AboutDialog : public wxDialog {
public:
    AboutDialog(wxWindow* parent, bool help);

    void LayoutDialog(GuiBuilder& S, bool help);

    // The about page without its closing tags, for a build of that date
    // ("Mmm dd yyyy", as the compiler writes it); without one, this build's.
    static wxString AboutHtml(const wxString& buildDate);
    static wxString AboutHtml();
    static wxString HtmlEnd();
    // The help page; it has no closing tags.
    static wxString HelpHtml();

    wxStaticBitmap* mpLogo = nullptr;

private:
    // Named in the run-time class information but never made by name.
    wxDECLARE_ABSTRACT_CLASS(AboutDialog);
    wxDECLARE_EVENT_TABLE();
};

// Creates the dialog without a parent, runs it modally and destroys it.
void ShowAboutDialog(bool help);
void OnHelpCommand();
void OnAboutCommand();

// Registers "Help" and "About" while the "&Help" menu is being filled.
void AboutDialogHook(TheFrame* frame, int phase);
