/*
 * Builds and runs the program's modal message box in three steps: the constructor makes only the
 * bare dialog, one Build operation fills it, and ShowModal runs it. Build makes the general form
 * from the library's button flags plus an optional HTML detail. BuildReport makes the icon form
 * with OK, or with Yes and No. AddButton stores the focused button's id as the answer ShowModal
 * gives when it cannot show the box. OnCharHook turns Escape into a button click, so it ends the
 * box the same way a click does.
 */
#include "framework/pages/ExtMessageBox.h"

#include "framework/base/CommandLine.h"
#include "framework/pages/GuiBuilder.h"
#include "framework/widgets/MainWindow.h"
#include "framework/widgets/ScreenFit.h"
#include "framework/widgets/SharedBitmaps.h"

#include <wx/button.h>
#include <wx/stattext.h>

#include <cstdio>

namespace {

// Centres a button both ways within its cell of the button row.
constexpr int kCentredFlags = wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL;

const char kDiscardQuestion[] =
    "The configuration settings are invalid \nand cannot be saved. Do you want to \n"
    "discard the configuration settings and \nclose the configurator?";

}  // namespace

// OK, Yes, No and the report's Exit button (its Yes) each end the box with their own id as the
// answer; Cancel always ends it with wxID_CANCEL.
wxBEGIN_EVENT_TABLE(ExtMessageBox, wxDialog)
    EVT_BUTTON(wxID_OK, ExtMessageBox::OnButton)
    EVT_BUTTON(wxID_CANCEL, ExtMessageBox::OnCancelButton)
    EVT_BUTTON(wxID_EXIT, ExtMessageBox::OnButton)
    EVT_BUTTON(wxID_YES, ExtMessageBox::OnButton)
    EVT_BUTTON(wxID_NO, ExtMessageBox::OnButton)
    EVT_CHAR_HOOK(ExtMessageBox::OnCharHook)
wxEND_EVENT_TABLE()

ExtMessageBox::ExtMessageBox(const wxString& /*message*/, const wxString& caption, long style, wxWindow* parent,
                             int /*x*/, int /*y*/)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, style, "dialog")
{
}

// The builder's Id call fixes the button's id, so the id the box returns is the one given here.
void ExtMessageBox::AddButton(GuiBuilder& S, int id, const wxString& label, bool focus)
{
    wxButton* button = S.Id(id).AddButton(label, kCentredFlags);
    // Only a focused button becomes the default answer, and the last focused one wins: with
    // wxOK|wxYES, OK and then Yes are focused, so miDefaultAnswer ends as wxID_YES.
    if (!focus)
        return;
    button->SetFocus();
    miDefaultAnswer = id;
}

void ExtMessageBox::Build(const wxString& message, long flags)
{
    miFlags = flags;
    msText = message;
    // Create mode on the box itself, so the rows go into the box's own vertical sizer.
    GuiBuilder S(this, ModeCreate);
    S.StartHorizontalLay(wxEXPAND, 0);
    // EscapeMnemonics keeps an ampersand in the message visible instead of taking it as a mnemonic
    // marker.
    mpMessage = S.AddStaticText(wxControl::EscapeMnemonics(message), true);
    S.EndHorizontalLay();
    if (!msDetail.empty())
        S.AddHtmlText(msDetail.length() < 150 ? 1 : 2, msDetail);
    S.StartHorizontalLay(kCentredFlags, 0);
    if (flags & wxOK)
        AddButton(S, wxID_OK, "OK", true);
    // Either flag alone still adds both Yes and No.
    if (flags & (wxYES | wxNO)) {
        AddButton(S, wxID_YES, "Yes", true);
        AddButton(S, wxID_NO, "No", false);
    }
    if (flags & wxCANCEL)
        AddButton(S, wxID_CANCEL, "Cancel", false);
    S.EndHorizontalLay();
    // Fit sizes the box to its rows before the message is fitted to the screen's work area.
    Fit();
    FitTextToWorkArea(this, mpMessage);
}

