/*
 * Holds the editor's text as one string and keeps it in step with the list base: mLineStarts
 * records where each line begins, and every entry but the last becomes one list row measured at
 * the character height. Keys and mouse clicks move a 1-based caret through SetCaret, MoveLines or
 * PlaceCaretFromX, which also grow or drop the selection anchored at the old caret. Edits go
 * through InsertText or DeleteSelection, which rebuild the line table, shift the line marks, place
 * the caret and restyle. OnChar then applies the selection to the styled runs, repaints and raises
 * the change notifications; DrawItem paints each row through an off-screen buffer.
 */
#include "framework/pages/ExtEditCtrl.h"

#include "framework/pages/ExtEditPopUp.h"
#include "framework/widgets/SharedBitmaps.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>

#include <algorithm>
#include <memory>

// Defines the event type that the header declares; SendChangedEvent raises it with the control's
// id.
wxDEFINE_EVENT(ExtEditChangedEvent, wxCommandEvent);

namespace {

// Placeholder row count given to the list before any text has been split into lines.
constexpr int kInitialRows = 80;
constexpr int kGutterWidth = 15;
constexpr int kNoteStripWidth = 15;
// Text starts this far right of a line's left edge: the gutter plus 2.
constexpr int kTextLeft = 17;
constexpr int kTabWidth = 4;

const wxColour kGutterColour(215, 215, 215);
const wxColour kDimmedColour(224, 224, 224);
const wxColour kBelowLinesColour(240, 240, 240);

// Keys that move the caret; with extend the selection follows.
struct NavigationKey {
    int code;
    void (*move)(ExtEditCtrl& editor, bool extend);
};

// Looked up by FindNavigationKey; each entry reads the caret state when it runs, so one table
// serves plain moves and Shift-extended moves alike.
const NavigationKey kNavigationKeys[] = {
    {WXK_END, [](ExtEditCtrl& e, bool extend) { e.SetCaret(e.LineEdgePosition(1), extend); }},
    {WXK_HOME, [](ExtEditCtrl& e, bool extend) { e.SetCaret(e.LineEdgePosition(-1), extend); }},
    {WXK_LEFT, [](ExtEditCtrl& e, bool extend) { e.SetCaret(e.miCaret - 1, extend); }},
    {WXK_RIGHT, [](ExtEditCtrl& e, bool extend) { e.SetCaret(e.miCaret + 1, extend); }},
    {WXK_UP, [](ExtEditCtrl& e, bool extend) { e.MoveLines(-1, extend); }},
    {WXK_DOWN, [](ExtEditCtrl& e, bool extend) { e.MoveLines(1, extend); }},
    {WXK_PAGEUP, [](ExtEditCtrl& e, bool extend) { e.MovePage(-e.PageLines(), extend); }},
    {WXK_PAGEDOWN, [](ExtEditCtrl& e, bool extend) { e.MovePage(e.PageLines(), extend); }},
};

// Ctrl with a letter, after the control codes 1 to 25 were raised by 64.
struct ControlKey {
    int code;
    void (*run)(ExtEditCtrl& editor);
};

const ControlKey kControlKeys[] = {
    {'A', [](ExtEditCtrl& e) { e.SelectAll(); }},
    {'C', [](ExtEditCtrl& e) { e.Copy(); }},
    {'V', [](ExtEditCtrl& e) { e.Paste(); }},
    {'X', [](ExtEditCtrl& e) { e.Cut(); }},
};

// Linear search over a short table; a null result tells HandleKey that the key is no navigation
// key.
const NavigationKey* FindNavigationKey(int code)
{
    for (const NavigationKey& key : kNavigationKeys)
        if (key.code == code)
            return &key;
    return nullptr;
}

// Key codes from WXK_START up are keys, not characters: the ones the editor
// does not handle do nothing, and so does NUL.
bool IsCharacter(int code) { return code > 0 && code < WXK_START; }

}  // namespace

// Double clicks reach OnLeftDClick, which forwards to OnLeftDown, so they act like single clicks.
wxBEGIN_EVENT_TABLE(ExtEditCtrl, ExtVListBox)
    EVT_CHAR(ExtEditCtrl::OnChar)
    EVT_LEFT_DOWN(ExtEditCtrl::OnLeftDown)
    EVT_LEFT_DCLICK(ExtEditCtrl::OnLeftDClick)
    EVT_RIGHT_DOWN(ExtEditCtrl::OnRightDown)
    EVT_MOTION(ExtEditCtrl::OnMotion)
    EVT_LEFT_UP(ExtEditCtrl::OnLeftUp)
    EVT_ERASE_BACKGROUND(ExtEditCtrl::OnEraseBackground)
    EVT_ENTER_WINDOW(ExtEditCtrl::OnEnterWindow)
    EVT_SIZE(ExtEditCtrl::OnSize)
    EVT_MOUSEWHEEL(ExtEditCtrl::OnMouseWheel)
