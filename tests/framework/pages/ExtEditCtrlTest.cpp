/*
 * Exercises ExtEditCtrl through the EditorTest fixture in five ways: scripted keystrokes sent
 * through the display, synthetic keys and mouse events handed to the handlers, direct calls on the
 * selection and mark helpers, pixel checks of single drawn lines, and a seeded random walk. In
 * that walk a Checker asserts the text model's invariants after every step. SetText counts its
 * text as already notified, so the change counters measure only what a step does. Cases that need
 * an untouched editor call NewEditor, which replaces the one built in SetUp.
 */
#include "framework/pages/ExtEditCtrl.h"
#include "framework/pages/ExtEditPopUp.h"
#include "EditorTestSupport.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Construction and the text model

TEST_F(EditorTest, ConstructionLeavesThePlaceholderAndNoLines)
{
    // A fresh editor holds the placeholder text yet counts as empty, shows 80 rows but has no
    // lines, and keeps caret, caret line and hover at -1 until text is set.
    EXPECT_EQ(editor->msText, "HALT");
    EXPECT_TRUE(editor->IsEmpty());
    EXPECT_EQ(editor->GetItemCount(), 80);
    EXPECT_EQ(editor->GetLineCount(), 0);
    EXPECT_EQ(editor->miCaret, -1);
    EXPECT_EQ(editor->miCaretLine, -1);
    EXPECT_EQ(editor->miHover, -1);
    EXPECT_FALSE(editor->mbScrollPastEnd);
    // wxWANTS_CHARS lets the window receive keys such as Tab and Enter itself instead of the
    // dialog navigation taking them.
    EXPECT_TRUE(editor->GetWindowStyleFlag() & wxWANTS_CHARS);
    // The face is asked for by name; whatever stands in for it is of fixed
    // pitch, and "X" gives the size of every character.
    EXPECT_TRUE(editor->mFont.IsOk());
    EXPECT_EQ(editor->mFont.GetFaceName(), "FixedSys");
    EXPECT_EQ(editor->GetFont(), editor->mFont);
    wxClientDC dc(editor);
    dc.SetFont(editor->mFont);
    // A narrow and a wide glyph both measuring four cells proves the font is fixed pitch, which
    // the column arithmetic everywhere relies on.
    EXPECT_EQ(dc.GetTextExtent("X"), wxSize(editor->miCharWidth, editor->miCharHeight));
    EXPECT_EQ(dc.GetTextExtent("iiii").x, 4 * editor->miCharWidth);
    EXPECT_EQ(dc.GetTextExtent("WWWW").x, 4 * editor->miCharWidth);
    EXPECT_EQ(editor->mBoldFont.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(editor->mBoldFont.GetPointSize(), editor->mFont.GetPointSize() + 1);
    EXPECT_GT(editor->miCharWidth, 4);
    EXPECT_GT(editor->miCharHeight, 8);
    // Every row is one character high, so a list row and a text line always share the same pitch.
    EXPECT_EQ(editor->MeasureItem(0), editor->miCharHeight);

    editor->ResetView();  // no lines yet: no rows, never a negative count
    EXPECT_EQ(editor->GetItemCount(), 0);
}

TEST_F(EditorTest, LineTableFollowsTheText)
{
    SetText("AB\n\nCDE\n");
    EXPECT_FALSE(editor->IsEmpty());
    EXPECT_EQ(editor->mLineStarts, (std::vector<int>{-1, 2, 3, 7, 8}));
    EXPECT_EQ(editor->GetLineCount(), 4);
    EXPECT_EQ(editor->GetItemCount(), 4);
    EXPECT_EQ(editor->GetLineText(0), "AB");
    EXPECT_EQ(editor->GetLineText(1), "");
    EXPECT_EQ(editor->GetLineText(2), "CDE");
    EXPECT_EQ(editor->GetLineText(3), "");
    EXPECT_EQ(editor->GetLineText(4), "");
    // Only whole rows count: the client height divided by the character height, rounded down.
    EXPECT_EQ(editor->PageLines(), editor->GetClientSize().y / editor->miCharHeight);

    // An empty text still has one line, its table being {-1, 0}.
    SetText("");
    EXPECT_EQ(editor->GetLineCount(), 1);
    editor->ResetView();
    EXPECT_TRUE(editor->IsEmpty());
    EXPECT_EQ(editor->miSelection, -1);
}

// ---------------------------------------------------------------------------
// Keys through the display, as a user types them

struct Stroke {
    // A key code with wxMOD_ flags, as handed to the input simulator.
    int code;
    int modifiers;
};

const Stroke kShiftRight{WXK_RIGHT, wxMOD_SHIFT};

// A null clipboardBefore leaves the sentinel text "unchanged" on the clipboard. A null
// clipboardAfter means the clipboard must still hold what was placed before.
struct KeyCase {
    const char* name;
    const char* text;
    int caret;
    const char* clipboardBefore;
    std::vector<Stroke> keys;
    const char* expectedText;
    int expectedCaret;
    int selStart, selEnd;  // the selection, or -1 -1 for "none"
    int textChanged;       // 2100 commands
    int changed;           // change events
    const char* clipboardAfter;
};

const KeyCase kKeyCases[] = {
    {"Backspace at 3 of two characters", "AB", 3, nullptr, {{WXK_BACK, 0}}, "A", 2, 2, 2, 1, 1, nullptr},
    {"Delete takes the next character", "AB", 1, nullptr, {{WXK_DELETE, 0}}, "B", 1, 1, 1, 1, 1, nullptr},
    {"Enter inserts a line feed", "AB", 2, nullptr, {{WXK_RETURN, 0}}, "A\nB", 3, 3, 3, 1, 1, nullptr},
    {"Tab at column 0 inserts 4 blanks", "", 1, nullptr, {{WXK_TAB, 0}}, "    ", 5, -1, -1, 1, 1, nullptr},
    {"Tab at column 5 inserts 3", "ABCDE", 6, nullptr, {{WXK_TAB, 0}}, "ABCDE   ", 9, -1, -1, 1, 1, nullptr},
    {"Typing replaces the selection", "HALT", 1, nullptr, {kShiftRight, {'x', 0}}, "xALT", 2, 2, 2, 1, 2, nullptr},
    {"Ctrl+A then Ctrl+C on HALT", "HALT", 1, nullptr, {{'a', wxMOD_CONTROL}, {'c', wxMOD_CONTROL}}, "HALT", 1, 1, 3, 0,
     2, "HA"},
    {"Shift+Right twice", "HALT", 2, nullptr, {kShiftRight, kShiftRight}, "HALT", 4, 2, 4, 0, 2, nullptr},
    {"Shift+Home selects back to the line start", "AB\nCD", 6, nullptr, {{WXK_HOME, wxMOD_SHIFT}}, "AB\nCD", 4, 4, 6,
     0, 1, nullptr},
    {"Ctrl+End goes to the end of the text", "AB\nCD", 1, nullptr, {{WXK_END, wxMOD_CONTROL}}, "AB\nCD", 6, -1, -1, 0,
     1, nullptr},
    {"Cut and paste", "HALT", 1, nullptr, {kShiftRight, {'x', wxMOD_CONTROL}, {WXK_END, 0}, {'v', wxMOD_CONTROL}},
     "ALTH", 5, -1, -1, 2, 4, "H"},
    {"A copied line feed goes out as CR LF", "AB\nCD", 2, nullptr,
     {kShiftRight, kShiftRight, kShiftRight, {'c', wxMOD_CONTROL}}, "AB\nCD", 5, 2, 5, 0, 4, "B\r\nC"},
    {"A pasted CR LF comes in as LF", "AB", 2, "X\r\nY", {{'v', wxMOD_CONTROL}}, "AX\nYB", 5, -1, -1, 1, 1, nullptr},
    {"Up on line 0", "AB\nCD", 2, nullptr, {{WXK_UP, 0}}, "AB\nCD", 2, -1, -1, 0, 0, nullptr},
    {"Down on the last line", "AB\nCD", 5, nullptr, {{WXK_DOWN, 0}}, "AB\nCD", 5, -1, -1, 0, 0, nullptr},
    {"Left at position 1", "AB", 1, nullptr, {{WXK_LEFT, 0}}, "AB", 1, -1, -1, 0, 0, nullptr},
    {"Right at length + 1", "AB", 3, nullptr, {{WXK_RIGHT, 0}}, "AB", 3, -1, -1, 0, 0, nullptr},
    {"Escape does nothing", "AB", 2, nullptr, {{WXK_ESCAPE, 0}}, "AB", 2, -1, -1, 0, 0, nullptr},
    {"Down from column 7 to a line of 3", "ABCDEFGHIJ\nABC\nABCDEFGHIJ", 8, nullptr, {{WXK_DOWN, 0}},
     "ABCDEFGHIJ\nABC\nABCDEFGHIJ", 15, -1, -1, 0, 1, nullptr},
    {"and down again back to column 7", "ABCDEFGHIJ\nABC\nABCDEFGHIJ", 8, nullptr, {{WXK_DOWN, 0}, {WXK_DOWN, 0}},
     "ABCDEFGHIJ\nABC\nABCDEFGHIJ", 23, -1, -1, 0, 2, nullptr},
};

// Real keystrokes go through the display, so this case list checks the whole input path, clipboard
// included.
TEST_F(EditorTest, RealKeys)
{
    FocusForRealKeys();
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        // Text, caret, clipboard and counters are reset per case so no case sees what the previous
        // one left.
        SetText(c.text);
        editor->SetCaret(c.caret, false);
        SetClipboardText(c.clipboardBefore ? c.clipboardBefore : "unchanged");
        ResetCounts();
        for (const Stroke& key : c.keys)
            RealKey(key.code, key.modifiers);
        EXPECT_EQ(editor->msText, c.expectedText);
        EXPECT_EQ(editor->miCaret, c.expectedCaret);
        EXPECT_EQ(editor->miSelStart, c.selStart);
        EXPECT_EQ(editor->miSelEnd, c.selEnd);
        EXPECT_EQ(parent->miTextChanged, c.textChanged);
        EXPECT_EQ(parent->miChanged, c.changed);
        // The expected clipboard is the case's own result if given, else what it placed, else the
        // sentinel.
        const char* clipboard = c.clipboardAfter ? c.clipboardAfter : c.clipboardBefore ? c.clipboardBefore : "unchanged";
        EXPECT_EQ(ClipboardText(), clipboard) << "clipboard";
    }
}

