/*
 * Implements a GUI builder that a page's layout code runs through several times, one pass per
 * mode. The create pass makes controls and sizers. Get and set passes repeat the same calls and
 * find each control by the id handed out in the same order, then copy between control and
 * variable, or through a shuttle by setting name. Each Start pushes onto a fixed sizer stack that
 * its End pops, while mpParentWindow climbs back. Explicit id, proportion and style are one-shot
 * values. Wheel handling and NumberBox data are attached to controls as they are made.
 */
#include "framework/pages/GuiBuilder.h"

#include "framework/pages/Shuttle.h"
#include "framework/pages/ValidationMark.h"
#include "framework/widgets/ExtHtmlWindow.h"
#include "framework/widgets/LogPane.h"
#include "framework/widgets/ExtNotebook.h"
#include "framework/widgets/PageSelectors.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/collpane.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <algorithm>

namespace {

// Expand to fill the cell, with a border on all sides.
constexpr int kExpanded = wxEXPAND | wxALL;                                               // 0x20F0
// Centred both ways, with a border on all sides.
constexpr int kCentred = wxALL | wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL;   // 0x9F0
// Vertically centred, with a border on all sides; prompts and plain text use this.
constexpr int kPrompt = wxALL | wxALIGN_CENTER_VERTICAL;                                  // 0x8F0
// Pixels a scrolled notebook page moves per scroll step.
constexpr int kPageScrollStep = 10;

// Every tied variable is held as UTF-8 bytes; these two convert between those bytes and the
// toolkit's strings.
wxString Wx(const std::string& text) { return wxString::FromUTF8(text); }
std::string Bytes(const wxString& text) { return text.utf8_string(); }

// The lines the wheel event scrolls by, as the toolkit scrolls a page the
// wheel is over: positive up, or right on a horizontal wheel. Parts of a
// step (a touchpad's) add up until they make one.
int WheelLines(const wxMouseEvent& event)
{
    // One remainder is shared by every control bound to the wheel handlers. With a delta of 120
    // and three touchpad events of 40, the sums 40 and 80 give no step, 120 gives one, and pending
    // returns to 0; the result is then 1 times the lines per action.
    static int pending = 0;
    pending += event.GetWheelRotation();
    // Keeps the division defined when an event reports a wheel delta of 0.
    const int delta = std::max(1, event.GetWheelDelta());
    const int steps = pending / delta;
    pending -= steps * delta;
    return steps * event.GetLinesPerAction();
}

// Whether the view moved.
bool ScrollLines(wxScrollHelperBase& scroller, int lines, const wxMouseEvent& event)
{
    if (lines == 0)
        return false;
    const wxPoint before = scroller.GetViewStart();
    // A positive rotation (up) moves the vertical view toward the top, so it is subtracted;
    // horizontal lines are added. Both are clamped at 0.
    if (event.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL)
        scroller.Scroll(before.x, std::max(0, before.y - lines));
    else
        scroller.Scroll(std::max(0, before.x + lines), before.y);
    // Comparing view starts tells the caller whether the scroller was already at its end.
    return scroller.GetViewStart() != before;
}

// The page (or other scrolled window) the window lies on; null when none
// does below its top-level window.
wxScrollHelperBase* ScrolledAncestor(wxWindow* window)
{
    // Starts from the parent, so the window itself is never chosen, and stops at the top-level
    // window.
    for (wxWindow* above = window->GetParent(); above && !above->IsTopLevel(); above = above->GetParent())
        if (auto* scroller = dynamic_cast<wxScrollHelperBase*>(above))
            return scroller;
    return nullptr;
}

// A user scrolling a page passes the pointer over its choices, check boxes
// and number boxes on the way, and the toolkit's choice takes a wheel step
// for its next item: a value would change that nobody meant to change, and
// the page would stop scrolling. Over a control that holds a value the
// wheel scrolls the page, always; the keyboard and the pointer's clicks
// change values.
void ScrollPageInstead(wxMouseEvent& event)
{
    const int lines = WheelLines(event);
    // The event is not skipped, so the control never gets the wheel; an event object that is not a
    // window scrolls nothing.
    auto* control = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (wxScrollHelperBase* page = control ? ScrolledAncestor(control) : nullptr)
        ScrollLines(*page, lines, event);
}

bool HoldsAValue(wxWindow* window)
{
    // A multi-line text box is not counted as holding a value, so it keeps scrolling its own text.
    if (auto* text = dynamic_cast<wxTextCtrl*>(window))
        return !text->IsMultiLine();
    return dynamic_cast<wxChoice*>(window) || dynamic_cast<wxComboBox*>(window) ||
           dynamic_cast<wxCheckBox*>(window) || dynamic_cast<wxRadioButton*>(window) ||
           dynamic_cast<wxSlider*>(window);
}

// A window that scrolls inside a page that scrolls too (the CLI tab's
// grid): the wheel scrolls it to its end and then the page, so that a page
// too small for the whole window brings the window's last row into sight.
// The event may come from a part of the window, which hands it on: the
// window is named by the binding, not by the event.
void ScrollThenPage(wxWindow* window, wxScrollHelperBase& own, wxMouseEvent& event)
{
    // The window's own view moves first; only when it did not move (already at its end, or no
    // whole step yet) does the page take the same lines.
    const int lines = WheelLines(event);
    if (ScrollLines(own, lines, event))
        return;
    if (wxScrollHelperBase* page = ScrolledAncestor(window))
        ScrollLines(*page, lines, event);
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction and modes

GuiBuilderBase::GuiBuilderBase(wxWindow* parent, int mode) : mpTop(parent), miMode(mode), mpParentWindow(parent)
{
    // The GuiBuilder constructor may run Init a second time for the reset mode.
    Init();
}

void GuiBuilderBase::Init()
{
    mpShuttle = nullptr;
    mpSizer = nullptr;
    mpNewItem = nullptr;
    mpPendingSizer = nullptr;
    msRadioSetting.clear();
    // -1 means no radio group is open. StartRadioButtonGroup sets 0, and RadioCore counts up
    // before making a button, so the group's first button sees 1.
    miRadioCount = -1;
    mbSmartPrompts = false;
    miBorder = 5;
    miStyleOverride = 0;
    TakeProportion(0);
    miSubSizerProp = 0;
    miStackTop = -1;
    miExplicitId = -1;
    miId = -1;
    // Ids count up from idAutoBase; a pass that makes the same calls in the same order hands out
    // the same ids, which is how later passes find the controls.
    miNextId = idAutoBase;
    miDefaultIndex = 0;
    // Only create mode with a window sets up a sizer; other passes leave mpSizer null, so
    // PlaceItem places nothing.
    if (miMode != ModeCreate || !mpParentWindow)
        return;
    // An existing sizer is reused, so a second builder on the same window adds below what is
    // already there; this sizer is the bottom of the stack.
    mpSizer = mpParentWindow->GetSizer();
    if (!mpSizer) {
        mpSizer = new wxBoxSizer(wxVERTICAL);
        mpParentWindow->SetSizer(mpSizer);
    }
    PushSizer();
    // Windows that should be smaller reset this minimum afterwards, as the note tip does.
    mpSizer->SetMinSize(250, 100);
}

// Controls are made in the window, so they go into the window's own sizer:
// a sizer of its parent would place them relative to the wrong window.
void GuiBuilderBase::AttachTo(wxWindow* window)
{
    mpParentWindow = window;
    mpSizer = window->GetSizer();
    if (!mpSizer) {
        mpSizer = new wxBoxSizer(wxVERTICAL);
        window->SetSizer(mpSizer);
    }
    PushSizer();
    mpSizer->SetMinSize(250, 100);
}

GuiBuilder::GuiBuilder(wxWindow* parent, int mode) : GuiBuilderBase(parent, mode)
{
    // With ModeCreateReset the base constructor's Init stopped before the sizer setup; running
    // Init again as ModeCreate attaches the sizer.
    if (mode == ModeCreateReset) {
        miMode = ModeCreate;
        Init();
    } else if (mode == ModeGetAlias) {
        // The alias runs as a get pass.
        miMode = ModeGet;
    }
}

GuiBuilderBase& GuiBuilderBase::Id(int id)
{
    // Kept until the next TakeId uses it; returning *this allows chains such as
    // S.Id(wxID_OK).AddButton(...).
    miExplicitId = id;
    return *this;
}

GuiBuilderBase& GuiBuilderBase::Prop(int proportion)
{
    // Kept until the next TakeProportion uses it, which overrides that item's default proportion
    // once.
    miExplicitProp = proportion;
    return *this;
}

// ---------------------------------------------------------------------------
// Placement primitives

void GuiBuilderBase::TakeId()
{
    // An explicit id below 1 counts as none and falls back to the counter, and an explicit id does
    // not advance the counter. With the counter at N, Id(wxID_OK) for one item leaves the next
    // plain item with N.
    if (miExplicitId >= 1) {
        miId = miExplicitId;
        miExplicitId = -1;
    } else {
        miId = miNextId++;
    }
}

// FindWindow searches mpTop and everything under it; with no top there is nothing to find.
wxWindow* GuiBuilderBase::FindById() const { return mpTop ? mpTop->FindWindow(miId) : nullptr; }

// Returns true only in create mode, where the caller goes on to make the control; otherwise
// mpLastItem holds the control found under the new id, and each factory returns that.
bool GuiBuilderBase::BeginItem()
{
    mpLastItem = nullptr;
    TakeId();
    if (miMode == ModeCreate)
        return true;
    mpLastItem = FindById();
    return false;
}

void GuiBuilderBase::TakeProportion(int defaultProportion)
{
    // A pending explicit proportion wins once; otherwise the factory's own default applies.
    if (miExplicitProp >= 0) {
        miItemProp = miExplicitProp;
        miExplicitProp = -1;
    } else {
        miItemProp = defaultProportion;
    }
}

long GuiBuilderBase::TakeStyle(long defaultStyle)
{
    // 0 means no override, so a style of 0 cannot itself be forced this way.
    if (miStyleOverride == 0)
        return defaultStyle;
    const long style = miStyleOverride;
    miStyleOverride = 0;
    return style;
}

void GuiBuilderBase::PlaceItem(bool prepend, int flags)
{
    // Value controls send wheel steps to their page (see ScrollPageInstead).
    if (mpNewItem && HoldsAValue(mpNewItem))
        mpNewItem->Bind(wxEVT_MOUSEWHEEL, &ScrollPageInstead);
    // A window is added only when there is a parent window and a sizer, which in practice means
    // create mode.
    if (mpNewItem && mpParentWindow && mpSizer) {
        if (prepend)
            mpSizer->Prepend(mpNewItem, miItemProp, flags, miBorder);
        else
            mpSizer->Add(mpNewItem, miItemProp, flags, miBorder);
    }
    // A pending sizer is nested into the current one with the same flags and becomes current.
    // Static box sizers get the border, plain sizers get none.
    if (mpPendingSizer && mpSizer) {
        const bool boxed = dynamic_cast<wxStaticBoxSizer*>(mpPendingSizer) != nullptr;
        mpSizer->Add(mpPendingSizer, miSubSizerProp, flags, boxed ? miBorder : 0);
        mpSizer = mpPendingSizer;
        mpPendingSizer = nullptr;
        PushSizer();
    }
    mpLastItem = mpNewItem;
    mpNewItem = nullptr;
    // Proportions are per item: each placement resets both to 0.
    miItemProp = 0;
    miSubSizerProp = 0;
}

void GuiBuilderBase::PlaceExpanded() { PlaceItem(false, kExpanded); }
void GuiBuilderBase::PlaceCentred() { PlaceItem(false, kCentred); }
void GuiBuilderBase::PrependExpanded() { PlaceItem(true, kExpanded); }

void GuiBuilderBase::PushSizer()
{
    // The stack has a fixed size and no check, so each Start's push needs its End's pop. Push
    // stores after moving up; Pop moves down and then reads the entry below.
    ++miStackTop;
    mSizerStack[miStackTop] = mpSizer;
}

void GuiBuilderBase::PopSizer()
{
    --miStackTop;
    mpSizer = mSizerStack[miStackTop];
}

// Each End that climbs pairs with a Start that made mpParentWindow a child window.
void GuiBuilderBase::ClimbParent() { mpParentWindow = mpParentWindow->GetParent(); }

// ---------------------------------------------------------------------------
// Layout

void GuiBuilderBase::StartHorizontalLay(int flags, int proportion)
{
    // Layout calls take no id and do nothing outside create mode, so the id numbering of get and
    // set passes is unaffected.
    if (miMode != ModeCreate)
        return;
    mpPendingSizer = new wxBoxSizer(wxHORIZONTAL);
    miSubSizerProp = proportion;
    // wxALL gives the row miBorder on every side, whatever the caller's flags.
    PlaceItem(false, flags | wxALL);
}

void GuiBuilderBase::EndHorizontalLay()
{
    if (miMode == ModeCreate)
        PopSizer();
}

// The flags are ignored: a vertical group always expands.
void GuiBuilderBase::StartVerticalLay(int /*flags*/, int proportion)
{
    if (miMode != ModeCreate)
        return;
    mpPendingSizer = new wxBoxSizer(wxVERTICAL);
    miSubSizerProp = proportion;
    PlaceItem(false, kExpanded);
}

void GuiBuilderBase::EndVerticalLay() { EndHorizontalLay(); }

void GuiBuilderBase::StartMultiColumn(int columns, int flags)
{
    if (miMode != ModeCreate)
        return;
    // A flex grid with the given number of columns and no gaps; rows follow from the number of
    // items.
    mpPendingSizer = new wxFlexGridSizer(columns, 0, 0);
    miSubSizerProp = 0;
    PlaceItem(false, flags | wxALL);
}

void GuiBuilderBase::EndMultiColumn() { EndHorizontalLay(); }

wxStaticBox* GuiBuilderBase::StartStatic(const wxString& label, int proportion)
{
    if (!BeginItem())
        return dynamic_cast<wxStaticBox*>(mpLastItem);
    // The box takes the item's id, so later passes find it through BeginItem.
    auto* box = new wxStaticBox(mpParentWindow, miId, label, wxDefaultPosition, wxDefaultSize, TakeStyle(0), "groupBox");
    mpPendingSizer = new wxStaticBoxSizer(box, wxVERTICAL);
    miSubSizerProp = proportion;
    PlaceItem(false, kExpanded);
    return box;
}

void GuiBuilderBase::EndStatic() { EndHorizontalLay(); }

// kind: 0 notebook, 1 tree book, 2 list book.
wxWindow* GuiBuilderBase::StartBook(int kind)
{
    // Outside create mode the found book is returned and mpParentWindow stays put, matching
    // EndNotebook, which climbs only in create mode.
    if (!BeginItem())
        return mpLastItem;
    const long style = TakeStyle(0);
    wxWindow* book = nullptr;
    if (kind == 0)
        book = new ExtNotebook(mpParentWindow, miId, wxDefaultPosition, wxDefaultSize, style);
    else if (kind == 1)
        book = new ExtTreebook(mpParentWindow, miId, wxDefaultPosition, wxDefaultSize, style);
    else
        book = new ExtListbook(mpParentWindow, miId, wxDefaultPosition, wxDefaultSize, style);
    // Proportion 1 unless overridden, so the book grows with its sizer.
    TakeProportion(1);
    mpNewItem = book;
    PlaceItem(false, wxEXPAND | wxTOP);
    // Pages made next become children of the book.
    mpParentWindow = book;
    return book;
}

wxNotebook* GuiBuilderBase::StartNotebook() { return dynamic_cast<wxNotebook*>(StartBook(0)); }
wxTreebook* GuiBuilderBase::StartTreebook() { return dynamic_cast<wxTreebook*>(StartBook(1)); }
wxListbook* GuiBuilderBase::StartListbook() { return dynamic_cast<wxListbook*>(StartBook(2)); }

wxNotebook* GuiBuilderBase::StartPlainNotebook()
{
    if (!BeginItem())
        return dynamic_cast<wxNotebook*>(mpLastItem);
    // A fixed starting height of 200 pixels.
    auto* book = new wxNotebook(mpParentWindow, miId, wxDefaultPosition, wxSize(-1, 200), TakeStyle(0), "notebook");
    TakeProportion(1);
    mpNewItem = book;
    PlaceItem(false, wxEXPAND | wxTOP | wxBOTTOM);
    mpParentWindow = book;
    return book;
}

void GuiBuilderBase::EndNotebook()
{
    if (miMode == ModeCreate)
        ClimbParent();
}

// The page's own sizer is pushed above the sizer to return to, so that a
// group closed inside the page returns to the page and not to the window
// that holds the book.
wxWindow* GuiBuilderBase::StartNotebookPage(const wxString& name, wxPanel* page)
{
    mpLastItem = nullptr;
    TakeId();
    // A page the caller passes in is returned as it is in other passes; without one, the page is
    // looked up by id.
    if (miMode != ModeCreate) {
        mpLastItem = page ? page : FindById();
        return mpLastItem;
    }
    if (!page)
        page = new wxPanel();
    // An Ext2Treebook takes the page directly and no sizer is pushed, matching the early return in
    // EndNotebookPage.
    if (auto* tree = dynamic_cast<Ext2Treebook*>(mpParentWindow)) {
        tree->AddPage(page, name);
        return page;
    }
    // A page that already has a parent is neither created again nor added to the book, but it
    // still gets a new sizer below.
    if (!page->GetParent()) {
        // A page that can scroll is made with its scroll bars, so that a page
        // taller or wider than its notebook can still be reached whole.
        if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(page)) {
            scrolled->Create(mpParentWindow, miId, wxDefaultPosition, wxSize(-1, 200), wxTAB_TRAVERSAL, "panel");
            // A scroll step of kPageScrollStep pixels both ways.
            scrolled->SetScrollRate(kPageScrollStep, kPageScrollStep);
        } else {
            page->Create(mpParentWindow, miId, wxDefaultPosition, wxSize(-1, 200), wxTAB_TRAVERSAL, "panel");
        }
        if (auto* book = dynamic_cast<wxBookCtrlBase*>(mpParentWindow))
            book->AddPage(page, name, false);
    }
    PushSizer();
    TakeProportion(1);
    mpParentWindow = page;
    mpSizer = new wxBoxSizer(wxVERTICAL);
    // The page's sizer asks for at least 250x200.
    mpSizer->SetMinSize(250, 200);
    page->SetSizer(mpSizer);
    PushSizer();
    return page;
}

void GuiBuilderBase::EndNotebookPage()
{
    if (miMode != ModeCreate || dynamic_cast<Ext2Treebook*>(mpParentWindow))
        return;
    // Two pops remove the page's sizer and then the saved one, leaving the sizer that held the
    // book current.
    PopSizer();
    PopSizer();
    ClimbParent();
}

wxPanel* GuiBuilderBase::StartPanel(wxPanel* panel)
{
    // A page made here goes through BeginItem; a panel passed in takes no id of its own, and
    // outside create mode it is returned untouched.
    if (!panel) {
        if (!BeginItem())
            return dynamic_cast<wxPanel*>(mpLastItem);
        panel = new wxPanel(mpParentWindow, miId, wxDefaultPosition, wxDefaultSize, TakeStyle(wxNO_BORDER), "panel");
    } else if (miMode != ModeCreate) {
        return panel;
    }
    panel->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    TakeProportion(0);
    // The panel itself is placed with no border; the border is then set back to 5, not to whatever
    // it was before.
    miBorder = 0;
    mpNewItem = panel;
    PlaceExpanded();
    miBorder = 5;
    mpParentWindow = panel;
    // Content of a panel is laid out in a row.
    mpSizer = new wxBoxSizer(wxHORIZONTAL);
    panel->SetSizer(mpSizer);
    PushSizer();
    return panel;
}

void GuiBuilderBase::EndPanel()
{
    if (miMode != ModeCreate)
        return;
    PopSizer();
    ClimbParent();
}

ExtPanel* GuiBuilderBase::StartExtPanel(const wxString& key)
{
    if (!BeginItem())
        return dynamic_cast<ExtPanel*>(mpLastItem);
    auto* panel = new ExtPanel();
    panel->Create(mpParentWindow, miId, wxDefaultPosition, wxDefaultSize, wxNO_BORDER, "panel");
    panel->msKey = key;
    StartPanel(panel);
    return panel;
}

wxPanel* GuiBuilderBase::StartPlainPanel()
{
    if (!BeginItem())
        return dynamic_cast<wxPanel*>(mpLastItem);
    auto* panel = new wxPanel(mpParentWindow, miId, wxDefaultPosition, wxDefaultSize, TakeStyle(wxNO_BORDER), "panel");
    // A plain panel uses the button-face colour and proportion 1, where StartPanel uses the window
    // colour and proportion 0.
    panel->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    TakeProportion(1);
    miBorder = 0;
    mpNewItem = panel;
    PlaceExpanded();
    mpParentWindow = panel;
    mpSizer = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(mpSizer);
    PushSizer();
    return panel;
}

void GuiBuilderBase::EndPlainPanel() { EndPanel(); }

wxScrolledWindow* GuiBuilderBase::StartScrolledPanel(int kind)
{
    if (!BeginItem())
        return dynamic_cast<wxScrolledWindow*>(mpLastItem);
    auto* scrolled =
        new wxScrolledWindow(mpParentWindow, miId, wxDefaultPosition, wxSize(100, 100), TakeStyle(wxNO_BORDER), "panel");
    scrolled->SetScrollRate(1, 1);
    // Kind 0 gets a fixed light colour, any other kind the system window colour; kind 2 is
    // prepended, so it goes above what the sizer already holds.
    scrolled->SetBackgroundColour(kind != 0 ? wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)
                                            : wxColour(245, 244, 240));
    TakeProportion(1);
    mpNewItem = scrolled;
    if (kind == 2)
        PrependExpanded();
    else
        PlaceExpanded();
    mpParentWindow = scrolled;
    mpSizer = new wxBoxSizer(wxVERTICAL);
    scrolled->SetSizer(mpSizer);
    PushSizer();
    return scrolled;
}