wxEND_EVENT_TABLE()

ExtEditCtrl::ExtEditCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                         long /*unused*/, const wxString& name)
    : ExtVListBox(parent, id, pos, size, kInitialRows, style | wxSUNKEN_BORDER | wxWANTS_CHARS, name)
{
    mbScrollPastEnd = false;
    // The face goes to the constructor: setting a face name the system
    // lacks afterwards leaves an unusable font, while here the teletype
    // family stands in for it.
    const wxFont base = GetFont();
    // Built from the base font's size, style and weight, so only the face and family change.
    mFont = wxFont(base.GetPointSize(), wxFONTFAMILY_TELETYPE, base.GetStyle(), base.GetWeight(), false,
                   "FixedSys");
    SetFont(mFont);
    mBoldFont = mFont.Bold();
    mBoldFont.SetPointSize(mFont.GetPointSize() + 1);
    // Measures one glyph on the screen to get the fixed cell size; the max with 1 keeps PageLines
    // and the x-to-column divisions from dividing by zero.
    wxScreenDC dc;
    dc.SetFont(mFont);
    const wxSize extent = dc.GetTextExtent("X");
    miCharWidth = std::max(extent.x, 1);
    miCharHeight = std::max(extent.y, 1);
    SetDefaultText();
    // The placeholder rows take the measured line height.
    LayoutItems();
}

// ---------------------------------------------------------------------------
// List overrides

void ExtEditCtrl::OnSelect(wxCommandEvent& event)
{
    // An int of -1 means no row is selected; the base handler is not called for it.
    if (event.GetInt() == -1)
        return;
    ExtVListBox::OnSelect(event);
}

// Every row has the same height, because each row is exactly one text line in the fixed font.
int ExtEditCtrl::MeasureItem(int /*item*/) { return miCharHeight; }

// Left empty because DrawItem paints the whole row, background included, into its own buffer.
void ExtEditCtrl::DrawItemBackground(wxDC& /*dc*/, const wxRect& /*rect*/, int /*item*/) {}

// ---------------------------------------------------------------------------
// Text and view

void ExtEditCtrl::SetDefaultText() { msText = "HALT"; }

int ExtEditCtrl::GetLineCount() const
{
    // A table of n + 1 entries describes n lines; with fewer than two entries nothing has been
    // split yet, so the count is 0.
    return mLineStarts.size() < 2 ? 0 : static_cast<int>(mLineStarts.size()) - 1;
}

void ExtEditCtrl::RebuildLines()
{
    const int top = ViewStartY();
    // The first entry is -1, a virtual newline before index 0, so line i always spans indices
    // mLineStarts[i] + 1 up to mLineStarts[i + 1]. For "ab\ncd" the table is -1, 2, 5.
    mLineStarts.assign(1, -1);
    const int length = TextLength();
    for (int i = 0; i < length; ++i)
        if (msText[i] == '\n')
            mLineStarts.push_back(i);
    mLineStarts.push_back(length);
    SetItemCount(GetLineCount());
    // SetItemCount can move the view, so the scroll offset read before rebuilding is restored
    // here.
    Scroll(0, top);
}

void ExtEditCtrl::Reformat()
{
    RebuildLines();
    // Lines come first because styling and the caret clamp below both use the new text.
    mbEmpty = mLineStarts.size() < 2;
    RebuildStyles();
    ClearSelection();
    // A caret left beyond a replaced, shorter text comes back to its end.
    miCaret = std::min(miCaret, TextLength() + 1);
}

void ExtEditCtrl::SetEmpty(bool empty)
{
    // One row is kept so that DrawLineText has a row in which to show its placeholder.
    mbEmpty = empty;
    if (empty)
        SetItemCount(1);
}

void ExtEditCtrl::ResetView()
{
    SetEmpty(msText.empty());
    SetItemCount(GetLineCount());
    Refresh(false);
    // An empty text leaves no row selected; otherwise the first row is selected.
    ExtVListBox::SetSelection(msText.empty() ? -1 : 0);
}

wxString ExtEditCtrl::GetLineText(int line) const
{
    if (!IsLine(line))
        return wxString();
    const int first = mLineStarts[line] + 1;
    return msText.Mid(first, mLineStarts[line + 1] - first);
}

// Whole rows that fit in the client height, for example 300 / 15 = 20; this is the Page Up and
// Page Down step.
int ExtEditCtrl::PageLines() const { return GetClientSize().y / miCharHeight; }