TEST_F(EditorTest, EnterMovesToTheStartOfTheNewLine)
{
    SetText("AB");
    editor->SetCaret(2, false);
    // Key returns whether the editor skipped the event; false means Enter was consumed.
    EXPECT_FALSE(Key(WXK_RETURN));
    EXPECT_EQ(editor->GetLineCount(), 2);
    EXPECT_EQ(editor->miHover, 1);
    EXPECT_EQ(editor->miCaretLine, 1);
    EXPECT_EQ(editor->miCaret, editor->LineEdgePosition(-1));
}

// Keys that change nothing are passed on; everything else is consumed.
TEST_F(EditorTest, KeysThatChangeNothingArePassedOn)
{
    SetText("AB\nCD");
    // passedOn is the skip flag Key reports; keys that move or change nothing are skipped so outer
    // handlers get them. Ctrl+Q arrives as control code 17 and Ctrl+Shift+A as 1.
    const struct {
        const char* name;
        int caret;
        int code;
        int modifiers;
        bool passedOn;
    } cases[] = {
        {"Up on line 0", 2, WXK_UP, 0, true},          {"Down on the last line", 5, WXK_DOWN, 0, true},
        {"Left at 1", 1, WXK_LEFT, 0, true},           {"Right at the end", 6, WXK_RIGHT, 0, true},
        {"F1", 2, WXK_F1, 0, true},                    {"Escape", 2, WXK_ESCAPE, 0, true},
        {"Shift+Delete", 2, WXK_DELETE, wxMOD_SHIFT, true}, {"Ctrl+Q", 2, 17, wxMOD_CONTROL, true},
        {"Ctrl+Shift+A", 2, 1, wxMOD_CONTROL | wxMOD_SHIFT, true},
        {"Alt+letter", 2, 'a', wxMOD_ALT, false},  // nothing more happens, not even passing on
        {"Right", 2, WXK_RIGHT, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editor->SetCaret(c.caret, false);
        const wxString before = editor->msText;
        ResetCounts();
        EXPECT_EQ(Key(c.code, c.modifiers), c.passedOn);
        // Passed-on keys and Alt+letter must leave text and change count alone; Right at 2 really
        // moves, so only its flag is checked.
        if (c.passedOn || c.modifiers == wxMOD_ALT) {
            EXPECT_EQ(editor->msText, before);
            EXPECT_EQ(parent->miChanged, 0);
        }
    }
}

// Key codes as the library delivers them today: 193 to 212 are letters,
// special and media keys lie from WXK_START up, letters beyond Latin-1 come
// as WXK_NONE with their character.
TEST_F(EditorTest, KeyCodesOfTodaysLibrary)
{
    const struct {
        const char* name;
        int code;
        int modifiers;
        int unicode;
        const wchar_t* typed;  // null: nothing typed
    } cases[] = {
        {"A with acute", 193, 0, 193, L"\u00C1"},
        {"O with circumflex, shifted", 212, wxMOD_SHIFT, 212, L"\u00D4"},
        {"s with acute", WXK_NONE, 0, 0x15B, L"\u015B"},
        {"s with acute, shifted", WXK_NONE, wxMOD_SHIFT, 0x15A, L"\u015A"},
        {"not sign", 0xAC, 0, 0xAC, L"\u00AC"},
        {"F1", WXK_F1, 0, 0, nullptr},
        {"shifted F1", WXK_F1, wxMOD_SHIFT, 0, nullptr},
        {"numpad 5 without Num Lock", WXK_NUMPAD5, wxMOD_SHIFT, 0, nullptr},
        {"a browser key", WXK_BROWSER_BACK, 0, 0, nullptr},
        {"a launch key", WXK_LAUNCH_APP1, wxMOD_SHIFT, 0, nullptr},
        {"NUL", 0, 0, 0, nullptr},
        {"NUL, shifted", 0, wxMOD_SHIFT, 0, nullptr},
    };
    // The caret at 2 sits between A and B, so a typed character lands in the middle and the rest
    // stays "AB".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetText("AB");
        editor->SetCaret(2, false);
        Key(c.code, c.modifiers, c.unicode);
        // Codes 193 to 212 and 0xAC are typed as themselves; WXK_NONE types its Unicode character;
        // function, keypad, browser and launch keys and NUL type nothing.
        EXPECT_EQ(editor->msText, c.typed ? wxString("A") + wxString(c.typed) + "B" : wxString("AB"));
    }
}