// Tall content gets a fixed height and room for the vertical scroll bar.
void GuiBuilderBase::EndScrolledPanel()
{
    if (miMode != ModeCreate)
        return;
    // A content size of 300x250 gives a minimum of 304x254; 300x600 gives 319x400, a 400-pixel
    // height plus 15 pixels of width for the scroll bar.
    const wxSize content = mpSizer->GetMinSize();
    wxSize size(content.x + 4, content.y + 4);
    if (size.y > 400)
        size = wxSize(content.x + 19, 400);
    mpParentWindow->SetMinSize(size);
    PopSizer();
    ClimbParent();
}

// The GTK build of the GUI library has no generic collapsible pane, only its
// own; both keep the inner pane as the pane's child, which is all the
// builder relies on.
wxWindow* GuiBuilderBase::StartCollapsiblePane(const wxString& label)
{
    if (!BeginItem())
        return mpLastItem;
    auto* pane = new wxCollapsiblePane(mpParentWindow, wxID_ANY, label, wxDefaultPosition, wxDefaultSize,
                                              TakeStyle(wxTAB_TRAVERSAL | wxNO_BORDER), wxDefaultValidator,
                                              "collapsiblePane");
    // Placed through AddWindow with proportion 1 unless overridden.
    AddWindow(pane, kExpanded);
    mpParentWindow = pane->GetPane();
    mpLastItem = nullptr;
    // First push saves the outer sizer; the second holds the inner pane's row.
    PushSizer();
    mpSizer = new wxBoxSizer(wxHORIZONTAL);
    mpParentWindow->SetSizer(mpSizer);
    PushSizer();
    return pane;
}

