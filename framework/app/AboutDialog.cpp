/*
 * Builds the modal dialog behind the Help menu's two commands and the HTML pages it shows.
 * AboutDialogHook adds the commands during the help-menu phase, and each command runs
 * ShowAboutDialog. The constructor then lays out a logo, an HTML pane and a Close button through
 * GuiBuilder and fits the dialog to them. LayoutDialog picks the page and a height: either the
 * help page, or the about page with HtmlEnd appended. The static page builders need no dialog, so
 * they can be called on their own.
 */
#include "framework/app/AboutDialog.h"

#include "framework/app/TheFrame.h"
#include "framework/pages/GuiBuilder.h"
#include "framework/widgets/ExtHtmlWindow.h"
#include "host/tgi/Tgiclient.h"
#include "host/tgi/TgiclientGsoapImpl.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/statbmp.h>
#include <wx/version.h>

#include "resources/about_logo.xpm"

namespace {

const char* const kVersion = "1.0";
const char* const kBuildNumber = "143.0";
// The date this unit was compiled, which is the date of the build that
// changed it last.
const char* const kBuildDate = __DATE__;
const char* const kTraceMask = "about";

// The pane gets height - 180 and the button stands at height - 60: help gives a 220-high pane and
// y 340, about gives 200 and 320.
enum { kAboutHeight = 380, kHelpHeight = 400 };

}  // namespace

wxIMPLEMENT_ABSTRACT_CLASS(AboutDialog, wxDialog);

wxBEGIN_EVENT_TABLE(AboutDialog, wxDialog)
wxEND_EVENT_TABLE()

AboutDialog::AboutDialog(wxWindow* parent, bool help)
    : wxDialog(parent, wxID_ANY, _("About Zerulkan Configurator"), wxDefaultPosition, wxSize(400, 230),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog")
{
    CentreOnScreen(wxBOTH);
    GuiBuilder S(this, ModeCreate);
    S.miBorder = 5;
    LayoutDialog(S, help);
    // Fit sizes the dialog to the sizer's layout, replacing the 400 by 230 given to the base
    // constructor.
    Fit();
}

void AboutDialog::LayoutDialog(GuiBuilder& S, bool help)
{
    wxString text;
    int height;
    if (help) {
        text = HelpHtml();
        SetTitle(_("Getting Help on this GUI"));
        height = kHelpHeight;
    } else {
        // Only the about page gets its closing tags here; the help page is shown without them.
        text = AboutHtml() + HtmlEnd();
        height = kAboutHeight;
    }
    SetBackgroundColour(wxColour(251, 251, 253));

    mpLogo = new wxStaticBitmap(S.mpParentWindow, wxID_ANY, wxBitmap(about_logo_xpm), wxPoint(143, 10),
                                wxSize(291, 71), 0, "staticBitmap");
    auto* html = new ExtHtmlWindow(this, wxID_ANY, wxPoint(10, 110), wxSize(380, height - 180), 0,
                                   wxDefaultValidator, "HtmlList");
    html->SetPage(text);
    // The wxID_OK id lets the dialog end ShowModal when Close is pressed, and SetDefault makes
    // Enter press it.
    auto* close = new wxButton(this, wxID_OK, _("Close"), wxPoint(150, height - 60), wxSize(100, 20), 0,
                               wxDefaultValidator, "button");
    close->SetDefault();
    close->SetFocus();

    // The sizer, not the creation positions, decides where they stand.
    S.StartVerticalLay(0, 1);
    S.Prop(0).AddWindow(mpLogo, wxALL);
    S.Prop(1).AddWindow(html, wxEXPAND | wxALL);
    S.Prop(0).AddWindow(close, wxALIGN_CENTER | wxALL);
    S.EndVerticalLay();
}

wxString AboutDialog::AboutHtml(const wxString& buildDate)
{
    // These trace lines appear only when the "about" trace mask is enabled; they report the
    // versions of both host clients.
    wxLogTrace(kTraceMask, "Real Client is %i", TgiclientGsoapImplVersion());
    wxLogTrace(kTraceMask, "Test Client is %i", kTgiClientTestImplVersion);

    wxString page;
    page << "<html><body bgcolor=\"#ffffff\"><center><h3>Zerulkan Configurator " << kVersion << "</h3></center>"
         << "<center><h3>Program Details</h3></center><center>"
         // The library the program was built with, not a fixed number.
         << wxString::Format("wxWidgets %d.%d.%d", wxMAJOR_VERSION, wxMINOR_VERSION, wxRELEASE_NUMBER) << "<br>\n"
         << _("Program build date:") << " " << buildDate << "<br>\n"
         << "Build: " << kBuildNumber << "</center>"
         << "<br><br>\n\n";
    return page;
}

wxString AboutDialog::AboutHtml() { return AboutHtml(kBuildDate); }

wxString AboutDialog::HtmlEnd() { return "</body></html>"; }

wxString AboutDialog::HelpHtml()
{
    return "<html><body bgcolor=\"#ffffff\">"
           "<h2><font color=blue>Help</font></h2>\n<ul>\n<li>Errors in configuration are shown with a \"!\" icon. "
           "Click on the icon to get more information about the problem </ul>";
}

void ShowAboutDialog(bool help)
{
    AboutDialog dialog(nullptr, help);
    dialog.ShowModal();
}

void OnHelpCommand() { ShowAboutDialog(true); }

void OnAboutCommand() { ShowAboutDialog(false); }

void AboutDialogHook(TheFrame* frame, int phase)
{
    // Hooks are called for every phase; returning on the others adds the two commands only once.
    if (phase != PhaseHelpMenu)
        return;
    frame->AddMenuCommand("Help", OnHelpCommand);
    frame->AddMenuCommand("About", OnAboutCommand);
}
