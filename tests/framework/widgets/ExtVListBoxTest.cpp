/*
 * Exercises ExtVListBox, a scrolled list whose rows measure 17 pixels by default, through
 * ProbeList, which records the selections it reports to itself and the rectangles it asks to
 * repaint, and can give items zero height. The fixture places a 10-item list of 200 by 100 on a
 * panel in a shown frame and sends key, mouse and scroll events straight to its handler. Item
 * tops, hit tests, scrolling and drawn pixels are checked against those numbers; FakeOwner shows a
 * list taking its items, hints and selection from an ExtVListOwner, and the last test covers the
 * shared draw buffer.
 */
#include "framework/widgets/ExtVListBox.h"
#include "framework/widgets/StyledRuns.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <set>
#include <vector>

namespace {

// A list that records the selections it is told of and the areas it asks
// to repaint, and can hide items.
class ProbeList : public ExtVListBox {
public:
    ProbeList(wxWindow* parent, int count, const wxSize& size)
        : ExtVListBox(parent, wxID_ANY, wxPoint(0, 0), size, count, 0, "list")
    {
    }

    void OnSelect(wxCommandEvent& event) override
    {
        mSelected.push_back(event.GetInt());
        ExtVListBox::OnSelect(event);
    }
    // A hidden item measures 0, which layout leaves out of the height and key moves step over.
    int MeasureItem(int item) override { return mHidden.count(item) ? 0 : ExtVListBox::MeasureItem(item); }
    // Only refreshes with a rectangle are recorded, so whole-window refreshes never show up in
    // mRepainted.
    void Refresh(bool erase = true, const wxRect* rect = nullptr) override
    {
        if (rect)
            mRepainted.push_back(*rect);
        ExtVListBox::Refresh(erase, rect);
    }

    int ViewTop() const
    {
        int x = 0, y = 0;
        GetViewStart(&x, &y);
        return y;
    }

    std::vector<int> mSelected;
    std::set<int> mHidden;
    std::vector<wxRect> mRepainted;
};

class FakeOwner : public ExtVListOwner {
public:
    int GetCount() const override { return static_cast<int>(mHints.size()); }
    wxString GetString(int item) const override { return item == 1 ? "second" : ""; }
    // Hints by item are empty, ".", "U" and "*"; the owner test checks how each is drawn, and
    // their number is the item count.
    wxString GetHint(int item) const override { return mHints[item]; }
    void SetSelection(int item) override { miSelected = item; }
    void Refresh() override { ++miRefreshes; }

    std::vector<wxString> mHints{"", ".", "U", "*"};
    int miSelected = -1;
    int miRefreshes = 0;
};

class ExtVListBoxTest : public testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "list", wxPoint(0, 0), wxSize(300, 200));
        // On a panel, so the frame does not stretch it to its own size.
        list = new ProbeList(new wxPanel(frame), 10, wxSize(200, 100));
        frame->Show();
        wxYield();
    }
    void TearDown() override { delete frame; }

    // Events go straight to the list's handler with the list as their object, without passing
    // through the system's input queue.
    void Send(wxEvent& event)
    {
        event.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(event);
    }
    void Key(int code)
    {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = code;
        Send(key);
    }
    void Mouse(wxEventType type, int x, int y)
    {
        wxMouseEvent mouse(type);
        mouse.m_x = x;
        mouse.m_y = y;
        Send(mouse);
    }

    wxFrame* frame = nullptr;
    ProbeList* list = nullptr;
};