wxString ExtEditCtrl::GetLineNote(int line)
{
    // Empty when no formatter is attached or the line is outside the text.
    if (!mpFormatter || !IsLine(line))
        return wxString();
    return mpFormatter->LineNote(line);
}

void ExtEditCtrl::EnsureFormatted()
{
    // Runs at most once, and only while both flags are off: it switches the formatter on for a
    // single Reformat, then off again, and records that the pass happened.
    if (mbUseFormatter || mbFormattedOnce)
        return;
    mbUseFormatter = true;
    Reformat();
    mbUseFormatter = false;
    mbFormattedOnce = true;
}

// miHover is the line that vertical moves and clicks work on; it can go stale after edits, hence
// the check.
int ExtEditCtrl::CurrentLine() const { return IsLine(miHover) ? miHover : -1; }

int ExtEditCtrl::LineOfCaret() const
{
    const int count = GetLineCount();
    if (count == 0)
        return -1;
    // Entries 0 to count - 1 start the lines; the last one at most caret - 2
    // holds the caret.
    const auto end = mLineStarts.begin() + count;
    const int line = static_cast<int>(std::upper_bound(mLineStarts.begin(), end, miCaret - 2) - mLineStarts.begin()) - 1;
    return std::max(line, 0);
}

// ---------------------------------------------------------------------------
// Caret and selection

void ExtEditCtrl::SetCaret(int pos, bool extend)
{
    // Out-of-range targets are ignored, so Left at position 1, Right at the end, and the -1 from
    // LineEdgePosition without a current line do nothing. The selection is extended before the
    // caret moves, because ExtendSelection uses the old caret as its anchor.
    if (pos < 1 || pos > TextLength() + 1)
        return;
    if (extend)
        ExtendSelection(pos, pos);
    else
        ClearSelection();
    MoveCaretTo(pos);
}

void ExtEditCtrl::MoveCaretTo(int pos)
{
    // Besides the caret this sets the hover line, the caret line and the preferred column. The
    // column counts from the line's table entry, so a line's first position is column 2. It also
    // marks an update and scrolls the line into view.
    miCaret = std::clamp(pos, 0, TextLength() + 1);
    const int line = LineOfCaret();
    miHover = line;
    miCaretLine = line;
    miPrefColumn = line >= 0 ? miCaret - mLineStarts[line] : 0;
    miCaretX = miPrefColumn * miCharWidth;
    mbUpdatePending = true;
    EnsureVisible(line);
}

int ExtEditCtrl::LineEdgePosition(int dir) const
{
    const int line = CurrentLine();
    if (line < 0)
        return -1;
    return dir < 0 ? mLineStarts[line] + 2 : mLineStarts[line + 1] + 1;
}

int ExtEditCtrl::PositionFromX()
{
    const int line = CurrentLine();
    if (line < 0)
        return -1;
    // The number of characters on the current line; columns 2 through length + 2 cover every caret
    // position on it.
    const int length = mLineStarts[line + 1] - mLineStarts[line] - 1;
    // Column value 2 is the line's first position: nothing lies before it.
    const int column = std::clamp(miCaretX / miCharWidth, 2, length + 2);
    // miCaretX is snapped to the chosen column, so the caret is drawn at a whole cell.
    miCaretX = column * miCharWidth;
    return mLineStarts[line] + column;
}

void ExtEditCtrl::PlaceCaretFromX(bool extend)
{
    // The target line comes from miHover, which callers set first. miPrefColumn is left alone, so
    // a pass through a short line does not lose the column: a preferred column of 10 clamps to
    // column 5 on a 3-character line and returns to 10 on the next long one.
    const int line = CurrentLine();
    if (line < 0)
        return;
    miCaretLine = line;
    const int pos = PositionFromX();
    SetFocus();
    // ExtendSelection runs while miCaret still holds the old position, which is the anchor;
    // setting the caret first would make the anchor equal the new position.
    if (extend) {
        ExtendSelection(pos, pos);
        miCaret = pos;
    } else {
        miCaret = pos;
        ClearSelection();
    }
    ExtVListBox::SetSelection(line);
    EnsureVisible(line);
    ApplySelectionStyles();
    Refresh(true);
}

void ExtEditCtrl::MoveLines(int delta, bool extend)
{
    // Moves by whole lines from the current one and does nothing when the target falls outside the
    // text, so Up on the first line and Down on the last are ignored.
    const int target = CurrentLine() + delta;
    if (!IsLine(target))
        return;
    miHover = target;
    miCaretX = miPrefColumn * miCharWidth;
    PlaceCaretFromX(extend);
    mbUpdatePending = true;
}