void GuiBuilderBase::EndCollapsiblePane()
{
    if (miMode != ModeCreate)
        return;
    // Pops the inner row and climbs from the inner pane to the collapsible pane, then pops back to
    // the outer sizer.
    PopSizer();
    ClimbParent();
    PopSizer();
    // The collapsible pane becomes the last item, so EnableLast and SetLastSizeHints act on the
    // whole pane, before the final climb to the outer window.
    mpLastItem = mpParentWindow;
    ClimbParent();
}

Ext2Treebook* GuiBuilderBase::StartExt2Treebook()
{
    if (!BeginItem())
        return dynamic_cast<Ext2Treebook*>(mpLastItem);
    auto* tree = new Ext2Treebook(mpParentWindow, miId, wxDefaultPosition, wxDefaultSize, TakeStyle(0));
    // Proportion 1 for the tree book, taken as a panel, then proportion 0 for its selector.
    Prop(1);
    StartPanel(tree);
    // The tree book's content is one row: the 70-pixel list box first, then pages added with
    // AddPage. EndExt2Treebook closes the row and the panel.
    StartHorizontalLay(wxEXPAND, 1);
    tree->mpSelector = new wxListBox(mpParentWindow, wxID_ANY, wxDefaultPosition, wxSize(70, 100), 0, nullptr, 0,
                                     wxDefaultValidator, "listBox");
    Prop(0);
    AddWindow(tree->mpSelector, wxEXPAND);
    return tree;
}