// Ten items of 17 pixels give 170 in total and 11 tops, one past the last item. Scrolling past the
// end adds a client height less 20 to the virtual height; y 35 falls in item 2 (34 to 50), and y
// 170, below every item, gives -1.
TEST_F(ExtVListBoxTest, TenDefaultItemsAndTheirScrollRange)
{
    EXPECT_EQ(list->miTotalHeight, 170);
    EXPECT_EQ(list->mItemTops.size(), 11u);
    const int client = list->GetClientSize().y;
    EXPECT_EQ(list->GetVirtualSize().y, 170 + client - 20);
    EXPECT_EQ(list->ItemAt(0, 35), 2);
    EXPECT_EQ(list->ItemAt(0, 170), -1);
    EXPECT_EQ(list->GetItemRect(2), wxRect(0, 34, list->GetClientSize().x, 17));

    // With scrolling past the end off and a fresh layout, the virtual height is the content or the
    // client height, whichever is larger.
    list->mbScrollPastEnd = false;
    list->LayoutItems();
    EXPECT_EQ(list->GetVirtualSize().y, std::max(170, client));
}

TEST_F(ExtVListBoxTest, AClickSelectsAndReportsTheItem)
{
    // A click at y 35 selects item 2, makes it the hover item and reports it once through
    // OnSelect; a click below the last item changes nothing.
    Mouse(wxEVT_LEFT_DOWN, 5, 35);
    EXPECT_EQ(list->miSelection, 2);
    EXPECT_EQ(list->miHover, 2);
    EXPECT_EQ(list->mSelected, std::vector<int>{2});
    Mouse(wxEVT_LEFT_DOWN, 5, 175);  // below the last item
    EXPECT_EQ(list->miSelection, 2);
}

// Selection, hidden items, key, the selection after it and whether the
// list told itself of it.
struct MoveCase {
    const char* name;
    int selection;
    std::set<int> hidden;
    int key;
    int expected;
    bool reported;
};

// Keys that cannot move, such as Down on the last item or Up with no selection, leave the
// selection and report nothing, and Page Down is taken but does nothing. Hidden items are skipped,
// and End with the last item hidden stays where it was.
const MoveCase kMoveCases[] = {
    {"Down from the last item", 9, {}, WXK_DOWN, 9, false},
    {"Up from no selection", -1, {}, WXK_UP, -1, false},
    {"Home from no selection", -1, {}, WXK_HOME, 0, true},
    {"Down over a hidden item", 3, {4}, WXK_DOWN, 5, true},
    {"Up over a hidden item", 5, {4}, WXK_UP, 3, true},
    {"End", 2, {}, WXK_END, 9, true},
    {"End with the last item hidden", 2, {9}, WXK_END, 2, false},
    {"Home on the first item", 0, {}, WXK_HOME, 0, false},
    {"Page Down is consumed", 3, {}, WXK_PAGEDOWN, 3, false},
};

TEST_F(ExtVListBoxTest, KeysMoveTheSelection)
{
    for (const MoveCase& c : kMoveCases) {
        SCOPED_TRACE(c.name);
        list->mHidden = c.hidden;
        // Layout is redone after changing the hidden set, so item tops match it before each key.
        list->LayoutItems();
        list->Scroll(0, 0);
        list->SetSelection(c.selection);
        // Cleared after SetSelection so that only what the key itself reports is compared.
        list->mSelected.clear();
        Key(c.key);
        EXPECT_EQ(list->miSelection, c.expected);
        EXPECT_EQ(list->mSelected, c.reported ? std::vector<int>{c.expected} : std::vector<int>{});
    }
}

// End scrolls until the last item's bottom meets the view's bottom, a view top of 170 less the
// client height; Home scrolls back to 0.
TEST_F(ExtVListBoxTest, EndScrollsTheLastItemIntoView)
{
    list->SetSelection(0);
    Key(WXK_END);
    const int client = list->GetClientSize().y;
    EXPECT_EQ(list->ViewTop(), 170 - client);
    Key(WXK_HOME);
    EXPECT_EQ(list->ViewTop(), 0);
}

