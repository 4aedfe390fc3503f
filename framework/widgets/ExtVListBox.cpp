/*
 * Lays out items of varying height as a running table of tops, mItemTops, whose last entry is the
 * total height, and draws, hit-tests and scrolls from that table. There is one pixel per scroll
 * unit, so tops are view-start positions directly. LayoutItems must run again whenever the item
 * count or an item's height changes, as RecalcItems does. Selection follows the keyboard, hover
 * and clicks. With an owner set, clicks and focus loss commit to the owner and hide the parent
 * window, as a drop-down does.
 */
#include "framework/widgets/ExtVListBox.h"

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>

namespace {

constexpr int kDefaultItemHeight = 17;
// How far below the top of the window the last item may scroll.
constexpr int kPastEndMargin = 20;
constexpr int kLineStep = 20;
constexpr int kIndentForStar = 13;

const wxColour kSelectedBackground(100, 100, 213);

}  // namespace

wxBEGIN_EVENT_TABLE(ExtVListBox, wxScrolledWindow)
    EVT_SCROLLWIN(ExtVListBox::OnScroll)
    EVT_CHAR(ExtVListBox::OnChar)
    EVT_KILL_FOCUS(ExtVListBox::OnKillFocus)
    EVT_LISTBOX(wxID_ANY, ExtVListBox::OnSelectEvent)
    EVT_MOTION(ExtVListBox::OnMotion)
    EVT_LEFT_DOWN(ExtVListBox::OnLeftDown)
    EVT_MOUSEWHEEL(ExtVListBox::OnMouseWheel)
wxEND_EVENT_TABLE()

ExtVListBox::ExtVListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, int itemCount,
                         long style, const wxString& name)
    : wxScrolledWindow(parent, id, pos, size, style | wxVSCROLL | wxWANTS_CHARS, name)
{
    SetBackgroundColour(wxColour(255, 255, 255));
    miItemCount = itemCount;
    // A virtual call made from the constructor reaches this class's MeasureItem, not a subclass's,
    // and mpOwner is still null, so every item starts 17 pixels high.
    LayoutItems();
}

int ExtVListBox::ItemAt(int /*x*/, int y) const
{
    // y is unscrolled; a point below the last item, or any point in an empty list, hits nothing.
    if (miItemCount <= 0 || y < 0 || y >= mItemTops[miItemCount])
        return -1;
    // The first top above y, minus one, is the item whose range holds y;
    // zero-height items share their top with the next one and lose.
    auto above = std::upper_bound(mItemTops.begin(), mItemTops.end(), y);
    // Example: tops 0, 17, 17, 34 with item 1 hidden. Both y 20 and y 17 find the top 34 at index
    // 3 and give item 2.
    return static_cast<int>(above - mItemTops.begin()) - 1;
}

int ExtVListBox::RecalcItems()
{
    if (mpOwner)
        miItemCount = mpOwner->GetCount();
    LayoutItems();
    return miTotalHeight;
}

void ExtVListBox::OnSelect(wxCommandEvent& event)
{
    if (!mpOwner)
        return;
    mpOwner->SetSelection(event.GetInt());
    mpOwner->Refresh();
}

void ExtVListBox::DrawItem(wxDC& dc, const wxRect& rect, int item)
{
    int x = rect.x + 15;
    const int y = rect.y;
    // Without an owner the list shows placeholders: "Item n", with every third item in use.
    wxString text = wxString::Format("Item %i", item);
    bool inUse = item % 3 == 0;
    if (mpOwner) {
        const wxString hint = mpOwner->GetHint(item);
        if (hint.Contains("."))
            return;
        const wxString ownText = mpOwner->GetString(item);
        if (!ownText.empty())
            text = ownText;
        inUse = hint.Contains("U");
        if (hint.StartsWith("*"))
            x += kIndentForStar;
    }
    dc.SetPen(*wxBLACK_PEN);
    // A two-pixel rule from x+5 to x+18 comes before the text at x+22; "(in use)" goes 6 pixels
    // past the text's end, at x+22+width+6.
    dc.DrawLine(x + 5, y + 8, x + 18, y + 8);
    dc.DrawLine(x + 5, y + 9, x + 18, y + 9);
    dc.SetFont(*wxNORMAL_FONT);
    dc.SetTextForeground(IsSelected(item) ? *wxWHITE : *wxBLACK);
    dc.SetBackgroundMode(wxTRANSPARENT);
    dc.DrawText(text, x + 22, y + 3);
    if (inUse) {
        const int width = dc.GetTextExtent(text).x;
        dc.SetFont(*wxITALIC_FONT);
        dc.DrawText("(in use)", x + width + 28, y + 3);
    }
}