void GuiBuilderBase::EndExt2Treebook()
{
    EndHorizontalLay();
    EndPanel();
}

void GuiBuilderBase::EnableLast(bool enable)
{
    // Acts on the item last placed or found, and only in create mode.
    if (miMode == ModeCreate && mpLastItem)
        mpLastItem->Enable(enable);
}

void GuiBuilderBase::SetLastSizeHints(int minWidth, int minHeight)
{
    if (miMode == ModeCreate && mpLastItem)
        mpLastItem->SetSizeHints(minWidth, minHeight);
}

void GuiBuilderBase::SetGrowableCol(int index)
{
    // Only inside StartMultiColumn, where the current sizer is a flex grid; anywhere else nothing
    // happens.
    if (auto* grid = dynamic_cast<wxFlexGridSizer*>(mpSizer); miMode == ModeCreate && grid)
        grid->AddGrowableCol(index, 1);
}

void GuiBuilderBase::SetGrowableRow(int index)
{
    if (auto* grid = dynamic_cast<wxFlexGridSizer*>(mpSizer); miMode == ModeCreate && grid)
        grid->AddGrowableRow(index, 1);
}

wxWindow* GuiBuilderBase::AddWindow(wxWindow* window, int flags)
{
    // Outside create mode the window is returned unplaced, and no id is taken.
    if (miMode != ModeCreate)
        return window;
    TakeProportion(1);
    mpNewItem = window;
    PlaceItem(false, flags);
    return window;
}

// ---------------------------------------------------------------------------
// Prompts and factories

void GuiBuilderBase::AddPrompt(const wxString& text, int alignment)
{
    // An empty prompt makes nothing and takes no id.
    if (text.empty())
        return;
    // With smart prompts each prompt takes one id after its control's. With the counter at N, the
    // control takes N, the bump moves the counter to N+2, and the prompt gets N+1;
    // TakeIdAfterPrompt bumps the same way in later passes.
    if (mbSmartPrompts)
        ++miNextId;
    if (miMode != ModeCreate)
        return;
    TakeProportion(0);
    auto* prompt = new wxStaticText(mpParentWindow, mbSmartPrompts ? miId + 1 : wxID_ANY, text, wxDefaultPosition,
                                    wxDefaultSize, TakeStyle(alignment), "staticText");
    // Prompts with a colon line up at 160 pixels; a longer one keeps its
    // whole text, which a fixed minimum would cut off in larger fonts.
    if (text.Contains(":"))
        prompt->SetMinSize(wxSize(std::max(160, prompt->GetBestSize().x), -1));
    mpNewItem = prompt;
    PlaceItem(false, alignment | kPrompt);
}

void GuiBuilderBase::AddUnits(const wxString& text) { AddPrompt(text, 0); }
void GuiBuilderBase::AddCentredPrompt(const wxString& text) { AddPrompt(text, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL); }

wxCheckBox* GuiBuilderBase::AddCheckBox(const wxString& label, const wxString& valueText)
{
    if (!BeginItem())
        return dynamic_cast<wxCheckBox*>(mpLastItem);
    TakeProportion(0);
    auto* box = new wxCheckBox(mpParentWindow, miId, label, wxDefaultPosition, wxDefaultSize, TakeStyle(0),
                               wxDefaultValidator, "check");
    // Only the exact text "true" checks the box.
    box->SetValue(valueText == "true");
    mpNewItem = box;
    PlaceExpanded();
    return box;
}

wxCheckBox* GuiBuilderBase::AddCheckBoxAfterPrompt(const wxString& prompt, const wxString& valueText)
{
    if (!BeginItem())
        return dynamic_cast<wxCheckBox*>(mpLastItem);
    AddPrompt(prompt, wxALIGN_RIGHT);
    // The prompt's placement reset the proportion, so the box is set to 0 here as well.
    miItemProp = 0;
    auto* box = new wxCheckBox(mpParentWindow, miId, wxEmptyString, wxDefaultPosition, wxDefaultSize, TakeStyle(0),
                               wxDefaultValidator, "check");
    box->SetValue(valueText == "true");
    mpNewItem = box;
    PlaceExpanded();
    return box;
}

wxButton* GuiBuilderBase::AddButton(const wxString& label, int flags)
{
    if (!BeginItem())
        return dynamic_cast<wxButton*>(mpLastItem);
    TakeProportion(0);
    auto* button = new wxButton(mpParentWindow, miId, label, wxDefaultPosition, wxDefaultSize, TakeStyle(0),
                                wxDefaultValidator, "button");
    mpNewItem = button;
    PlaceItem(false, flags | wxALL);
    return button;
}

wxBitmapButton* GuiBuilderBase::AddBitmapButton(const wxBitmap& bitmap, int flags)
{
    if (!BeginItem())
        return dynamic_cast<wxBitmapButton*>(mpLastItem);
    TakeProportion(0);
    auto* button = new wxBitmapButton(mpParentWindow, miId, bitmap, wxDefaultPosition, wxDefaultSize,
                                      TakeStyle(wxNO_BORDER), wxDefaultValidator, "button");
    // A fixed light background behind the bitmap.
    button->SetBackgroundColour(wxColour(246, 246, 243));
    mpNewItem = button;
    PlaceItem(false, flags | wxALL);
    return button;
}

void GuiBuilderBase::AddCentredBitmapButton(const wxBitmap& bitmap)
{
    if (!BeginItem())
        return;
    auto* button = new wxBitmapButton(mpParentWindow, miId, bitmap, wxDefaultPosition, wxDefaultSize,
                                      TakeStyle(wxBU_AUTODRAW), wxDefaultValidator, "button");
    // The auto-draw style is given at creation and then cleared.
    button->SetWindowStyle(0);
    mpNewItem = button;
    PlaceCentred();
}

wxChoice* GuiBuilderBase::AddChoice(const wxString& prompt, const wxString& selected, const wxArrayString& choices)
{
    if (!BeginItem())
        return dynamic_cast<wxChoice*>(mpLastItem);
    TakeProportion(0);
    AddPrompt(prompt, wxALIGN_RIGHT);
    auto* choice = new wxChoice(mpParentWindow, miId, wxDefaultPosition, wxDefaultSize, choices, TakeStyle(0),
                                wxDefaultValidator, "choice");
    // The longest item counts as at least 12 characters. A 20-character item gives 6*20+28 = 148
    // pixels by the formula; short items still give 100.
    size_t longest = 12;
    for (const wxString& text : choices)
        longest = std::max(longest, text.length());
    // The character formula is too narrow for some fonts and themes; the
    // control's own best size shows its widest item whole.
    const int byFormula = 6 * static_cast<int>(longest) + 28;
    choice->SetMinSize(wxSize(std::max(byFormula, choice->GetBestSize().x), -1));
    // A selected text that is not in the list leaves the choice without a selection.
    choice->SetStringSelection(selected);
    mpNewItem = choice;
    PlaceExpanded();
    return choice;
}

wxComboBox* GuiBuilderBase::AddComboBox(const wxString& prompt, const wxString& value, const wxArrayString& choices)
{
    if (!BeginItem())
        return dynamic_cast<wxComboBox*>(mpLastItem);
    TakeProportion(0);
    AddPrompt(prompt, wxALIGN_RIGHT);
    wxArrayString kept;
    // Only the first 50 choices go into the list.
    for (size_t i = 0; i < choices.size() && i < 50; ++i)
        kept.Add(choices[i]);
    auto* combo = new wxComboBox(mpParentWindow, miId, value, wxDefaultPosition, wxDefaultSize, kept, TakeStyle(0),
                                 wxDefaultValidator, "comboBox");
    mpNewItem = combo;
    PlaceExpanded();
    return combo;
}