// The wheel does not scroll the list, while line events step 20 pixels and stop at 0: from 5, one
// line up lands on 0, not -15.
TEST_F(ExtVListBoxTest, WheelIsInertAndLineEventsStepTwentyPixels)
{
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = -120;
    wheel.m_wheelDelta = 120;
    wheel.m_linesPerAction = 3;
    Send(wheel);
    EXPECT_EQ(list->ViewTop(), 0);

    wxScrollWinEvent down(wxEVT_SCROLLWIN_LINEDOWN, 0, wxVERTICAL);
    Send(down);
    EXPECT_EQ(list->ViewTop(), 20);
    Send(down);
    EXPECT_EQ(list->ViewTop(), 40);
    wxScrollWinEvent up(wxEVT_SCROLLWIN_LINEUP, 0, wxVERTICAL);
    Send(up);
    EXPECT_EQ(list->ViewTop(), 20);
    list->Scroll(0, 5);
    Send(up);
    EXPECT_EQ(list->ViewTop(), 0);
    Send(up);
    EXPECT_EQ(list->ViewTop(), 0);
    // Left and Right come as horizontal lines: no vertical step.
    wxScrollWinEvent right(wxEVT_SCROLLWIN_LINEDOWN, 0, wxHORIZONTAL);
    Send(right);
    EXPECT_EQ(list->ViewTop(), 0);
}

TEST_F(ExtVListBoxTest, KeysTheListPassesOnDoNotScrollItWrongly)
{
    // Left and Right reach the scroll helper after the list passed them on.
    for (int code : {WXK_LEFT, WXK_RIGHT, WXK_LEFT}) {
        Key(code);
        EXPECT_EQ(list->ViewTop(), 0);
    }
}

// After scrolling to 60, window y 7 * 17 + 3 - 60 = 62 is list y 122, inside item 7 (119 to 135).
// Motion selects it without an OnSelect report and repaints just the old and new rows.
TEST_F(ExtVListBoxTest, MotionSelectsAndRepaintsOnlyTheTwoItems)
{
    // The list is 100 pixels high: item 7 is in view from 60 on.
    list->Scroll(0, 60);
    list->SetSelection(2);
    list->mRepainted.clear();
    Mouse(wxEVT_MOTION, 5, 7 * 17 + 3 - 60);
    EXPECT_EQ(list->miSelection, 7);
    EXPECT_EQ(list->miHover, 7);
    const int width = list->GetClientSize().x;
    // In window coordinates, the old selection first.
    EXPECT_EQ(list->mRepainted, (std::vector<wxRect>{wxRect(0, 2 * 17 - 60, width, 17),
                                                     wxRect(0, 7 * 17 - 60, width, 17)}));
    EXPECT_TRUE(list->mSelected.empty());

    list->mRepainted.clear();
    // Moving within the same item repaints nothing.
    Mouse(wxEVT_MOTION, 9, 7 * 17 + 5 - 60);  // same item
    EXPECT_TRUE(list->mRepainted.empty());
}

// The item's row drawn alone.
wxImage DrawnRow(ExtVListBox& list, int item)
{
    wxBitmap bitmap(400, 17);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        list.DrawItem(dc, wxRect(0, 0, 400, 17), item);
    }
    return bitmap.ConvertToImage();
}

// True if any pixel at or right of column x has red below 128, that is, something dark was drawn
// on the white ground.
bool DarkFrom(ExtVListBox& list, int item, int x)
{
    const wxImage image = DrawnRow(list, item);
    for (int column = x; column < image.GetWidth(); ++column)
        for (int row = 0; row < image.GetHeight(); ++row)
            if (image.GetRed(column, row) < 128)
                return true;
    return false;
}

bool DarkAt(ExtVListBox& list, int item, int x, int y) { return DrawnRow(list, item).GetRed(x, y) < 128; }

// Where "(in use)" would start after the item's text.
int InUseX(wxWindow* window, const wxString& text)
{
    wxClientDC measure(window);
    measure.SetFont(*wxNORMAL_FONT);
    return 15 + 22 + measure.GetTextExtent(text).x + 6;
}