void ExtEditCtrl::MovePage(int delta, bool extend)
{
    const int count = GetLineCount();
    if (count == 0)
        return;
    // Unlike MoveLines, the target is clamped, so a page step past either end stops at the first
    // or last line.
    miHover = std::clamp(CurrentLine() + delta, 0, count - 1);
    miCaretX = miPrefColumn * miCharWidth;
    PlaceCaretFromX(extend);
    mbUpdatePending = true;
}

void ExtEditCtrl::ClearSelection()
{
    // Both ends at -1 is the no-selection state that HasSelection reports as false.
    miSelStart = -1;
    miSelEnd = -1;
}

void ExtEditCtrl::CollapseSelection()
{
    // Turns no selection into an empty one at the caret; an existing selection is kept.
    if (HasSelection())
        return;
    miSelStart = miCaret;
    miSelEnd = miCaret;
}

void ExtEditCtrl::SetSelectionRange(int start, int end)
{
    // An update is flagged only when the range really changes, so OnChar can skip repainting.
    if (start != miSelStart || end != miSelEnd)
        mbUpdatePending = true;
    miSelStart = start;
    miSelEnd = end;
}

void ExtEditCtrl::ExtendSelection(int start, int end)
{
    const int oldStart = miSelStart;
    const int oldEnd = miSelEnd;
    // A caret never placed anchors nothing: the selection starts empty.
    const int anchor = miCaret >= 1 ? miCaret : start;
    // With a selection, the end that sits at the anchor takes the new value; otherwise the end
    // moves. Example: caret 5 with no selection and Shift+Right gives 5..6; a second Shift+Right,
    // with anchor 6, moves the end to give 5..7.
    if (HasSelection()) {
        if (miSelStart == anchor)
            miSelStart = start;
        else
            miSelEnd = end;
        if (miSelEnd < miSelStart)
            std::swap(miSelStart, miSelEnd);
    } else {
        miSelStart = std::min(start, anchor);
        miSelEnd = std::max(anchor, end);
    }
    if (miSelStart != oldStart || miSelEnd != oldEnd)
        mbUpdatePending = true;
}

void ExtEditCtrl::UnionSelection(int start, int end)
{
    // Grows the selection to cover both the old and the new range; the update flag is always set.
    if (HasSelection()) {
        miSelStart = std::min(miSelStart, start);
        miSelEnd = std::max(miSelEnd, end);
    } else {
        miSelStart = start;
        miSelEnd = end;
    }
    mbUpdatePending = true;
}

void ExtEditCtrl::SelectAll()
{
    const int length = TextLength();
    miCaret = 1;
    // The last two characters stay outside; under two characters the range
    // would run backwards, so nothing is selected.
    if (length >= 2) {
        miSelStart = 1;
        miSelEnd = length - 1;
    } else {
        ClearSelection();
    }
    MoveCaretTo(1);
    mbUpdatePending = true;
}

void ExtEditCtrl::SelectToPoint(int x, int line)
{
    // A caret never placed, which is below 1, gives no anchor to select from.
    if (!IsLine(line) || miCaret < 1)
        return;
    const int length = mLineStarts[line + 1] - mLineStarts[line] - 1;
    // Converts the pixel x to a column clamped to the line, the same way PositionFromX does, so a
    // drag past the line end stops at the end.
    const int pos = mLineStarts[line] + std::clamp(x / miCharWidth, 2, length + 2);
    const int start = std::min(pos, miCaret);
    const int end = std::max(pos, miCaret);
    // An unchanged range skips restyling and repainting, which keeps mouse drags cheap.
    if (start == miSelStart && end == miSelEnd)
        return;
    miSelStart = start;
    miSelEnd = end;
    ApplySelectionStyles();
    Refresh(true);
}

// ---------------------------------------------------------------------------
// Editing

void ExtEditCtrl::InsertText(const wxString& text)
{
    // Typing or pasting over a selection replaces it.
    if (HasSelection())
        DeleteSelection();
    // A caret never placed inserts at the start.
    const int at = std::clamp(miCaret, 1, TextLength() + 1);
    const int length = static_cast<int>(text.length());
    // Position at lies before index at - 1, so the text goes in at that index. The order matters:
    // lines are rebuilt before the caret moves, because MoveCaretTo looks up the new line table.
    msText.insert(at - 1, text);
    RebuildLines();
    // Shifts the line marks by the inserted length; for example, inserting 3 characters at index 4
    // moves a mark at 9 to 12.
    AdjustMarks(at - 1, length);
    MoveCaretTo(at + length);
    RebuildStyles();
    NotifyTextChanged();
}

void ExtEditCtrl::InsertChar(int code)
{
    // The Return key becomes a newline; any other code is inserted as one character.
    InsertText(code == WXK_RETURN ? wxString("\n") : wxString(wxUniChar(code)));
    // The caret is left with an empty selection on itself instead of none.
    miSelStart = miCaret;
    miSelEnd = miCaret;
}