// ---------------------------------------------------------------------------
// Caret, selection and mouse

TEST_F(EditorTest, ClicksPlaceTheCaretMarkLinesAndDragSelect)
{
    SetText("HALT\nGO");
    Mouse(wxEVT_LEFT_DOWN, ColumnX(2), LineY(0));
    EXPECT_EQ(editor->miCaret, 3);
    EXPECT_EQ(editor->miPrefColumn, 4);
    EXPECT_EQ(editor->miCaretX, 4 * editor->miCharWidth);
    EXPECT_EQ(editor->miSelection, 0);
    EXPECT_TRUE(editor->mbDragging);
    // Past the line's end the caret stops after its last character.
    Mouse(wxEVT_LEFT_DOWN, ColumnX(30), LineY(1));
    EXPECT_EQ(editor->miCaret, 8);
    Mouse(wxEVT_LEFT_UP, ColumnX(30), LineY(1));
    EXPECT_FALSE(editor->mbDragging);

    // A drag back to x 15, the gutter's edge, ends at the line's first
    // position, never before it.
    Mouse(wxEVT_LEFT_DOWN, ColumnX(2), LineY(0));
    Mouse(wxEVT_MOTION, 15, LineY(0), false, true);
    EXPECT_EQ(editor->miSelStart, 1);
    EXPECT_EQ(editor->miSelEnd, 3);
    Mouse(wxEVT_MOTION, ColumnX(1), LineY(1), false, true);
    EXPECT_EQ(editor->miSelStart, 3);
    EXPECT_EQ(editor->miSelEnd, 7);
    // Motion without the button ends the drag.
    Mouse(wxEVT_MOTION, ColumnX(3), LineY(0));
    EXPECT_FALSE(editor->mbDragging);
    EXPECT_EQ(editor->miSelEnd, 7);

    // Shift-click selects from the caret to the point.
    Mouse(wxEVT_LEFT_DOWN, ColumnX(0), LineY(1), true);
    EXPECT_EQ(editor->miCaret, 3);
    EXPECT_EQ(editor->miSelStart, 3);
    EXPECT_EQ(editor->miSelEnd, 6);

    // The gutter marks a line; the marks follow edits.
    Mouse(wxEVT_LEFT_DOWN, 5, LineY(1));
    EXPECT_EQ(editor->mMarkedLines, std::vector<int>{4});
    editor->SetCaret(1, false);
    editor->InsertText("XY");
    EXPECT_EQ(editor->mMarkedLines, std::vector<int>{6});
    // A second gutter click on the same line removes its mark again.
    Mouse(wxEVT_LEFT_DOWN, 5, LineY(1));
    EXPECT_TRUE(editor->mMarkedLines.empty());
    // A click below the last line does nothing.
    Mouse(wxEVT_LEFT_DOWN, ColumnX(1), LineY(5));
    EXPECT_EQ(editor->miCaret, 3);
}

