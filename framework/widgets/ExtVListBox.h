// An owner-drawn list whose items each have their own height (zero hides an
// item). The top of every item is kept, so hit tests, drawing the visible
// part and scrolling to an item never measure anything. Its defaults give a
// plain list of 17-pixel items; with an owner it is that control's drop-down.
#pragma once

#include <wx/scrolwin.h>

#include <vector>

// What the list needs of a control whose items it shows as its drop-down.
class ExtVListOwner {
public:
    virtual ~ExtVListOwner() = default;
    virtual int GetCount() const = 0;
    virtual wxString GetString(int item) const = 0;
    // "." hides the item, "U" marks it in use, a leading "*" indents it.
    virtual wxString GetHint(int item) const = 0;
    virtual void SetSelection(int item) = 0;
    virtual void Refresh() = 0;
};

class ExtVListBox : public wxScrolledWindow {
public:
    ExtVListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, int itemCount, long style,
                const wxString& name);
    ~ExtVListBox() override = default;

    virtual int ItemAt(int x, int y) const;
    virtual int RecalcItems();
    virtual void OnSelect(wxCommandEvent& event);
    virtual void DrawItem(wxDC& dc, const wxRect& rect, int item);
    virtual int MeasureItem(int item);
    virtual void DrawItemBackground(wxDC& dc, const wxRect& rect, int item);

    void OnDraw(wxDC& dc) override;

    void SetItemCount(int count);
    int GetItemCount() const { return miItemCount; }
    bool IsSelected(int item) const { return item == miSelection; }
    void SetSelection(int item);
    void LayoutItems();
    void UpdateScrollbars();
    wxRect GetItemRect(int item) const;
    void RefreshItem(int item);
    void RefreshAll();
    void MoveSelection(int step);
    void EnsureVisible(int item);

    void OnScroll(wxScrollWinEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnSelectEvent(wxCommandEvent& event) { OnSelect(event); }
    void OnMotion(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);

    bool mbScrollPastEnd = true;
    int miTotalHeight = 0;
    int miSelection = -1;
    int miHover = -1;
    ExtVListOwner* mpOwner = nullptr;
    int miItemCount = 0;
    std::vector<int> mItemTops;

protected:
    int ItemHeight(int item) const { return mItemTops[item + 1] - mItemTops[item]; }
    int ViewStartY() const;
    void SendSelect(int item);

private:
    wxDECLARE_EVENT_TABLE();
};