void ExtEditCtrl::DeleteSelection()
{
    // Without a placed caret there is no position to delete at.
    if (miCaret < 1)
        return;
    // With no selection, the character after the caret is removed. Backspace moves the caret back
    // one before it gets here; at the text end the clamp leaves nothing to erase.
    if (!HasSelection()) {
        miSelStart = miCaret;
        miSelEnd = miCaret + 1;
    }
    const int limit = TextLength() + 1;
    const int start = std::clamp(std::min(miSelStart, miSelEnd), 1, limit);
    const int end = std::clamp(std::max(miSelStart, miSelEnd), 1, limit);
    msText.erase(start - 1, end - start);
    // The negative delta drops marks inside the removed span and pulls later ones back. Deleting
    // indices 4 to 6 drops a mark at 6 and moves a mark at 7 to 4.
    AdjustMarks(start - 1, start - end);
    miSelStart = start;
    miSelEnd = start;
    miCaret = start;
    RebuildLines();
    MoveCaretTo(miCaret);
}

void ExtEditCtrl::InsertTab()
{
    if (!IsLine(miCaretLine) || miCaret < 1)
        return;
    // A zero-based character column on the caret line. Spaces are added up to the next multiple of
    // 4: column 6 gets 2 spaces and column 8 gets 4.
    const int column = std::max(miCaret - mLineStarts[miCaretLine] - 2, 0);
    InsertText(wxString(' ', kTabWidth - column % kTabWidth));
}

void ExtEditCtrl::AdjustMarks(int index, int delta)
{
    std::vector<int> kept;
    // Marks hold line-table entries, which are newline indices or -1. Entries before the edit
    // index stay put, and an entry moved below the index lay inside deleted text and is dropped.
    for (int mark : mMarkedLines) {
        if (mark >= index) {
            mark += delta;
            if (mark < index)
                continue;
        }
        kept.push_back(mark);
    }
    mMarkedLines.swap(kept);
}

void ExtEditCtrl::ToggleLineMark(int line)
{
    if (line < 0 || line >= static_cast<int>(mLineStarts.size()))
        return;
    // The line's current table entry is stored, so AdjustMarks can follow the mark as text
    // changes; the list is kept sorted.
    const int entry = mLineStarts[line];
    const auto found = std::find(mMarkedLines.begin(), mMarkedLines.end(), entry);
    if (found != mMarkedLines.end()) {
        mMarkedLines.erase(found);
    } else {
        mMarkedLines.push_back(entry);
        std::sort(mMarkedLines.begin(), mMarkedLines.end());
    }
    mbUpdatePending = true;
    Refresh(true);
}

// ---------------------------------------------------------------------------
// Clipboard

void ExtEditCtrl::Copy()
{
    if (!HasSelection())
        return;
    const int limit = TextLength() + 1;
    const int start = std::clamp(std::min(miSelStart, miSelEnd), 1, limit);
    const int end = std::clamp(std::max(miSelStart, miSelEnd), 1, limit);
    wxString text = msText.Mid(start - 1, end - start);
    // Newlines become CR LF on the clipboard; Paste turns them back.
    text.Replace("\n", "\r\n");
    if (wxTheClipboard->Open()) {
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
    }
    mbUpdatePending = true;
}

bool ExtEditCtrl::CutSelection()
{
    if (!HasSelection())
        return false;
    // Copy must run first, while the selection still holds the text to be removed.
    Copy();
    DeleteSelection();
    return true;
}

void ExtEditCtrl::Cut()
{
    CutSelection();
    RebuildStyles();
}

bool ExtEditCtrl::Paste()
{
    wxString text;
    if (wxTheClipboard->Open()) {
        if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) {
            wxTextDataObject data;
            if (wxTheClipboard->GetData(data))
                text = data.GetText();
        }
        wxTheClipboard->Close();
    }
    // CR LF pairs are replaced before lone CRs; the other order would turn each pair into two
    // newlines.
    text.Replace("\r\n", "\n");
    text.Replace("\r", "\n");
    if (text.empty())
        return false;
    InsertText(text);
    return true;
}

// ---------------------------------------------------------------------------
// Notification and notes

void ExtEditCtrl::NotifyTextChanged()
{
    // Compares against the last text reported, so repeated calls after one edit notify the parent
    // only once.
    if (msText == msLastText)
        return;
    msLastText = msText;
    if (!GetParent())
        return;
    // A button event with a fixed command id goes straight to the parent's handler instead of
    // being processed on this control.
    wxCommandEvent changed(wxEVT_BUTTON, idEditTextChanged);
    changed.SetEventObject(this);
    GetParent()->GetEventHandler()->ProcessEvent(changed);
}