TEST_F(EditorTest, AdjustMarksDropsMarksInsideADeletion)
{
    editor->mMarkedLines = {2, 5, 9};
    // Mark 2 lies before the removed range and stays; 5 lies inside it and is dropped; 9 lies
    // after it and moves by -3 to 6.
    editor->AdjustMarks(4, -3);  // characters 4 to 6 removed
    EXPECT_EQ(editor->mMarkedLines, (std::vector<int>{2, 6}));
}

TEST_F(EditorTest, WheelMovesTheCaretByLines)
{
    SetText("A\nB\nC\nD");
    editor->SetCaret(1, false);
    ResetCounts();
    Mouse(wxEVT_MOUSEWHEEL, 50, 50, false, false, 120);  // positive: down
    EXPECT_EQ(editor->miCaret, 3);
    Mouse(wxEVT_MOUSEWHEEL, 50, 50, true, false, 240);
    EXPECT_EQ(editor->miCaret, 7);
    EXPECT_EQ(editor->miSelStart, 3);
    EXPECT_EQ(editor->miSelEnd, 7);
    Mouse(wxEVT_MOUSEWHEEL, 50, 50, false, false, -120 * 9);  // beyond the first line
    EXPECT_EQ(editor->miCaret, 7);
    EXPECT_EQ(parent->miChanged, 0);  // mouse actions send nothing
}

TEST_F(EditorTest, SelectionEditsFollowTheirRules)
{
    SetText("HALT");
    editor->SetCaret(2, false);
    editor->ExtendSelection(4, 4);
    EXPECT_EQ(editor->miSelStart, 2);
    EXPECT_EQ(editor->miSelEnd, 4);
    editor->miCaret = 4;
    // Before the call the range was 2 to 4 with the caret at 4; the caret end moves to 1 and,
    // lying before 2, becomes the start.
    editor->ExtendSelection(1, 1);  // the end was the caret: it moves, and the two swap
    EXPECT_EQ(editor->miSelStart, 1);
    EXPECT_EQ(editor->miSelEnd, 2);
    editor->UnionSelection(3, 5);
    EXPECT_EQ(editor->miSelStart, 1);
    EXPECT_EQ(editor->miSelEnd, 5);
    // After clearing, collapsing puts an empty range at the caret, 4.
    editor->ClearSelection();
    editor->CollapseSelection();
    EXPECT_EQ(editor->miSelStart, 4);
    EXPECT_EQ(editor->miSelEnd, 4);
    // Setting the same range again must not schedule a repaint, so the pending flag stays false.
    editor->mbUpdatePending = false;
    editor->SetSelectionRange(4, 4);
    EXPECT_FALSE(editor->mbUpdatePending);
    editor->SetCaret(9, false);  // outside: ignored
    EXPECT_EQ(editor->miCaret, 4);
}