int ExtVListBox::MeasureItem(int item)
{
    if (mpOwner && mpOwner->GetHint(item).Contains("."))
        return 0;
    return kDefaultItemHeight;
}

void ExtVListBox::DrawItemBackground(wxDC& dc, const wxRect& rect, int item)
{
    if (IsSelected(item))
        dc.SetBrush(wxBrush(kSelectedBackground, wxBRUSHSTYLE_SOLID));
    else
        dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(*wxWHITE_PEN);
    dc.DrawRectangle(rect);
}

int ExtVListBox::ViewStartY() const
{
    int x = 0, y = 0;
    GetViewStart(&x, &y);
    return y;
}

void ExtVListBox::OnDraw(wxDC& dc)
{
    const wxSize client = GetClientSize();
    const int top = ViewStartY();
    for (int item = 0; item < miItemCount; ++item) {
        // OnDraw receives a DC already prepared for scrolling, so items are drawn at their
        // unscrolled tops. Tops only grow, so the loop stops at the first item below the window.
        const wxRect rect(0, mItemTops[item], client.x, ItemHeight(item));
        if (rect.GetBottom() < top)
            continue;
        if (rect.y > top + client.y)
            break;
        DrawItemBackground(dc, rect, item);
        DrawItem(dc, rect, item);
    }
}

void ExtVListBox::SetItemCount(int count)
{
    miItemCount = count;
    LayoutItems();
}

void ExtVListBox::SetSelection(int item)
{
    if (item == miSelection)
        return;
    const int previous = miSelection;
    miSelection = item;
    RefreshItem(previous);
    RefreshItem(item);
}

void ExtVListBox::LayoutItems()
{
    // A negative count lays out as no items. tops has count+1 entries, so ItemHeight also works
    // for the last item.
    const int count = std::max(miItemCount, 0);
    mItemTops.assign(count + 1, 0);
    for (int item = 0; item < count; ++item)
        mItemTops[item + 1] = mItemTops[item] + MeasureItem(item);
    miTotalHeight = mItemTops[count];
    UpdateScrollbars();
}

void ExtVListBox::UpdateScrollbars()
{
    int range = miTotalHeight;
    // Scrolling past the end lets the last item rise to 20 pixels below the window's top: a total
    // of 340 and a client height of 200 give a range of 520 and a largest view start of 320.
    if (mbScrollPastEnd)
        range += GetClientSize().y - kPastEndMargin;
    // The current view start is passed back in, so a relayout keeps the scroll position.
    SetScrollbars(0, 1, 0, std::max(range, 0), 0, ViewStartY());
}

wxRect ExtVListBox::GetItemRect(int item) const
{
    return wxRect(0, mItemTops[item], GetClientSize().x, ItemHeight(item));
}

void ExtVListBox::RefreshItem(int item)
{
    if (item < 0 || item >= miItemCount)
        return;
    wxRect rect = GetItemRect(item);
    // RefreshRect expects window coordinates, so the view start is subtracted; false leaves the
    // background unerased.
    rect.y -= ViewStartY();
    RefreshRect(rect, false);
}

void ExtVListBox::RefreshAll() { Refresh(true); }

void ExtVListBox::SendSelect(int item)
{
    // The event goes straight to OnSelect rather than through the event queue, and the base
    // OnSelect does nothing without an owner.
    wxCommandEvent event(wxEVT_LISTBOX, 0);
    event.SetInt(item);
    event.SetEventObject(this);
    OnSelect(event);
}