void ExtEditCtrl::SendChangedEvent()
{
    // Processed on the control's own handler, with its window id, as a command event.
    wxCommandEvent changed(ExtEditChangedEvent, GetId());
    changed.SetEventObject(this);
    GetEventHandler()->ProcessEvent(changed);
}

void ExtEditCtrl::ShowLineNote(int line, int x, int y)
{
    const wxString note = GetLineNote(line);
    if (note.empty())
        return;
    ExtEditToolTip tip;
    // The line number shown is the zero-based row index.
    tip.Show(this, wxString::Format("   Line %i: %s", line, note), x, y);
    SetFocus();
}

// ---------------------------------------------------------------------------
// Styles

wxString ExtEditCtrl::FormatText(const wxString& text)
{
    // Without the flag or a formatter, the text is used as it is; otherwise pass 0 runs first and
    // the result of pass 1 is returned.
    if (!mbUseFormatter || !mpFormatter)
        return text;
    mpFormatter->StyleText(0, text);
    return mpFormatter->StyleText(1, text);
}

void ExtEditCtrl::RebuildStyles()
{
    // The shown runs are parsed from the formatted text and copied as the base that has no
    // selection applied.
    ParseStyleRuns(FormatText(msText), mShownRuns);
    mBaseRuns.mPositions = mShownRuns.mPositions;
    mBaseRuns.mStyles = mShownRuns.mStyles;
    // Forgetting the last applied range makes the next ApplySelectionStyles start again from the
    // new base. A cleared selection matches the -1 values, which is right, since the shown runs
    // then have no selection in them.
    miRunsSelStart = -1;
    miRunsSelEnd = -1;
}

void ExtEditCtrl::ApplySelectionStyles()
{
    // Skips work when the selection range is the one already applied to the shown runs.
    if (miSelStart == miRunsSelStart && miSelEnd == miRunsSelEnd)
        return;
    miRunsSelStart = miSelStart;
    miRunsSelEnd = miSelEnd;
    ApplySelectionRun(mBaseRuns, miSelStart, miSelEnd, mShownRuns);
}

void ExtEditCtrl::PrepareLineRuns(StyledRunList& runs, int lineEntry) const
{
    runs.mPositions = mShownRuns.mPositions;
    runs.mStyles = mShownRuns.mStyles;
    // The runs cover the whole text; miLineStart gets the index of the line's first character, one
    // past its table entry.
    runs.miLineStart = lineEntry + 1;
}

// ---------------------------------------------------------------------------
// Drawing

void ExtEditCtrl::DrawItem(wxDC& dc, const wxRect& rect, int line)
{
    if (rect.width <= 0 || rect.height <= 0)
        return;
    // The row is drawn into a memory bitmap of its own size, prepared by gDrawBuffer, and copied
    // in one blit. The bitmap is deselected afterwards so the buffer is not left held by the
    // memory DC.
    wxMemoryDC buffer;
    gDrawBuffer.Prepare(rect.GetSize(), buffer, GetBackgroundColour());
    DrawLineText(buffer, wxRect(0, 0, rect.width, rect.height), line);
    dc.Blit(rect.x, rect.y, rect.width, rect.height, &buffer, 0, 0);
    buffer.SelectObject(wxNullBitmap);
}

void ExtEditCtrl::DrawLineBackground(wxDC& dc, const wxRect& rect, int /*line*/)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(mbDimmed ? kDimmedColour : *wxWHITE));
    // Starts one pixel higher and is one pixel taller than the row, so no seam is left between
    // rows; the gutter is painted over the left part.
    dc.DrawRectangle(rect.x + kGutterWidth, rect.y - 1, rect.width - kGutterWidth, rect.height + 1);
    DrawGutter(dc, rect);
}

void ExtEditCtrl::DrawGutter(wxDC& dc, const wxRect& rect)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(kGutterColour));
    dc.DrawRectangle(rect.x, rect.y - 1, kGutterWidth, rect.height + 1);
}