void GuiBuilderBase::AddFixedText(const wxString& text, bool centred) { AddStaticText(text, centred); }
void GuiBuilderBase::AddFixedText(const std::string& text) { AddStaticText(Wx(text), false); }
// A null pointer is shown as empty text.
void GuiBuilderBase::AddFixedText(const char* text) { AddFixedText(std::string(text ? text : "")); }

wxStaticText* GuiBuilderBase::AddStaticText(const wxString& text, bool centred)
{
    if (!BeginItem())
        return dynamic_cast<wxStaticText*>(mpLastItem);
    // Centred text gets proportion 1 and centred flags; other text keeps the default proportion
    // and prompt flags.
    if (centred)
        TakeProportion(1);
    auto* label = new wxStaticText(mpParentWindow, miId, text, wxDefaultPosition, wxDefaultSize, TakeStyle(0),
                                   "staticText");
    mpNewItem = label;
    PlaceItem(false, centred ? kCentred : kPrompt);
    return label;
}

void GuiBuilderBase::AddPromptAndText(const wxString& prompt, const wxString& text)
{
    // TakeId rather than BeginItem, so other passes keep the numbering but look nothing up.
    TakeId();
    if (miMode != ModeCreate)
        return;
    TakeProportion(0);
    AddPrompt(prompt, wxALIGN_RIGHT);
    auto* label = new wxStaticText(mpParentWindow, miId, text, wxDefaultPosition, wxDefaultSize, TakeStyle(0),
                                   "staticText");
    mpNewItem = label;
    PlaceExpanded();
}

wxRadioButton* GuiBuilderBase::AddRadioButton(const wxString& label, bool first)
{
    if (!BeginItem())
        return dynamic_cast<wxRadioButton*>(mpLastItem);
    auto* button = new wxRadioButton(mpParentWindow, miId, label, wxDefaultPosition, wxDefaultSize,
                                     TakeStyle(first ? wxRB_GROUP : 0), wxDefaultValidator, "radioButton");
    if (first)
        button->SetValue(true);
    mpNewItem = button;
    PlaceExpanded();
    return button;
}

wxRadioButton* GuiBuilderBase::AddRadioButtonToGroup(const wxString& label) { return AddRadioButton(label, false); }

wxSlider* GuiBuilderBase::AddSlider(const wxString& prompt, int position, int maximum, long orientation)
{
    if (!BeginItem())
        return dynamic_cast<wxSlider*>(mpLastItem);
    AddPrompt(prompt, wxALIGN_RIGHT);
    TakeProportion(1);
    auto* slider = new wxSlider(mpParentWindow, miId, position, 0, maximum, wxDefaultPosition, wxDefaultSize,
                                TakeStyle(orientation | wxSL_TICKS | wxSL_LABELS), wxDefaultValidator, "slider");
    mpNewItem = slider;
    PlaceExpanded();
    return slider;
}

wxSlider* GuiBuilderBase::AddVerticalSlider(const wxString& prompt, int position, int maximum)
{
    return AddSlider(prompt, position, maximum, wxSL_VERTICAL);
}

wxTextCtrl* GuiBuilderBase::AddTextBox(const wxString& prompt, const wxString& value, int widthChars)
{
    // The box shows a copy of the value; nothing is tied back to the caller.
    std::string text = Bytes(value);
    return NewTextBox(prompt, ValueRef(text), widthChars);
}

// A box for a number carries its kind, so that the page can tell a typed
// text that is not yet a number.
wxTextCtrl* GuiBuilderBase::NewTextBox(const wxString& prompt, const ValueRef& ref, int widthChars)
{
    if (!BeginItem())
        return dynamic_cast<wxTextCtrl*>(mpLastItem);
    AddPrompt(prompt, wxALIGN_RIGHT);
    TakeProportion(0);
    // 5 pixels per character: 10 characters gives 50 pixels, and 0 or less leaves the width to the
    // control.
    const wxSize size(widthChars > 0 ? 5 * widthChars : -1, -1);
    auto* text = new wxTextCtrl(mpParentWindow, miId, Wx(ref.AsText()), wxDefaultPosition, size, TakeStyle(0),
                                wxDefaultValidator, "text");
    // Only int and double refs get a NumberBox; the control owns its client object.
    if (ref.miType == RefInt || ref.miType == RefDouble) {
        text->SetClientObject(new NumberBox(ref, prompt));
        NumberBox::FollowHeldNumber(text);
    }
    mpNewItem = text;
    PlaceExpanded();
    return text;
}

wxTextCtrl* GuiBuilderBase::AddMultiLineText(const wxString& value)
{
    if (!BeginItem())
        return dynamic_cast<wxTextCtrl*>(mpLastItem);
    TakeProportion(1);
    auto* text = new wxTextCtrl(mpParentWindow, miId, value, wxDefaultPosition, wxDefaultSize,
                                TakeStyle(wxTE_MULTILINE), wxDefaultValidator, "text");
    mpNewItem = text;
    PlaceExpanded();
    return text;
}

wxListCtrl* GuiBuilderBase::AddListCtrl()
{
    if (!BeginItem())
        return dynamic_cast<wxListCtrl*>(mpLastItem);
    TakeProportion(1);
    auto* list = new wxListCtrl(mpParentWindow, miId, wxDefaultPosition, wxSize(120, 150), TakeStyle(wxLC_ICON),
                                wxDefaultValidator, "listCtrl");
    mpNewItem = list;
    PlaceExpanded();
    return list;
}

wxListCtrl* GuiBuilderBase::AddReportListCtrl()
{
    if (!BeginItem())
        return dynamic_cast<wxListCtrl*>(mpLastItem);
    TakeProportion(1);
    auto* list = new wxListCtrl(mpParentWindow, miId, wxDefaultPosition, wxSize(230, 120),
                                TakeStyle(wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxBORDER_SUNKEN),
                                wxDefaultValidator, "listCtrl");
    mpNewItem = list;
    PlaceExpanded();
    return list;
}

wxTreeCtrl* GuiBuilderBase::AddTreeCtrl()
{
    if (!BeginItem())
        return dynamic_cast<wxTreeCtrl*>(mpLastItem);
    TakeProportion(1);
    auto* tree = new wxTreeCtrl(mpParentWindow, miId, wxDefaultPosition, wxDefaultSize, TakeStyle(wxTR_HAS_BUTTONS),
                                wxDefaultValidator, "treeCtrl");
    tree->SetMinSize(wxSize(120, 650));
    mpNewItem = tree;
    PlaceExpanded();
    return tree;
}

wxGrid* GuiBuilderBase::AddGrid(wxGrid** grid)
{
    // Outside create mode the caller's grid is returned, and an id is taken only to keep the
    // count.
    if (miMode != ModeCreate) {
        TakeId();
        return *grid;
    }
    // In create mode BeginItem always returns true, so its result is not needed.
    BeginItem();
    TakeProportion(1);
    *grid = new wxGrid(mpParentWindow, miId, wxDefaultPosition, wxSize(100, 220), TakeStyle(wxWANTS_CHARS), "grid");
    (*grid)->Bind(wxEVT_MOUSEWHEEL, [made = *grid](wxMouseEvent& event) { ScrollThenPage(made, *made, event); });
    mpNewItem = *grid;
    PlaceExpanded();
    return *grid;
}

// The panes are made in create passes only; other passes find them by id.
ExtHtmlWindow* GuiBuilderBase::AddHtmlWindow()
{
    if (!BeginItem())
        return dynamic_cast<ExtHtmlWindow*>(mpLastItem);
    auto* pane = new ExtHtmlWindow(mpParentWindow, miId, wxDefaultPosition, wxDefaultSize, TakeStyle(0),
                                   wxDefaultValidator, "HtmlList");
    AddWindow(pane, kExpanded);
    return pane;
}

LogPane* GuiBuilderBase::AddLogPane()
{
    if (!BeginItem())
        return dynamic_cast<LogPane*>(mpLastItem);
    auto* pane = new LogPane(mpParentWindow, miId, wxDefaultPosition, wxDefaultSize, TakeStyle(0));
    AddWindow(pane, kExpanded);
    return pane;
}