void ExtMessageBox::BuildReport(const wxString& message, long iconFlags, int mode)
{
    // miFlags is always wxCANCEL here, so Escape answers wxID_CANCEL: the No button in mode 2, or
    // the single OK button otherwise.
    miFlags = wxCANCEL;
    msText = message;
    GuiBuilder S(this, ModeCreate);
    S.StartHorizontalLay(wxEXPAND, 0);
    if (const wxBitmap* icon = BoxIconFor(iconFlags))
        S.AddCentredBitmapButton(*icon);
    wxStaticText* text = S.AddStaticText(wxControl::EscapeMnemonics(message), true);
    S.EndHorizontalLay();
    // No alignment: the row sits at the box's left edge.
    S.StartHorizontalLay(1, 0);
    if (mode == 2) {
        // Yes carries wxID_EXIT, so a caller sees Yes as wxID_EXIT and No as wxID_CANCEL.
        AddButton(S, wxID_EXIT, "Yes", false);
        AddButton(S, wxID_CANCEL, "No", true);
    } else {
        AddButton(S, wxID_CANCEL, "OK", true);
    }
    S.EndHorizontalLay();
    Fit();
    // The title comes from a command-line parameter, with a fixed fallback when that parameter is
    // empty.
    const std::string title = CommandLine::Param("VLNV_N");
    SetTitle(title.empty() ? wxString("Zerulkan") : wxString::FromUTF8(title));
    FitTextToWorkArea(this, text);
}

void ExtMessageBox::BuildDiscardPrompt() { BuildReport(kDiscardQuestion, wxICON_WARNING, 2); }

void ExtMessageBox::SetMessage(const wxString& text)
{
    // msText is kept even when no message control exists (report boxes leave mpMessage null), so
    // the stderr fallback prints the newest text.
    msText = text;
    if (!mpMessage)
        return;
    mpMessage->SetLabelText(text);
    Fit();
    FitTextToWorkArea(this, mpMessage);
}

int ExtMessageBox::ShowModal()
{
    if (IsMainWindowShown())
        return wxDialog::ShowModal();
    // One line on stderr, "title: text", both as UTF-8.
    std::fprintf(stderr, "%s: %s\n", GetTitle().utf8_str().data(), msText.utf8_str().data());
    return miDefaultAnswer;
}

void ExtMessageBox::OnButton(wxCommandEvent& event) { EndModal(event.GetId()); }
void ExtMessageBox::OnCancelButton(wxCommandEvent& /*event*/) { EndModal(wxID_CANCEL); }
void ExtMessageBox::OnExitButton(wxCommandEvent& /*event*/) { EndModal(wxID_EXIT); }

// Escape answers No, or Cancel when the box has one, as if that button had
// been clicked; a box with neither leaves Escape to the library.
void ExtMessageBox::OnCharHook(wxKeyEvent& event)
{
    int answer = 0;
    if (event.GetKeyCode() == WXK_ESCAPE) {
        if (miFlags & (wxYES | wxNO))
            answer = wxID_NO;
        if (miFlags & wxCANCEL)
            answer = wxID_CANCEL;
    }
    if (answer == 0) {
        event.Skip();
        return;
    }
    // The made-up click goes through the box's own handler, so the event table sends it to
    // OnButton or OnCancelButton just as a real click would.
    wxCommandEvent click(wxEVT_BUTTON, answer);
    click.SetEventObject(this);
    GetEventHandler()->ProcessEvent(click);
}

int ShowExtMessageBox(const wxString& message, const wxString& caption, long flags, wxWindow* /*parent*/, int x,
                      int y)
{
    // The parent argument is not used: the box is always made without a parent, and x and y reach
    // the constructor unused.
    ExtMessageBox box(message, caption, kMessageBoxStyle, nullptr, x, y);
    // The minimum width is set before Build, so Fit keeps the box at least 400 pixels wide.
    box.SetMinSize(wxSize(400, -1));
    box.Build(message, flags);
    return box.ShowModal();
}

int ShowExtMessageBoxDetail(const wxString& message, const wxString& caption, const wxString& detail, long flags,
                            wxWindow* parent)
{
    ExtMessageBox box(message, caption, kMessageBoxStyle, parent);
    // The detail has to be set before Build, which reads msDetail to decide whether to add the
    // HTML pane.
    box.msDetail = detail;
    box.Build(message, flags);
    return box.ShowModal();
}
