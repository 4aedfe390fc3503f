#include "framework/pages/ExtEditPopUp.h"

#include "framework/pages/ExtEditCtrl.h"
#include "framework/pages/GuiBuilder.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/settings.h>
#include <wx/sizer.h>

namespace {

constexpr int kTipId = 4545;

}  // namespace

// ---------------------------------------------------------------------------
// The context menu

wxBEGIN_EVENT_TABLE(ExtEditPopUp, wxMenu)
    EVT_MENU(idEditCut, ExtEditPopUp::OnCommand)
    EVT_MENU(idEditCopy, ExtEditPopUp::OnCommand)
    EVT_MENU(idEditPaste, ExtEditPopUp::OnCommand)
    EVT_MENU(idEditDelete, ExtEditPopUp::OnCommand)
    EVT_MENU(idEditSelectAll, ExtEditPopUp::OnCommand)
wxEND_EVENT_TABLE()

bool ClipboardHasText()
{
    if (!wxTheClipboard->Open())
        return false;
    bool hasText = false;
    if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) {
        wxTextDataObject data;
        hasText = wxTheClipboard->GetData(data) && !data.GetText().empty();
    }
    wxTheClipboard->Close();
    return hasText;
}

void ExtEditPopUp::Build(ExtEditCtrl* editor)
{
    mpEditor = editor;
    const bool selected = editor->HasSelection();
    const bool pasteable = ClipboardHasText();
    const struct {
        int id;
        const char* label;
        bool enabled;
    } items[] = {
        {idEditUndo, "Undo", false},         {idEditRedo, "Redo", false},
        {wxID_SEPARATOR, "", false},         {idEditCut, "Cut", selected},
        {idEditCopy, "Copy", selected},      {idEditPaste, "Paste", pasteable},
        {idEditDelete, "Delete", selected},  {wxID_SEPARATOR, "", false},
        {idEditSelectAll, "Select All", true},
    };
    for (const auto& item : items) {
        if (item.id == wxID_SEPARATOR) {
            AddSeparator();
            continue;
        }
        Append(item.id, item.label, wxString());
        Enable(item.id, item.enabled);
    }
}

void ExtEditPopUp::Popup(ExtEditCtrl* editor)
{
    Build(editor);
    editor->PopupMenu(this);
}

void ExtEditPopUp::AddSeparator() { AppendSeparator(); }

void ExtEditPopUp::OnCommand(wxCommandEvent& event)
{
    if (!mpEditor)
        return;
    switch (event.GetId()) {
    case idEditCut:
        DoEdit(0);
        break;
    case idEditCopy:
        // Only the clipboard changes: no repaint, no notification.
        mpEditor->Copy();
        mpEditor->ClearSelection();
        break;
    case idEditPaste:
        DoEdit(1);
        break;
    case idEditDelete:
        DoEdit(2);
        break;
    case idEditSelectAll:
        DoEdit(3);
        break;
    default:
        break;
    }
}

void ExtEditPopUp::DoEdit(int kind)
{
    if (!mpEditor)
        return;
    switch (kind) {
    case 0:
        mpEditor->Cut();
        break;
    case 1:
        mpEditor->Paste();
        break;
    case 2:
        mpEditor->DeleteSelection();
        mpEditor->RebuildStyles();
        break;
    case 3:
        mpEditor->SelectAll();
        break;
    default:
        break;
    }
    mpEditor->ApplySelectionStyles();
    mpEditor->Refresh(true);
    mpEditor->NotifyTextChanged();
    mpEditor->SendChangedEvent();
}

// ---------------------------------------------------------------------------
// The note tip

wxBEGIN_EVENT_TABLE(ExtEditToolTip, wxDialog)
    EVT_LEFT_DOWN(ExtEditToolTip::OnMouse)
    EVT_LEAVE_WINDOW(ExtEditToolTip::OnMouse)
    EVT_BUTTON(wxID_ANY, ExtEditToolTip::OnButton)
    EVT_MOUSE_CAPTURE_LOST(ExtEditToolTip::OnCaptureLost)
wxEND_EVENT_TABLE()

// The text takes the tool-tip text colour with the tool-tip background:
// themes with dark tips would otherwise show dark text on dark.
ExtEditToolTip::ExtEditToolTip()
{
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
    SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
}

void ExtEditToolTip::Show(wxWindow* parent, const wxString& text, int x, int y)
{
    Create(parent, kTipId, "Eep", wxDefaultPosition, wxDefaultSize, 0, "dialog");
    // The builder works on the tip itself: made on the parent it would give
    // the parent a sizer.
    GuiBuilder S(this, ModeCreate);
    S.miBorder = 1;
    GetSizer()->SetMinSize(0, 0);
    S.StartHorizontalLay(wxEXPAND, 1);
    S.AddStaticText(text, false);
    S.EndHorizontalLay();
    Fit();
    const int height = GetSize().y;
    Move(x - 4, y - height / 2);
    // The capture needs a window on screen: taken from inside the modal
    // loop, once the tip is shown.
    CallAfter(&ExtEditToolTip::TakeCapture);
    ShowModal();
}

void ExtEditToolTip::TakeCapture()
{
    if (IsModal() && !HasCapture())
        CaptureMouse();
}

void ExtEditToolTip::OnClose(wxEvent& event)
{
    // Opened under the pointer, the tip hears a leave at once while the
    // pointer is still on it; only leaving for real closes it.
    if (event.GetEventType() == wxEVT_LEAVE_WINDOW && GetScreenRect().Contains(wxGetMousePosition()))
        return;
    if (!IsModal())
        return;
    if (HasCapture())
        ReleaseMouse();
    EndModal(wxID_CANCEL);
}

void ExtEditToolTip::OnCaptureLost(wxMouseCaptureLostEvent& /*event*/)
{
    if (IsModal())
        EndModal(wxID_CANCEL);
}