ExtHtmlWindow* GuiBuilderBase::AddHtmlText(int kind, const wxString& html)
{
    if (!BeginItem())
        return dynamic_cast<ExtHtmlWindow*>(mpLastItem);
    // Kind 0 is 200x90, kind 1 is 400x90, anything else 400x250; the size is also the minimum, so
    // the pane never shrinks below it.
    const wxSize size = kind == 0 ? wxSize(200, 90) : kind == 1 ? wxSize(400, 90) : wxSize(400, 250);
    auto* pane = new ExtHtmlWindow(mpParentWindow, miId, wxDefaultPosition, size, TakeStyle(0), wxDefaultValidator,
                                   "HtmlList");
    pane->SetPage(html);
    pane->SetMinSize(size);
    AddWindow(pane, kExpanded);
    return pane;
}

void GuiBuilderBase::AddOkCancel()
{
    StartHorizontalLay(wxEXPAND | 1, 0);
    // The standard ids let a dialog's default button handling end it with OK or Cancel.
    Id(wxID_OK).AddButton("OK", wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL);
    Id(wxID_CANCEL).AddButton("Cancel", wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL);
    EndHorizontalLay();
}

void GuiBuilderBase::AddValidation(int initialState)
{
    if (miMode != ModeCreate)
        return;
    auto* mark = new ValidationMark();
    // The mark takes no id of its own: it uses its control's id plus idMarkOffset, so it must
    // follow that control. It is placed centred.
    mark->Create(mpParentWindow, miId + idMarkOffset, initialState);
    mpNewItem = mark;
    PlaceCentred();
    mark->SetMinSize(wxSize(20, 20));
    mark->Enable(true);
}

wxButton* GuiBuilderBase::AddButton(const wxString& label) { return AddButton(label, wxALIGN_CENTER_VERTICAL); }

// The text goes through the byte form of the tie and comes back, so a get
// pass or a shuttle load reaches the string.
wxTextCtrl* GuiBuilderBase::TieTextBox(const wxString& prompt, wxString& value)
{
    // A get pass or a shuttle load changes bytes, which is then copied back into value.
    std::string bytes = Bytes(value);
    wxTextCtrl* box = TieTextBox(prompt, bytes, 0);
    value = Wx(bytes);
    return box;
}

// ---------------------------------------------------------------------------
// Ties

namespace {

// The shared shape of a tie outside create mode: find the control that the
// create pass made under the same id, then read or write it.
template <class Control, class Get, class Set>
Control* TieFound(GuiBuilderBase& s, wxWindow* found, Get get, Set set, bool exchanges, const wxString& name,
                  ValueRef& ref)
{
    // A found window of another type gives null, with no exchange.
    auto* control = dynamic_cast<Control*>(found);
    if (!control)
        return nullptr;
    // Get copies control to variable, set copies variable to control, and any other pass lets the
    // shuttle exchange the value by name when exchanges is true.
    if (s.miMode == ModeGet)
        get(*control);
    else if (s.miMode == ModeSet)
        set(*control);
    else if (exchanges)
        s.ExchangeViaShuttle(name, ref);
    return control;
}

}  // namespace

void GuiBuilderBase::TakeIdAfterPrompt(const wxString& prompt)
{
    TakeId();
    // Repeats AddPrompt's id bump, so these passes keep the create pass's ids.
    if (mbSmartPrompts && !prompt.empty())
        ++miNextId;
}

wxTextCtrl* GuiBuilderBase::TextBoxCore(const wxString& prompt, ValueRef& ref, int widthChars)
{
    if (miMode == ModeCreate)
        return NewTextBox(prompt, ref, widthChars);
    TakeIdAfterPrompt(prompt);
    mpLastItem = FindById();
    // A text that is not yet a number leaves the variable as it was.
    return TieFound<wxTextCtrl>(
        *this, mpLastItem,
        [&](wxTextCtrl& c) {
            const std::string text = Bytes(c.GetValue());
            // Only a text that reads whole reaches the variable; "4a5" leaves an int variable as
            // it was.
            if (ref.ReadsWhole(text))
                ref.FromText(text);
        },
        [&](wxTextCtrl& c) {
            const std::string text = Bytes(c.GetValue());
            // A number box counts as typed when its text is not a whole number or already shows
            // the variable's value; with mbKeepTypedNumbers set, such text stays as the user left
            // it.
            const bool typed = NumberBox::Of(&c) && (!ref.ReadsWhole(text) || ref.Shows(text));
            if (!(mbKeepTypedNumbers && typed))
                c.SetValue(Wx(ref.AsText()));
        },
        true, prompt, ref);
}

wxCheckBox* GuiBuilderBase::CheckBoxCore(const wxString& label, ValueRef& ref, bool afterPrompt)
{
    if (miMode == ModeCreate)
        return afterPrompt ? AddCheckBoxAfterPrompt(label, Wx(ref.AsText())) : AddCheckBox(label, Wx(ref.AsText()));
    if (afterPrompt)
        TakeIdAfterPrompt(label);
    else
        TakeId();
    mpLastItem = FindById();
    return TieFound<wxCheckBox>(
        *this, mpLastItem, [&](wxCheckBox& c) { ref.FromBool(c.GetValue()); },
        [&](wxCheckBox& c) { c.SetValue(ref.AsBool()); }, true, label, ref);
}

wxChoice* GuiBuilderBase::ChoiceCore(const wxString& prompt, ValueRef& ref, const wxArrayString& choices)
{
    // String refs select by text, all others by index.
    const bool byText = ref.IsString();
    if (miMode == ModeCreate) {
        wxString selected;
        const int index = byText ? 0 : ref.AsInt();
        if (byText)
            selected = Wx(ref.AsText());
        else if (index >= 0 && index < static_cast<int>(choices.size()))
            selected = choices[index];
        return AddChoice(prompt, selected, choices);
    }
    TakeIdAfterPrompt(prompt);
    mpLastItem = FindById();
    return TieFound<wxChoice>(
        *this, mpLastItem,
        [&](wxChoice& c) {
            if (byText)
                ref.FromText(Bytes(c.GetStringSelection()));
            else
                ref.FromInt(c.GetSelection());
        },
        [&](wxChoice& c) {
            if (byText) {
                c.SetStringSelection(Wx(ref.AsText()));
                return;
            }
            const int index = ref.AsInt();
            // -1 is passed on to clear the selection; indexes past the end are ignored.
            if (index >= -1 && index < static_cast<int>(c.GetCount()))
                c.SetSelection(index);
        },
        true, prompt, ref);
}

wxSlider* GuiBuilderBase::SliderCore(const wxString& prompt, ValueRef& ref, int maximum)
{
    if (miMode == ModeCreate)
        return AddSlider(prompt, ref.AsInt(), maximum, wxSL_HORIZONTAL);
    TakeIdAfterPrompt(prompt);
    mpLastItem = FindById();
    wxSlider* slider = TieFound<wxSlider>(
        *this, mpLastItem, [&](wxSlider& c) { ref.FromInt(c.GetValue()); },
        [&](wxSlider& c) { c.SetValue(ref.AsInt()); }, true, prompt, ref);
    // Shuttle passes get null even though the exchange took place.
    return miMode == ModeGet || miMode == ModeSet ? slider : nullptr;
}

wxRadioButton* GuiBuilderBase::RadioCore(const wxString& label, ValueRef& value)
{
    // Counted in every mode before anything else, so the first button after StartRadioButtonGroup
    // sees 1 in each pass.
    ++miRadioCount;
    TakeId();
    if (miMode == ModeCreate) {
        auto* button = new wxRadioButton(mpParentWindow, miId, label, wxDefaultPosition, wxDefaultSize,
                                         miRadioCount == 1 ? wxRB_GROUP : 0, wxDefaultValidator, "radioButton");
        // Checked when its value matches the group's value.
        button->SetValue(value.SameValue(mRadioValue));
        mpNewItem = button;
        PlaceExpanded();
        return button;
    }
    // Single buttons have no shuttle exchange; EndRadioButtonGroup exchanges the whole group.
    if (miMode != ModeGet && miMode != ModeSet)
        return nullptr;
    mpLastItem = FindById();
    return TieFound<wxRadioButton>(
        *this, mpLastItem,
        [&](wxRadioButton& c) {
            // The checked button's value becomes the group's value.
            if (c.GetValue())
                mRadioValue.CopyValueFrom(value);
        },
        [&](wxRadioButton& c) { c.SetValue(value.SameValue(mRadioValue)); }, false, label, value);
}

wxCheckBox* GuiBuilderBase::TieCheckBox(const wxString& label, bool& flag)
{
    ValueRef ref(flag);
    return CheckBoxCore(label, ref, false);
}

