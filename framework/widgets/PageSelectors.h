// Page containers beside the notebook, and a panel the user selects by
// clicking it (one selected panel in the whole process).
#pragma once

#include <wx/bookctrl.h>
#include <wx/listbook.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/treebook.h>

// Command ids: the notification a page gets when it becomes visible, and
// the button-clicked command a clicked panel sends to its parent.
enum { idPageShown = 1234, idPanelClicked = 1001 };

// Added to every book's style: children clipped, and (for a notebook) solid
// page backgrounds instead of the theme's.
constexpr long kBookStyleBits = wxCLIP_CHILDREN | wxNB_NOPAGETHEME;

// The page-change steps the books share: drop the panel selection; unless
// the book had no page before, notify the new page and ask the frame for
// help on the first word of its tab text. The event ends here: the toolkit
// has already switched the page, and passed on it would reach the frame as
// an unrelated command.
void HandleBookPageChanged(wxBookCtrlBase& book, wxBookCtrlEvent& event);

// A library book with the shared style bits and page-change steps.
template <class Book>
class ExtBook : public Book {
public:
    ExtBook(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
            const wxEventTypeTag<wxBookCtrlEvent>& pageChanged, const wxString& name)
        : Book(parent, id, pos, size, style | kBookStyleBits, name)
    {
        this->Bind(pageChanged, &ExtBook::OnPageChanged, this);
    }

    void OnPageChanged(wxBookCtrlEvent& event) { HandleBookPageChanged(*this, event); }
};

class ExtTreebook : public ExtBook<wxTreebook> {
public:
    ExtTreebook(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0)
        : ExtBook(parent, id, pos, size, style, wxEVT_TREEBOOK_PAGE_CHANGED, wxEmptyString)
    {
    }
};

class ExtListbook : public ExtBook<wxListbook> {
public:
    ExtListbook(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0)
        : ExtBook(parent, id, pos, size, style, wxEVT_LISTBOOK_PAGE_CHANGED, wxEmptyString)
    {
    }
};

// A panel whose pages are chosen in a plain list box beside them.
class Ext2Treebook : public wxPanel {
public:
    Ext2Treebook() = default;
    Ext2Treebook(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = 0);
    ~Ext2Treebook() override = default;

    // Lists the label unless another window already uses the page's id.
    void AddPage(wxWindow* page, const wxString& label);
    void SetSelection(int index);
    void OnPageChanged(wxBookCtrlEvent& event);

    wxListBox* mpSelector = nullptr;

private:
    wxDECLARE_DYNAMIC_CLASS(Ext2Treebook);
    wxDECLARE_EVENT_TABLE();
};

class ExtPanel : public wxPanel {
public:
    ExtPanel() = default;
    ~ExtPanel() override;

    // n modulo 2: 1 selected, 0 not.
    void SetSelected(int n);
    void OnLeftDown(wxMouseEvent& event);

    wxString msKey;
    int miSelected = 0;

private:
    wxDECLARE_EVENT_TABLE();
};

extern ExtPanel* gSelectedExtPanel;
void DeselectCurrentExtPanel();