void ExtVListBox::MoveSelection(int step)
{
    if (step == 0)
        return;
    int item = miSelection;
    // Hidden, zero-height items are stepped over, and running past either end leaves the selection
    // unchanged. From -1, a step of 1 lands on item 0.
    do {
        item += step;
        if (item < 0 || item >= miItemCount)
            return;
    } while (ItemHeight(item) == 0);
    SetSelection(item);
    EnsureVisible(item);
    if (!mpOwner)
        SendSelect(item);
}

void ExtVListBox::EnsureVisible(int item)
{
    if (item < 0 || item >= miItemCount)
        return;
    const int top = ViewStartY();
    const int height = GetClientSize().y;
    // Scrolls just far enough: with a top of 100 and a height of 200, an item spanning 290 to 307
    // scrolls the view to 107.
    if (mItemTops[item] < top)
        Scroll(0, mItemTops[item]);
    else if (mItemTops[item + 1] > top + height)
        Scroll(0, mItemTops[item + 1] - height);
}

// Keys the list passes on come back from the scroll helper as scroll
// events, Left and Right as horizontal lines: only vertical lines step.
void ExtVListBox::OnScroll(wxScrollWinEvent& event)
{
    const wxEventType type = event.GetEventType();
    const bool line = type == wxEVT_SCROLLWIN_LINEDOWN || type == wxEVT_SCROLLWIN_LINEUP;
    if (!line || event.GetOrientation() != wxVERTICAL) {
        event.Skip();
        return;
    }
    // One scroll unit is one pixel, so one line is 20 pixels.
    const int step = type == wxEVT_SCROLLWIN_LINEDOWN ? kLineStep : -kLineStep;
    // Scroll reads -1 as "leave unchanged", so the top is clamped here.
    Scroll(0, std::max(0, ViewStartY() + step));
}

void ExtVListBox::OnChar(wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
    case WXK_END:
        // End and Home become steps to the last and first item: with selection 4 of 10, End steps
        // 5 to item 9.
        MoveSelection(miItemCount - miSelection - 1);
        break;
    case WXK_HOME:
        MoveSelection(-miSelection);
        break;
    case WXK_UP:
        MoveSelection(-1);
        break;
    case WXK_DOWN:
        MoveSelection(1);
        break;
    case WXK_SCROLL:
    case WXK_PAGEUP:
    case WXK_PAGEDOWN:
        // Page keys and Scroll Lock are swallowed here; other keys go on to the scroll helper.
        break;
    default:
        event.Skip();
    }
}

void ExtVListBox::OnKillFocus(wxFocusEvent& event)
{
    // Only with an owner does losing focus close the parent drop-down.
    if (!mpOwner)
        return;
    if (GetParent())
        GetParent()->Hide();
    event.Skip();
}

void ExtVListBox::OnMotion(wxMouseEvent& event)
{
    const wxPoint point = CalcUnscrolledPosition(event.GetPosition());
    const int item = ItemAt(point.x, point.y);
    // miHover remembers the last item hovered, so after the keyboard moves the selection, moving
    // within that same item does not take the selection back.
    if (item < 0 || item == miHover)
        return;
    miHover = item;
    SetSelection(item);
}

void ExtVListBox::OnLeftDown(wxMouseEvent& event)
{
    const wxPoint point = CalcUnscrolledPosition(event.GetPosition());
    const int item = ItemAt(point.x, point.y);
    if (item < 0)
        return;
    miHover = item;
    SetFocus();
    SetSelection(item);
    // A plain list reports the click through SendSelect; a drop-down commits the choice to its
    // owner and closes.
    if (!mpOwner) {
        SendSelect(item);
        return;
    }
    mpOwner->SetSelection(item);
    mpOwner->Refresh();
    if (GetParent())
        GetParent()->Hide();
}

void ExtVListBox::OnMouseWheel(wxMouseEvent& /*event*/) {}