wxCheckBox* GuiBuilderBase::TieAntiCheckBox(const wxString& label, bool& flag)
{
    // The box shows the opposite of flag, and the result is flipped back.
    bool shown = !flag;
    ValueRef ref(shown);
    wxCheckBox* box = CheckBoxCore(label, ref, false);
    flag = !shown;
    return box;
}

wxCheckBox* GuiBuilderBase::TieCheckBoxAfterPrompt(const wxString& prompt, bool& flag)
{
    ValueRef ref(flag);
    return CheckBoxCore(prompt, ref, true);
}

wxTextCtrl* GuiBuilderBase::TieTextBox(const wxString& prompt, int& value, int widthChars, int scale)
{
    ValueRef ref(value, scale);
    return TextBoxCore(prompt, ref, widthChars);
}

wxTextCtrl* GuiBuilderBase::TieTextBox(const wxString& prompt, std::string& value, int widthChars)
{
    ValueRef ref(value);
    return TextBoxCore(prompt, ref, widthChars);
}

wxTextCtrl* GuiBuilderBase::TieTextBox(const wxString& prompt, double& value, int widthChars)
{
    ValueRef ref(value);
    return TextBoxCore(prompt, ref, widthChars);
}

wxStaticText* GuiBuilderBase::TieVariableText(std::string& text)
{
    // Step 2 holds in create, set and get passes; in any other mode nothing is done.
    if (!StepOn(2))
        return nullptr;
    ValueRef ref(text);
    if (miMode == ModeCreate)
        return AddStaticText(Wx(text), false);
    TakeId();
    mpLastItem = FindById();
    return TieFound<wxStaticText>(
        *this, mpLastItem, [&](wxStaticText& c) { ref.FromText(Bytes(c.GetLabel())); },
        [&](wxStaticText& c) { c.SetLabel(Wx(text)); }, false, wxEmptyString, ref);
}

wxStaticText* GuiBuilderBase::TieVariableText(wxString& text)
{
    std::string bytes = Bytes(text);
    wxStaticText* label = TieVariableText(bytes);
    // Only a get pass writes the label back into text.
    if (miMode == ModeGet)
        text = Wx(bytes);
    return label;
}

wxChoice* GuiBuilderBase::TieChoice(const wxString& prompt, int& index, const wxArrayString& choices)
{
    ValueRef ref(index);
    return ChoiceCore(prompt, ref, choices);
}

wxChoice* GuiBuilderBase::TieChoice(const wxString& prompt, int& index, const wxArrayString* choices)
{
    // A null list is taken as no choices.
    return TieChoice(prompt, index, choices ? *choices : wxArrayString());
}

wxChoice* GuiBuilderBase::TieChoice(const wxString& prompt, std::string& text, const wxArrayString& choices)
{
    ValueRef ref(text);
    return ChoiceCore(prompt, ref, choices);
}

wxSlider* GuiBuilderBase::TieSlider(const wxString& prompt, int& value, int maximum)
{
    ValueRef ref(value);
    return SliderCore(prompt, ref, maximum);
}

namespace {

// A slider over 0..100 standing for a value between minimum and maximum; the
// variable comes back rounded down to the slider's steps.
template <class T>
wxSlider* TieRange(GuiBuilderBase& s, const wxString& prompt, T& value, T minimum, T maximum, double nudge,
                   bool vertical)
{
    // With value 0.5 over 0..1 the position is (0.5+nudge)*100/1, truncated to 50, and the value
    // comes back as 0+1*50*0.01 = 0.5. The nudge lifts a product that lands a hair below a whole
    // step, as 0.29*100 can in floating point.
    int position = static_cast<int>((value - minimum + nudge) * 100 / (maximum - minimum));
    // A vertical slider in create mode returns before the write-back, so value is not rounded.
    if (vertical && s.miMode == ModeCreate)
        return s.AddVerticalSlider(prompt, position, 100);
    wxSlider* slider = s.TieSlider(prompt, position, 100);
    // The write-back goes through the integer position, which rounds value down to a step of a
    // hundredth of the range.
    value = static_cast<T>(minimum + (maximum - minimum) * position * 0.01);
    return slider;
}

}  // namespace

wxSlider* GuiBuilderBase::TieSliderRange(const wxString& prompt, float& value, float minimum, float maximum)
{
    return TieRange(*this, prompt, value, minimum, maximum, 0.0000001, false);
}

wxSlider* GuiBuilderBase::TieSliderRange(const wxString& prompt, double& value, double minimum, double maximum)
{
    return TieRange(*this, prompt, value, minimum, maximum, 0.0000001, false);
}

wxSlider* GuiBuilderBase::TieVerticalSlider(const wxString& prompt, float& value, float minimum, float maximum)
{
    // No nudge here, so these values are truncated without it.
    return TieRange(*this, prompt, value, minimum, maximum, 0.0, true);
}

wxRadioButton* GuiBuilderBase::TieRadioButton(const wxString& label, int value)
{
    ValueRef ref(value);
    return RadioCore(label, ref);
}

wxRadioButton* GuiBuilderBase::TieRadioButton(const wxString& label, const wxString& value)
{
    std::string text = Bytes(value);
    ValueRef ref(text);
    return RadioCore(label, ref);
}

void GuiBuilderBase::StartRadioButtonGroup(int& value)
{
    // The group refers to the caller's int, which the checked button writes in a get pass.
    mRadioValue = ValueRef(value);
    miRadioCount = 0;
}

void GuiBuilderBase::StartRadioButtonGroup(const wxString& setting)
{
    msRadioSetting = setting;
    miRadioCount = 0;
}

void GuiBuilderBase::StartRadioButtonGroup(const wxString& setting, int defaultValue)
{
    // The default is kept in a member so that the ref still points to live storage after this
    // call.
    miRadioInt = defaultValue;
    mRadioValue = ValueRef(miRadioInt);
    StartRadioButtonGroup(setting);
}

void GuiBuilderBase::StartRadioButtonGroup(const wxString& setting, const wxString& defaultValue)
{
    msRadioText = Bytes(defaultValue);
    mRadioValue = ValueRef(msRadioText);
    StartRadioButtonGroup(setting);
}

void GuiBuilderBase::EndRadioButtonGroup()
{
    // Only get passes send the group's value to the shuttle; every pass then closes the group.
    if (miMode == ModeGet)
        ExchangeViaShuttle(msRadioSetting, mRadioValue);
    mRadioValue.Clear();
    msRadioSetting.clear();
    miRadioCount = -1;
}

// ---------------------------------------------------------------------------
// Ties by setting name

bool GuiBuilderBase::StepOn(int step) const
{
    switch (miMode) {
    // Step 1 comes before the control, step 2 is the control, step 3 comes after it. Create and
    // set passes exchange with the shuttle before the control; get passes exchange after it.
    case ModeCreate:
    case ModeSet: return step == 1 || step == 2;
    case ModeGet: return step == 2 || step == 3;
    default: return false;
    }
}

void GuiBuilderBase::ExchangeViaShuttle(const wxString& name, ValueRef& ref)
{
    // Without a shuttle nothing is exchanged.
    if (mpShuttle)
        mpShuttle->TransferValueRef(Bytes(name), ref);
}

wxCheckBox* GuiBuilderBase::TieCheckBoxSetting(const wxString& prompt, const wxString& setting, bool defaultValue)
{
    // Starts at the default, which the exchange in step 1 may replace before the box shows it.
    bool value = defaultValue;
    ValueRef ref(value);
    if (StepOn(1))
        ExchangeViaShuttle(setting, ref);
    wxCheckBox* box = StepOn(2) ? TieCheckBox(prompt, value) : nullptr;
    if (StepOn(3))
        ExchangeViaShuttle(setting, ref);
    return box;
}

