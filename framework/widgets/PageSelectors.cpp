/*
 * Holds the page-change steps shared by the book controls, a list-box page container, and one
 * panel selection for the whole process. The selection lives in gSelectedExtPanel. Page changes
 * and clicks clear it through DeselectCurrentExtPanel before anything else happens.
 */
#include "framework/widgets/PageSelectors.h"

#include "framework/widgets/HelpFrame.h"

#include <wx/settings.h>
#include <wx/toplevel.h>

// Points to the one selected ExtPanel, or null. SetSelected and the destructor keep it current.
ExtPanel* gSelectedExtPanel = nullptr;

namespace {

// Walks the window tree depth-first, looking for a window other than the page that has the same
// id.
bool OtherWindowHasId(const wxWindow* window, const wxWindow* page)
{
    if (window != page && window->GetId() == page->GetId())
        return true;
    for (const wxWindow* child : window->GetChildren())
        if (OtherWindowHasId(child, page))
            return true;
    return false;
}

bool IdInUseElsewhere(const wxWindow* page)
{
    for (const wxWindow* top : wxTopLevelWindows)
        if (OtherWindowHasId(top, page))
            return true;
    return false;
}

}  // namespace

void HandleBookPageChanged(wxBookCtrlBase& book, wxBookCtrlEvent& event)
{
    DeselectCurrentExtPanel();
    // Adding the first page reports an old selection of wxNOT_FOUND, so no notification or help
    // request follows.
    if (event.GetOldSelection() == wxNOT_FOUND)
        return;
    const int selection = event.GetSelection();
    if (wxWindow* page = selection == wxNOT_FOUND ? nullptr : book.GetPage(selection)) {
        // The page gets a button command with idPageShown, with the book as its source.
        wxCommandEvent shown(wxEVT_BUTTON, idPageShown);
        shown.SetEventObject(&book);
        page->GetEventHandler()->ProcessEvent(shown);
    }
    const wxString text = selection == wxNOT_FOUND ? wxString() : book.GetPageText(selection);
    ShowHelpOnFirstWord(text);
}

wxIMPLEMENT_DYNAMIC_CLASS(Ext2Treebook, wxPanel);

wxBEGIN_EVENT_TABLE(Ext2Treebook, wxPanel)
    EVT_TREEBOOK_PAGE_CHANGED(wxID_ANY, Ext2Treebook::OnPageChanged)
wxEND_EVENT_TABLE()

Ext2Treebook::Ext2Treebook(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style | kBookStyleBits, "panel")
{
    SetBackgroundColour(wxColour(80, 100, 80));
}

void Ext2Treebook::AddPage(wxWindow* page, const wxString& label)
{
    // Only the label goes into the list box. The caller must have set mpSelector first.
    if (!page || !mpSelector || IdInUseElsewhere(page))
        return;
    mpSelector->Append(label);
    // The first label listed becomes the selection.
    if (mpSelector->GetCount() == 1)
        mpSelector->SetSelection(0);
}

void Ext2Treebook::SetSelection(int index)
{
    // Choosing the index already selected changes nothing and keeps the panel selection.
    if (!mpSelector || mpSelector->GetSelection() == index)
        return;
    DeselectCurrentExtPanel();
    mpSelector->SetSelection(index);
}

// This container has no per-page topics; every change asks for one fixed topic.
void Ext2Treebook::OnPageChanged(wxBookCtrlEvent& event)
{
    DeselectCurrentExtPanel();
    if (event.GetOldSelection() == wxNOT_FOUND)
        return;
    ShowHelpOnFirstWord("Ho Ho Ho");
}

wxBEGIN_EVENT_TABLE(ExtPanel, wxPanel)
    EVT_LEFT_DOWN(ExtPanel::OnLeftDown)
wxEND_EVENT_TABLE()

ExtPanel::~ExtPanel()
{
    if (gSelectedExtPanel == this)
        gSelectedExtPanel = nullptr;
}

void ExtPanel::SetSelected(int n)
{
    // Calling with miSelected + 1 toggles the panel: 0 becomes 1, and 1 becomes 2 % 2 = 0.
    miSelected = n % 2;
    SetBackgroundColour(miSelected ? wxColour(255, 255, 220) : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    gSelectedExtPanel = miSelected ? this : nullptr;
    Refresh();
}

void ExtPanel::OnLeftDown(wxMouseEvent& /*event*/)
{
    // Deselecting the other panel first keeps at most one panel selected.
    if (gSelectedExtPanel && gSelectedExtPanel != this)
        DeselectCurrentExtPanel();
    SetSelected(miSelected + 1);
    if (wxWindow* parent = GetParent()) {
        wxCommandEvent clicked(wxEVT_BUTTON, idPanelClicked);
        clicked.SetString(msKey);
        clicked.SetEventObject(this);
        // The parent hears of every click, including one that deselected the panel. The panel's
        // msKey goes in the event string.
        parent->GetEventHandler()->ProcessEvent(clicked);
    }
}

void DeselectCurrentExtPanel()
{
    if (gSelectedExtPanel)
        gSelectedExtPanel->SetSelected(0);
}