// Without an owner each item shows "Item i", and the items whose index divides by 3, here 0, 3, 6
// and 9, get dark drawing after their text.
TEST_F(ExtVListBoxTest, EveryThirdItemIsInUse)
{
    for (int item = 0; item < 10; ++item) {
        SCOPED_TRACE(item);
        EXPECT_EQ(DarkFrom(*list, item, InUseX(list, wxString::Format("Item %i", item))), item % 3 == 0);
    }
}

TEST_F(ExtVListBoxTest, AnOwnerSuppliesItemsHintsAndSelection)
{
    FakeOwner owner;
    // The owned list sits in its own frame so a click can be seen to hide that frame.
    wxFrame* popup = new wxFrame(frame, wxID_ANY, "drop-down");
    ProbeList* dropDown = new ProbeList(popup, 0, wxSize(200, 100));
    dropDown->mpOwner = &owner;
    popup->Show();
    // RecalcItems gives 3 * 17 = 51 for the owner's four items, one of them hidden, so y 20 falls
    // on item 2.
    EXPECT_EQ(dropDown->RecalcItems(), 3 * 17);
    EXPECT_EQ(dropDown->GetItemCount(), 4);
    EXPECT_EQ(dropDown->ItemAt(0, 20), 2);  // item 1 is hidden

    // "U" marks in use, nothing else does; "*" moves the dash 13 pixels
    // right; "." is not drawn.
    EXPECT_TRUE(DarkFrom(*dropDown, 2, InUseX(dropDown, "Item 2")));
    EXPECT_FALSE(DarkFrom(*dropDown, 0, InUseX(dropDown, "Item 0")));
    // Pixel (21, 8) is dark for item 0 but not for item 3, whose "*" hint moves the mark to x 34.
    EXPECT_TRUE(DarkAt(*dropDown, 0, 21, 8));
    EXPECT_FALSE(DarkAt(*dropDown, 3, 21, 8));
    EXPECT_TRUE(DarkAt(*dropDown, 3, 21 + 13, 8));
    EXPECT_FALSE(DarkFrom(*dropDown, 1, 0));

    // Keys move without telling the owner; a click tells it and closes.
    dropDown->SetSelection(0);
    wxKeyEvent down(wxEVT_CHAR);
    down.m_keyCode = WXK_DOWN;
    dropDown->GetEventHandler()->ProcessEvent(down);
    EXPECT_EQ(dropDown->miSelection, 2);
    EXPECT_EQ(owner.miSelected, -1);
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.m_x = 5;
    click.m_y = 40;
    dropDown->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(owner.miSelected, 3);
    EXPECT_EQ(owner.miRefreshes, 1);
    EXPECT_TRUE(dropDown->mSelected.empty());
    EXPECT_FALSE(popup->IsShown());
}

// Prepare fills white for heights below 30 and the given colour from 30 up, tried at 17, 29, 30
// and 40; asking again for the same size keeps the same bitmap object.
TEST(DrawBufferTest, LowLinesAreFilledWhiteTallerOnesWithTheColour)
{
    const wxColour grey(240, 240, 240);
    for (const int height : {17, 29, 30, 40}) {
        SCOPED_TRACE(height);
        {
            wxMemoryDC dc;
            // The DC is scoped so the buffer bitmap is released before it is converted below.
            gDrawBuffer.Prepare(wxSize(50, height), dc, grey);
        }
        const wxColour fill = height < 30 ? wxColour(255, 255, 255) : grey;
        EXPECT_EQ(gDrawBuffer.mBrush.GetColour(), fill);
        const wxImage image = gDrawBuffer.mpBitmap->ConvertToImage();
        EXPECT_EQ(wxColour(image.GetRed(25, height / 2), image.GetGreen(25, height / 2), image.GetBlue(25, height / 2)),
                  fill);
    }
    // The same size again keeps the bitmap.
    const wxBitmap* kept = gDrawBuffer.mpBitmap;
    {
        wxMemoryDC dc;
        gDrawBuffer.Prepare(wxSize(50, 40), dc, grey);
    }
    EXPECT_EQ(gDrawBuffer.mpBitmap, kept);
}

}  // namespace