void ExtEditCtrl::DrawLineText(wxDC& dc, const wxRect& rect, int line)
{
    // The text starts at x0 + kGutterWidth, which is 17 from the row's left edge and matches
    // kTextLeft used by the mouse handlers.
    const int x0 = rect.x + 2;
    const int y = rect.y;
    DrawLineBackground(dc, rect, line);
    dc.SetTextForeground(*wxBLACK);
    // An empty editor shows only the bold placeholder in its single row.
    if (mbEmpty) {
        dc.SetFont(mBoldFont);
        dc.DrawText("No Instructions", x0 + 2, y + 3);
        dc.SetFont(mFont);
        return;
    }
    if (!IsLine(line))
        return;
    StyledRunList runs;
    runs.SetLine(GetLineText(line));
    PrepareLineRuns(runs, mLineStarts[line]);
    dc.SetFont(mFont);
    // Solid background mode lets each run's background colour fill behind its text; each next run
    // starts at the previous one's measured width.
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    int x = x0 + kGutterWidth;
    runs.SeekLineStart();
    while (runs.NextRun()) {
        runs.SetDCColours(dc, !mbDimmed);
        const wxString text = runs.RunText();
        dc.DrawText(text, x, y);
        x += dc.GetTextExtent(text).x;
    }
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    DrawLineNote(dc, rect, line);
    if (line == miCaretLine) {
        const int caretX = x0 + miCaretX - CaretOffset(miCharWidth);
        dc.SetPen(*wxBLACK_PEN);
        dc.DrawLine(caretX, y + 20, caretX, y);
    }
}

void ExtEditCtrl::DrawLineNote(wxDC& dc, const wxRect& rect, int line)
{
    // Before the start-up loads the pictures there is nothing to draw.
    if (!gBmpLineNote.IsOk() || GetLineNote(line).empty())
        return;
    // The icon sits in the row's bottom-right corner, inside the note strip that OnLeftDown treats
    // as the note area.
    dc.DrawBitmap(gBmpLineNote, rect.x + rect.width - kNoteStripWidth, rect.y + rect.height - kNoteStripWidth, true);
}

void ExtEditCtrl::OnEraseBackground(wxEraseEvent& event)
{
    std::unique_ptr<wxClientDC> own;
    // Uses the DC from the event when there is one; otherwise a client DC is created here and
    // released on return.
    wxDC* dc = event.GetDC();
    if (!dc) {
        own = std::make_unique<wxClientDC>(this);
        dc = own.get();
    }
    const wxSize client = GetClientSize();
    // The bottom of the last row in client coordinates; when the rows fill the window there is
    // nothing below them to paint.
    const int bottom = miTotalHeight - ViewStartY();
    if (bottom >= client.y)
        return;
    dc->SetBrush(wxBrush(kBelowLinesColour));
    dc->SetPen(wxPen(kBelowLinesColour, 1));
    dc->DrawRectangle(0, bottom, client.x, client.y - bottom);
}

void ExtEditCtrl::DrawCornerText(wxDC& dc, int smaller, const wxString& text, const wxRect& rect)
{
    wxFont font = *wxNORMAL_FONT;
    font.SetPointSize(font.GetPointSize() - smaller);
    dc.SetFont(font);
    const wxSize extent = dc.GetTextExtent(text);
    // Right-aligned 10 pixels in from the rect's right edge and aligned to its bottom.
    dc.DrawText(text, rect.x + rect.width - 10 - extent.x, rect.y + rect.height - extent.y);
}

// ---------------------------------------------------------------------------
// Keys

void ExtEditCtrl::HandleKey(int code, bool shift, bool control)
{
    const NavigationKey* navigation = FindNavigationKey(code);
    // With Shift and Ctrl together only Home and End act. They jump by more lines than exist, so
    // the page move stops at the first or last line, then move to that line's edge while extending
    // the selection; every other key is ignored.
    if (shift && control) {
        if (code == WXK_END) {
            MovePage(static_cast<int>(mLineStarts.size()), true);
            navigation->move(*this, true);
        } else if (code == WXK_HOME) {
            MovePage(-static_cast<int>(mLineStarts.size()), true);
            navigation->move(*this, true);
        }
        return;
    }
    // Ctrl+Home and Ctrl+End first jump to the first or last line; every navigation key then makes
    // its own move.
    if (navigation) {
        if (control && code == WXK_END)
            MovePage(static_cast<int>(mLineStarts.size()), false);
        else if (control && code == WXK_HOME)
            MovePage(-static_cast<int>(mLineStarts.size()), false);
        navigation->move(*this, shift);
        return;
    }
    const bool deleting = code == WXK_DELETE || code == WXK_BACK;
    // With Shift, only printable characters are inserted; Delete, Backspace, Tab and Escape do
    // nothing.
    if (shift) {
        if (!deleting && code != WXK_TAB && code != WXK_ESCAPE && IsCharacter(code))
            InsertChar(code);
        return;
    }
    switch (code) {
    // Backspace steps the caret back and falls into Delete, so the character before the old caret
    // is removed; at position 1 there is nothing before it.
    case WXK_BACK:
        if (miCaret <= 1)
            return;
        miCaret -= 1;
        [[fallthrough]];
    case WXK_DELETE:
        DeleteSelection();
        RebuildStyles();
        return;
    case WXK_TAB:
        InsertTab();
        return;
    case WXK_ESCAPE:
        return;
    default:
        break;
    }
    if (control) {
        // Character events report Ctrl+letter as codes 1 and up, so 1 becomes 'A' and 22 becomes
        // 'V'.
        const int letter = code < 26 ? code + 64 : code;
        for (const ControlKey& key : kControlKeys)
            if (key.code == letter)
                key.run(*this);
        return;
    }
    if (IsCharacter(code))
        InsertChar(code);
}