namespace {

template <class T>
wxTextCtrl* TieTextSetting(GuiBuilderBase& s, const wxString& prompt, const wxString& setting, T value,
                           int widthChars)
{
    // The ref and the tie both use the local value, so the value the get pass reads is what step 3
    // exchanges.
    ValueRef ref(value);
    if (s.StepOn(1))
        s.ExchangeViaShuttle(setting, ref);
    wxTextCtrl* text = s.StepOn(2) ? s.TieTextBox(prompt, value, widthChars) : nullptr;
    if (s.StepOn(3))
        s.ExchangeViaShuttle(setting, ref);
    return text;
}

wxString ForLookup(const std::string& value) { return Wx(value); }
int ForLookup(int value) { return value; }
void Store(std::string& target, const wxString& value) { target = Bytes(value); }
void Store(int& target, int value) { target = value; }

// The control is tied to an index into the choices; the store holds the value.
template <class T, class Values>
wxChoice* TieChoiceByValue(GuiBuilderBase& s, const wxString& prompt, const wxString& setting, T value,
                           const wxArrayString& choices, const Values& values)
{
    ValueRef ref(value);
    // Stays -1 when step 1 does not run (get passes); the choice's tie then fills it from the
    // control.
    int index = -1;
    if (s.StepOn(1)) {
        s.ExchangeViaShuttle(setting, ref);
        // A stored value that is not among the values selects miDefaultIndex.
        index = s.TranslateToIndex(ForLookup(value), values);
    }
    wxChoice* choice = s.StepOn(2) ? s.TieChoice(prompt, index, choices) : nullptr;
    if (s.StepOn(3)) {
        // The index goes back to a value: -1 becomes the default index, and out of range gives an
        // empty text or 0.
        Store(value, s.TranslateFromIndex(index, values));
        s.ExchangeViaShuttle(setting, ref);
    }
    return choice;
}

}  // namespace

wxTextCtrl* GuiBuilderBase::TieTextBoxSetting(const wxString& prompt, const wxString& setting,
                                              const wxString& defaultValue, int widthChars)
{
    return TieTextSetting(*this, prompt, setting, Bytes(defaultValue), widthChars);
}

wxTextCtrl* GuiBuilderBase::TieTextBoxSetting(const wxString& prompt, const wxString& setting, double defaultValue,
                                              int widthChars)
{
    return TieTextSetting(*this, prompt, setting, defaultValue, widthChars);
}

wxChoice* GuiBuilderBase::TieChoiceSetting(const wxString& prompt, const wxString& setting,
                                           const wxString& defaultValue, const wxArrayString& choices,
                                           const wxArrayString& values)
{
    return TieChoiceByValue(*this, prompt, setting, Bytes(defaultValue), choices, values);
}

wxChoice* GuiBuilderBase::TieChoiceSetting(const wxString& prompt, const wxString& setting, int defaultValue,
                                           const wxArrayString& choices, const std::vector<int>& values)
{
    return TieChoiceByValue(*this, prompt, setting, defaultValue, choices, values);
}

int GuiBuilderBase::TranslateToIndex(const wxString& value, const wxArrayString& values)
{
    // A case-sensitive match.
    int index = values.Index(value, true);
    if (index == wxNOT_FOUND)
        index = miDefaultIndex;
    // The default index is one-shot: every translation resets it to 0.
    miDefaultIndex = 0;
    return index;
}

int GuiBuilderBase::TranslateToIndex(int value, const std::vector<int>& values)
{
    const auto found = std::find(values.begin(), values.end(), value);
    const int index = found == values.end() ? miDefaultIndex : static_cast<int>(found - values.begin());
    miDefaultIndex = 0;
    return index;
}

wxString GuiBuilderBase::TranslateFromIndex(int index, const wxArrayString& values)
{
    if (index == -1)
        index = miDefaultIndex;
    miDefaultIndex = 0;
    return index >= 0 && index < static_cast<int>(values.size()) ? values[index] : wxString();
}

int GuiBuilderBase::TranslateFromIndex(int index, const std::vector<int>& values)
{
    if (index == -1)
        index = miDefaultIndex;
    miDefaultIndex = 0;
    return index >= 0 && index < static_cast<int>(values.size()) ? values[index] : 0;
}

// ---------------------------------------------------------------------------

NumberBox::NumberBox(const ValueRef& kind, const wxString& prompt)
    : miKind(kind.miType), miScale(kind.miScale), msPrompt(prompt)
{
}

const NumberBox* NumberBox::Of(const wxWindow* window)
{
    auto* text = dynamic_cast<const wxTextCtrl*>(window);
    // Null unless the window is a text box whose client object is a NumberBox.
    return text ? dynamic_cast<const NumberBox*>(text->GetClientObject()) : nullptr;
}

NumberBox* NumberBox::Of(wxWindow* window)
{
    auto* text = dynamic_cast<wxTextCtrl*>(window);
    return text ? dynamic_cast<NumberBox*>(text->GetClientObject()) : nullptr;
}

// While the user types in the box its text passes through numbers on the
// way ("4" on the way to "4a5"); none of them is one the user chose. The
// box's number is taken as the user enters and leaves it, and whenever the
// page writes it.
void NumberBox::FollowHeldNumber(wxTextCtrl* box)
{
    // Only text that reads whole is stored, so msHeld always holds the last text that was a
    // number.
    const auto hold = [box] {
        NumberBox* number = Of(box);
        if (number && number->Reads(box->GetValue()))
            number->msHeld = box->GetValue();
    };
    // The text the box starts with is held at once.
    hold();
    box->Bind(wxEVT_SET_FOCUS, [hold](wxFocusEvent& event) {
        hold();
        // Skipped, so the toolkit's own focus handling still runs.
        event.Skip();
    });
    box->Bind(wxEVT_KILL_FOCUS, [hold](wxFocusEvent& event) {
        hold();
        event.Skip();
    });
    box->Bind(wxEVT_TEXT, [box, hold](wxCommandEvent& event) {
        // Text changes while the box lacks focus come from the page writing it; changes while it
        // has focus are the user's typing and are not held.
        if (wxWindow::FindFocus() != box)
            hold();
        event.Skip();
    });
}

bool NumberBox::Reads(const wxString& text) const
{
    if (miKind == RefDouble) {
        double probe = 0;
        return ValueRef(probe).ReadsWhole(Bytes(text));
    }
    int probe = 0;
    return ValueRef(probe, miScale).ReadsWhole(Bytes(text));
}

wxString NumberBox::Name() const
{
    wxString name = msPrompt;
    // "Width: " gives "Width": trailing space goes, then a colon and any space before it.
    name.Trim();
    if (name.EndsWith(":"))
        name.RemoveLast().Trim();
    return name;
}

namespace {

constexpr char kBeyondInt[] = "is outside -2147483648 to 2147483647";

}  // namespace

std::string NumberBox::Fault(const wxString& text) const
{
    if (Reads(text))
        return std::string();
    int probe = 0;
    // An int text beyond the int range gets the range message; any other unread text "is not a
    // number".
    return miKind == RefInt && ValueRef(probe, miScale).BeyondRange(Bytes(text)) ? kBeyondInt : "is not a number";
}

wxString NumberBox::Tip(const wxString& text) const
{
    const std::string fault = Fault(text);
    if (fault.empty())
        return wxString();
    const wxString name = "'" + Name() + "'";
    // A prompt "Width:" holding "abc" gives "'Width' holds no number".
    return fault == kBeyondInt ? name + " " + kBeyondInt : name + " holds no number";
}

wxTextCtrl* FindUnreadNumber(wxWindow* window)
{
    if (!window)
        return nullptr;
    // A disabled box holds nothing back: it is not the user's to mend.
    const NumberBox* number = NumberBox::Of(window);
    // Depth-first, the window before its children, returning the first match; IsThisEnabled checks
    // only the box's own state, not its parents'.
    if (number && window->IsThisEnabled() && !number->Reads(static_cast<wxTextCtrl*>(window)->GetValue()))
        return static_cast<wxTextCtrl*>(window);
    for (wxWindow* child : window->GetChildren())
        if (wxTextCtrl* found = FindUnreadNumber(child))
            return found;
    return nullptr;
}

void SetIfNonZero(int* target, int value)
{
    // Zero leaves the target as it was.
    if (value != 0)
        *target = value;
}

wxBEGIN_EVENT_TABLE(NonErasingPanel, wxPanel)
    EVT_ERASE_BACKGROUND(NonErasingPanel::OnErase)
    EVT_PAINT(NonErasingPanel::OnPaint)
wxEND_EVENT_TABLE()

void NonErasingPanel::OnErase(wxEraseEvent& /*event*/) {}

// The paint context has to be made for the paint event to be handled; nothing is drawn, and the
// erase handler does nothing.
void NonErasingPanel::OnPaint(wxPaintEvent& /*event*/) { wxPaintDC dc(this); }