// ---------------------------------------------------------------------------
// Decided mends: nothing happens before there are lines, nothing before a
// line's first character, nothing inserted at a negative position.

TEST_F(EditorTest, AFreshEditorTakesEveryInputWithoutHarm)
{
    // Each case runs on a new editor holding only the placeholder. Afterwards there must still be
    // no lines and the placeholder text must be intact; only the two Select All cases may move the
    // caret, and then to 1.
    const struct {
        const char* name;
        void (*act)(EditorTest&);
        int caret;
    } cases[] = {
        {"click in a placeholder row", [](EditorTest& t) { t.Mouse(wxEVT_LEFT_DOWN, 60, 5 * 17 + 3); }, -1},
        {"click in the gutter", [](EditorTest& t) { t.Mouse(wxEVT_LEFT_DOWN, 5, 3); }, -1},
        {"click in the note strip", [](EditorTest& t) { t.Mouse(wxEVT_LEFT_DOWN, 395, 3); }, -1},
        {"Shift-click", [](EditorTest& t) { t.Mouse(wxEVT_LEFT_DOWN, 60, 3, true); }, -1},
        {"drag", [](EditorTest& t) { t.Mouse(wxEVT_MOTION, 60, 40, false, true); }, -1},
        {"Home", [](EditorTest& t) { t.KeyThroughChain(WXK_HOME); }, -1},
        {"Ctrl+End", [](EditorTest& t) { t.KeyThroughChain(WXK_END, wxMOD_CONTROL); }, -1},
        {"Shift+End", [](EditorTest& t) { t.KeyThroughChain(WXK_END, wxMOD_SHIFT); }, -1},
        {"Ctrl+Shift+Home", [](EditorTest& t) { t.KeyThroughChain(WXK_HOME, wxMOD_CONTROL | wxMOD_SHIFT); }, -1},
        {"arrows", [](EditorTest& t) { for (int k : {WXK_UP, WXK_DOWN, WXK_LEFT, WXK_RIGHT}) t.KeyThroughChain(k); },
         -1},
        {"Shift+arrows",
         [](EditorTest& t) { for (int k : {WXK_DOWN, WXK_RIGHT, WXK_LEFT}) t.KeyThroughChain(k, wxMOD_SHIFT); }, -1},
        {"Page keys", [](EditorTest& t) { t.KeyThroughChain(WXK_PAGEDOWN); t.KeyThroughChain(WXK_PAGEUP); }, -1},
        {"wheel", [](EditorTest& t) { t.Mouse(wxEVT_MOUSEWHEEL, 60, 40, false, false, -120); }, -1},
        {"Tab", [](EditorTest& t) { t.KeyThroughChain(WXK_TAB); }, -1},
        {"Backspace", [](EditorTest& t) { t.KeyThroughChain(WXK_BACK); }, -1},
        {"Delete", [](EditorTest& t) { t.KeyThroughChain(WXK_DELETE); }, -1},
        {"Ctrl+A", [](EditorTest& t) { t.KeyThroughChain(1, wxMOD_CONTROL); }, 1},
        {"the menu's Select All",
         [](EditorTest& t) {
             // A pop-up menu bound to the editor runs its Select All command, number 3, without
             // being shown.
             ExtEditPopUp menu;
             menu.mpEditor = t.editor;
             menu.DoEdit(3);
         },
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // NewEditor deletes the previous editor, so no case inherits text, caret or marks.
        NewEditor();
        c.act(*this);
        wxYield();
        EXPECT_EQ(editor->GetLineCount(), 0);
        EXPECT_EQ(editor->miCaret, c.caret);
        EXPECT_EQ(editor->msText, "HALT");
        EXPECT_TRUE(editor->IsEmpty());
    }
}

TEST_F(EditorTest, TypingIntoAFreshEditorInsertsAtTheStart)
{
    // The character goes in before the placeholder's text, at position 1, and creates the first
    // line.
    Key('x');
    EXPECT_EQ(editor->msText, "xHALT");
    EXPECT_EQ(editor->miCaret, 2);
    EXPECT_EQ(editor->GetLineCount(), 1);
    // The placeholder stays until the text is formatted.
    EXPECT_TRUE(editor->IsEmpty());
}

TEST_F(EditorTest, DownBeforeAnyCaretGoesToTheFirstPosition)
{
    SetText("AB\nCD");
    EXPECT_FALSE(Key(WXK_DOWN));
    EXPECT_EQ(editor->miCaret, 1);
    EXPECT_EQ(editor->miHover, 0);
    EXPECT_TRUE(Key(WXK_UP));
}

TEST_F(EditorTest, SelectAllOnFewerThanTwoCharactersSelectsNothing)
{
    // Ctrl+A, C and X arrive as control codes 1, 3 and 24; on texts this short none selects, cuts
    // or copies, so text and clipboard stay as they were.
    for (const char* text : {"", "A"}) {
        SCOPED_TRACE(text);
        SetText(text);
        SetClipboardText("kept");
        for (int letter : {1, 3, 24})  // Ctrl with a, c and x
            Key(letter, wxMOD_CONTROL);
        EXPECT_FALSE(editor->HasSelection());
        EXPECT_EQ(editor->msText, text);
        EXPECT_EQ(editor->miCaret, 1);
        EXPECT_EQ(ClipboardText(), "kept");
    }
    // Two characters: the range is 1 to 1, which selects nothing either.
    SetText("AB");
    Key(1, wxMOD_CONTROL);
    EXPECT_FALSE(editor->HasSelection());
}

TEST_F(EditorTest, ACurrentLineLeftOverFromAReplacedTextCountsAsNone)
{
    // The caret at 7 puts the current line at 3, a line the replacement text does not have.
    SetText("A\nB\nC\nD");
    editor->SetCaret(7, false);
    ASSERT_EQ(editor->miHover, 3);
    SetText("XY");
    // The caret ends at 3, just past the last character of "XY".
    EXPECT_EQ(editor->miCaret, 3);
    // End, Home and Up act on the current line; with that line gone they must neither edit nor
    // move the caret.
    for (int code : {WXK_END, WXK_HOME, WXK_UP})
        KeyThroughChain(code);
    EXPECT_EQ(editor->msText, "XY");
    EXPECT_EQ(editor->miCaret, 3);
    KeyThroughChain(WXK_DOWN);  // from no line to the first
    EXPECT_EQ(editor->miHover, 0);
    EXPECT_GE(editor->miCaret, 1);
    EXPECT_LE(editor->miCaret, 3);
}

// ---------------------------------------------------------------------------
// Runs and drawing through the editor

TEST_F(EditorTest, RunsComeFromTheFormatterAndTheSelection)
{
    SetText("HALT");
    // Each run entry p starts a style at text index p+1, so -1 starts at index 0. The last entry
    // is the formatted length, here 4, plus the sentinel gap.
    EXPECT_EQ(editor->mBaseRuns.mPositions, (std::vector<int>{-1, 10004}));
    // Positions 2 to 4 cover indices 1 and 2, so style 1 starts at entry 0 and style 0 resumes at
    // entry 2.
    editor->SetSelectionRange(2, 4);
    editor->ApplySelectionStyles();
    EXPECT_EQ(editor->mShownRuns.mPositions, (std::vector<int>{-1, 0, 2, 10004}));
    EXPECT_EQ(editor->mShownRuns.mStyles, (std::vector<int>{0, 1, 0, 0}));

    TestFormatter formatter;
    // The marker followed by a digit switches to that style from that point in the formatted text.
    formatter.mStyled["ABCDEF"] = wxString("ABC") + wxUniChar(kStyleMarker) + "3DEF";
    formatter.mStyled["HALT"] = wxString("HAL") + wxUniChar(kStyleMarker) + "3T";
    editor->mpFormatter = &formatter;
    SetText("ABCDEF");
    // One SetText asks the formatter twice, pass 0 and then pass 1.
    EXPECT_EQ(formatter.mPasses, (std::vector<int>{0, 1}));
    // The formatted "ABCDEF" is 8 long, the marker and its digit included, so style 3 starts at
    // entry 2 and the end entry is 8 plus the gap.
    EXPECT_EQ(editor->mBaseRuns.mPositions, (std::vector<int>{-1, 2, 10008}));
    EXPECT_EQ(editor->mBaseRuns.mStyles, (std::vector<int>{0, 3, 0}));

    SetText("HALT");
    editor->SetSelectionRange(2, 3);
    editor->ApplySelectionStyles();
    // Position 2 to 3 selects only "A", so style 1 runs from entry 0 to 1, plain style from 1, and
    // the formatter's style 3 from 2.
    EXPECT_EQ(editor->mShownRuns.mPositions, (std::vector<int>{-1, 0, 1, 2, 10006}));
    EXPECT_EQ(editor->mShownRuns.mStyles, (std::vector<int>{0, 1, 0, 3, 0}));

    // The formatter is consulted only when switched on.
    editor->mbUseFormatter = false;
    EXPECT_EQ(editor->FormatText("HALT"), "HALT");
}

// One line drawn by the editor into a picture of its own.
wxImage DrawnLine(ExtEditCtrl& editor, int line, int width = 300)
{
    // The bitmap is one line tall. The memory DC lives in its own scope so the bitmap is released
    // before it is converted.
    wxBitmap bitmap(width, editor.miCharHeight);
    {
        wxMemoryDC dc(bitmap);
        editor.DrawLineText(dc, wxRect(0, 0, width, editor.miCharHeight), line);
    }
    return bitmap.ConvertToImage();
}

wxColour PixelAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Scans columns left to right-1 over the whole height and stops at the first matching pixel.
template <typename Test>
bool HasPixel(const wxImage& image, int left, int right, Test test)
{
    for (int x = left; x < right; ++x)
        for (int y = 0; y < image.GetHeight(); ++y)
            if (test(PixelAt(image, x, y)))
                return true;
    return false;
}

bool HasColour(const wxImage& image, int left, int right, const wxColour& colour)
{
    return HasPixel(image, left, right, [&colour](const wxColour& pixel) { return pixel == colour; });
}

TEST_F(EditorTest, ALineIsDrawnWithGutterRunsCaretAndNote)
{
    TestFormatter formatter;
    formatter.mNotes[1] = "look";
    formatter.mStyled["HALT\nGO"] = wxString("HAL") + wxUniChar(kStyleMarker) + "3T\nGO";
    editor->mpFormatter = &formatter;

    // The placeholder first.
    wxImage image = DrawnLine(*editor, 0);
    // Before any text the placeholder line is drawn: grey gutter and black text within the first
    // 60 pixels.
    EXPECT_EQ(PixelAt(image, 5, 1), wxColour(215, 215, 215));
    EXPECT_TRUE(HasColour(image, 0, 60, *wxBLACK));

    SetText("HALT\nGO");
    editor->SetCaret(2, false);
    editor->SetSelectionRange(2, 3);
    editor->ApplySelectionStyles();
    const int w = editor->miCharWidth;
    // The text starts 17 pixels in, the same offset ColumnX uses.
    const int textLeft = 17;
    image = DrawnLine(*editor, 0);
    EXPECT_EQ(PixelAt(image, 5, 1), wxColour(215, 215, 215));
    // The selected cell of "A" is filled dark grey.
    EXPECT_EQ(PixelAt(image, textLeft + w + w / 2, 1), wxColour(50, 50, 50));  // "A" selected
    // Light glyph on the dark cell, red glyph for the style-3 piece.
    EXPECT_TRUE(HasPixel(image, textLeft + w, textLeft + 2 * w, [](const wxColour& p) { return p.Red() > 150; }));
    EXPECT_EQ(PixelAt(image, textLeft + 2 * w + w / 2, 1), wxColour(255, 255, 255));  // "L" plain
    EXPECT_TRUE(HasPixel(image, textLeft + 3 * w, textLeft + 4 * w,
                         [](const wxColour& p) { return p.Red() > 200 && p.Green() < 100; }));
    // The caret before "A": 2 or 5 pixels left of its x, by character width.
    const int caretX = 2 + editor->miCaretX - CaretOffset(w);
    EXPECT_EQ(PixelAt(image, caretX, editor->miCharHeight - 1), wxColour(0, 0, 0));
    // No note on line 0; line 1 has one in the right strip.
    EXPECT_FALSE(HasColour(image, 300 - 15, 300, *wxBLACK));
    image = DrawnLine(*editor, 1);
    EXPECT_TRUE(HasColour(image, 300 - 15, 300 - 2, *wxBLACK));
    EXPECT_FALSE(HasColour(image, 0, 300, wxColour(50, 50, 50)));

    editor->mbDimmed = true;
    image = DrawnLine(*editor, 1);
    // A dimmed editor paints the empty cells past "GO" light grey.
    EXPECT_EQ(PixelAt(image, textLeft + 5 * w, 1), wxColour(224, 224, 224));
}

// ---------------------------------------------------------------------------
// Every path: seeded random input on small texts

struct Checker {
    // Holds the invariants every random step must keep.
    ExtEditCtrl& editor;
    // Stays false until the caret first reaches a real position; a fresh editor may keep -1 until
    // then.
    bool placed = false;

    void operator()(const std::string& where)
    {
        SCOPED_TRACE(where);
        const wxString& text = editor.msText;
        const int length = static_cast<int>(text.length());
        if (editor.miCaret >= 1)
            placed = true;
        if (placed) {
            ASSERT_GE(editor.miCaret, 1);
            ASSERT_LE(editor.miCaret, length + 1);
        }
        if (editor.HasSelection()) {
            ASSERT_GE(editor.miSelStart, 1);
            ASSERT_LT(editor.miSelStart, editor.miSelEnd);
            ASSERT_LE(editor.miSelEnd, length + 1);
        }
        // The line table is rebuilt the same way the editor must build it: -1, each line feed's
        // index, then the length.
        if (!editor.mLineStarts.empty()) {
            std::vector<int> lines{-1};
            for (int i = 0; i < length; ++i)
                if (text[i] == '\n')
                    lines.push_back(i);
            lines.push_back(length);
            ASSERT_EQ(editor.mLineStarts, lines);
            ASSERT_EQ(editor.GetItemCount(), editor.GetLineCount());
            ASSERT_LT(editor.miCaretLine, editor.GetLineCount());
        }
        // Both run lists need one style per position, must start at -1 and be sorted, and must end
        // at the formatted length plus the gap.
        for (const StyledRunList* runs : {&editor.mBaseRuns, &editor.mShownRuns}) {
            if (runs->mPositions.empty())
                continue;
            ASSERT_EQ(runs->mPositions.size(), runs->mStyles.size());
            ASSERT_EQ(runs->mPositions.front(), -1);
            ASSERT_TRUE(std::is_sorted(runs->mPositions.begin(), runs->mPositions.end()));
            ASSERT_EQ(runs->mPositions.back(),
                      static_cast<int>(editor.FormatText(text).length()) + kRunSentinelGap);
        }
    }
};

TEST_F(EditorTest, RandomInputKeepsTheEditorConsistent)
{
    // Characters, keys and control letters; 0x15B comes as WXK_NONE.
    const int keys[] = {'a', 'Z', '1', ' ', 193, 0xAC, WXK_NONE, WXK_RETURN, WXK_TAB, WXK_BACK, WXK_DELETE,
                        WXK_ESCAPE, WXK_HOME, WXK_END, WXK_LEFT, WXK_RIGHT, WXK_UP, WXK_DOWN, WXK_PAGEUP,
                        WXK_PAGEDOWN, WXK_F1, WXK_NUMPAD5, WXK_BROWSER_BACK, 0, 1, 3, 22, 24, 26};
    const int commands[] = {idEditCut, idEditCopy, idEditPaste, idEditDelete, idEditSelectAll};
    TestFormatter formatter;
    // Five starting texts times four seeds, 150 steps each; the fixed seeds make any failure
    // repeatable.
    for (const char* start : {"(fresh)", "", "A", "AB", "A\n"}) {
        for (unsigned seed = 1; seed <= 4; ++seed) {
            const std::string run = std::string(start) + " seed " + std::to_string(seed);
            SCOPED_TRACE(run);
            NewEditor();
            // Even seeds attach a formatter with no entries, which returns every text unchanged
            // but still runs the formatter path.
            if (seed % 2 == 0) {
                formatter.mStyled.clear();
                editor->mpFormatter = &formatter;
            }
            if (std::string(start) != "(fresh)")
                SetText(start);
            // Seed 3 puts a CR LF text on the clipboard so that pastes go through the line-end
            // conversion; every other seed leaves it empty.
            SetClipboardText(seed == 3 ? "P\r\nQ" : "");
            std::mt19937 random(seed);
            auto pick = [&random](int n) { return static_cast<int>(random() % n); };
            Checker check{*editor};
            const int width = editor->GetClientSize().x;
            // Six rows tall, so clicks land both on the short texts and below them.
            const int height = 6 * editor->miCharHeight;
            for (int step = 0; step < 150; ++step) {
                std::string what;
                // Of ten outcomes, five are keys, one each a click, drag or wheel, and two a menu
                // command.
                switch (pick(10)) {
                case 0: case 1: case 2: case 3: case 4: {
                    const int code = keys[pick(sizeof keys / sizeof keys[0])];
                    // Shift, Ctrl and Alt are drawn independently: about one key in 3, 5 and 20
                    // respectively.
                    const int modifiers = (pick(3) == 0 ? wxMOD_SHIFT : 0) | (pick(5) == 0 ? wxMOD_CONTROL : 0) |
                                          (pick(20) == 0 ? wxMOD_ALT : 0);
                    what = "key " + std::to_string(code) + " mod " + std::to_string(modifiers);
                    KeyThroughChain(code, modifiers, code == WXK_NONE ? 0x15B : -1);
                    break;
                }
                case 5:
                    what = "click";
                    // Three clicks in four are single and the rest double; one in three holds
                    // Shift.
                    Mouse(pick(4) ? wxEVT_LEFT_DOWN : wxEVT_LEFT_DCLICK, pick(width), pick(height), pick(3) == 0);
                    break;
                case 6:
                    what = "drag";
                    // The drag starts right of the 17-pixel gutter and short of the right edge,
                    // inside the text area.
                    Mouse(wxEVT_LEFT_DOWN, 17 + pick(width - 32), pick(height));
                    Mouse(wxEVT_MOTION, pick(width), pick(height), false, true);
                    Mouse(wxEVT_LEFT_UP, pick(width), pick(height));
                    break;
                case 7:
                    what = "wheel";
                    Mouse(wxEVT_MOUSEWHEEL, 50, 20, pick(2) == 0, false, pick(2) ? 120 : -120);
                    break;
                default: {
                    const int id = commands[pick(5)];
                    what = "menu " + std::to_string(id);
                    ExtEditPopUp menu;
                    menu.mpEditor = editor;
                    wxCommandEvent command(wxEVT_MENU, id);
                    menu.OnCommand(command);
                    break;
                }
                }
                check("step " + std::to_string(step) + " " + what);
                // An ASSERT inside the Checker only leaves its operator(), so the test must stop
                // here after the first broken invariant.
                if (HasFatalFailure())
                    return;
            }
        }
    }
}

}  // namespace