void ExtEditCtrl::OnChar(wxKeyEvent& event)
{
    // Cleared before handling so that only actions that changed the caret, selection or text cause
    // a repaint and notifications.
    mbUpdatePending = false;
    // Alt combinations end here without Skip, so they go no further.
    if (event.AltDown())
        return;
    int code = event.GetKeyCode();
    if (code == WXK_NONE) {
        // A character beyond the key codes: it can only be typed.
        const int character = static_cast<int>(event.GetUnicodeKey());
        if (character > 0 && !event.ControlDown())
            InsertChar(character);
    } else {
        HandleKey(code, event.ShiftDown(), event.ControlDown());
    }
    // A key that changed nothing is skipped on to other handlers; otherwise the new selection is
    // styled, the control repaints and both change events go out.
    if (!mbUpdatePending) {
        event.Skip();
        return;
    }
    ApplySelectionStyles();
    Refresh(true);
    NotifyTextChanged();
    SendChangedEvent();
}

// ---------------------------------------------------------------------------
// Mouse

void ExtEditCtrl::OnLeftDown(wxMouseEvent& event)
{
    // Row positions are in unscrolled coordinates, so the click point is converted before ItemAt.
    const wxPoint point = CalcUnscrolledPosition(event.GetPosition());
    const int line = ItemAt(point.x, point.y);
    if (line < 0)
        return;
    // Clicks left of the text start, in the gutter or its 2-pixel margin, toggle the line mark
    // instead of moving the caret.
    if (point.x < kTextLeft) {
        ToggleLineMark(line);
        return;
    }
    // The note tip is placed in screen coordinates, taken from the unconverted event position.
    if (point.x > GetClientSize().x - kNoteStripWidth) {
        const wxPoint screen = ClientToScreen(event.GetPosition());
        ShowLineNote(line, screen.x, screen.y);
        return;
    }
    // Rows that are no line of the text (the placeholder's) take no caret.
    if (!IsLine(line))
        return;
    mbDragging = true;
    if (event.ShiftDown()) {
        SelectToPoint(point.x, line);
        return;
    }
    miHover = line;
    miCaretX = point.x;
    PlaceCaretFromX(false);
    // The preferred column is taken from where the caret landed, so later Up and Down moves keep
    // it.
    miPrefColumn = miCaret - mLineStarts[line];
}

void ExtEditCtrl::OnMotion(wxMouseEvent& event)
{
    if (!mbDragging)
        return;
    // A release outside the window can be missed, so a motion without the button ends the drag.
    if (!event.LeftIsDown()) {
        mbDragging = false;
        return;
    }
    const wxPoint point = CalcUnscrolledPosition(event.GetPosition());
    const int line = ItemAt(point.x, point.y);
    // Drag selection stays within the text area and away from the gutter and the note strip.
    if (IsLine(line) && point.x > 14 && point.x <= GetClientSize().x - kNoteStripWidth)
        SelectToPoint(point.x, line);
}

void ExtEditCtrl::OnLeftUp(wxMouseEvent& event)
{
    // Skip lets the base class see the release too.
    mbDragging = false;
    event.Skip();
}

void ExtEditCtrl::OnRightDown(wxMouseEvent& event)
{
    const int x = CalcUnscrolledPosition(event.GetPosition()).x;
    // The context menu opens only over the text area, not over the gutter or the note strip.
    if (x < kGutterWidth || x > GetClientSize().x - kNoteStripWidth)
        return;
    ExtEditPopUp menu;
    menu.Popup(this);
}

void ExtEditCtrl::OnEnterWindow(wxMouseEvent& event)
{
    // Takes the focus on hover, so key presses reach OnChar without a click first.
    SetFocus();
    event.Skip();
}

void ExtEditCtrl::OnSize(wxSizeEvent& event)
{
    // A full repaint, since the area painted below the rows depends on the client height.
    Refresh(false);
    event.Skip();
}

void ExtEditCtrl::OnMouseWheel(wxMouseEvent& event)
{
    event.m_linesPerAction = 1;
    if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL)
        return;
    // One notch equals one wheel delta and moves the caret one line; partial rotations truncate to
    // 0. The max guards against a zero delta, and Shift extends the selection.
    const int lines = event.GetWheelRotation() / std::max(event.GetWheelDelta(), 1);
    MoveLines(lines, event.ShiftDown());
}
