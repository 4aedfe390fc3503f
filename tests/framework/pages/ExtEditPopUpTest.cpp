/*
 * Tests the editor's context menu, then the note tip that a click on a line's note strip opens.
 * The menu tests build an ExtEditPopUp against the fixture's editor and check its items' ids,
 * labels and enabling for each mix of selection and clipboard text. They then send each command to
 * the menu itself and check the text, the selection, the parent's notification counters and the
 * clipboard. The tip tests drive a modal loop through a Watcher timer that ticks inside it, finds
 * the open tip, records its place, text and mouse capture, and lets each test act on it.
 */
#include "framework/pages/ExtEditPopUp.h"

#include "EditorTestSupport.h"

#include <wx/stattext.h>
#include <wx/timer.h>

#include <functional>

namespace {

// ---------------------------------------------------------------------------
// The context menu

struct EnablingCase {
    // Input is whether the range 1..3 is selected and what the clipboard holds; the four flags are
    // the enabled states Cut, Copy, Paste and Delete must show.
    const char* name;
    bool selection;
    const char* clipboard;
    bool cut, copy, paste, del;
};

// Cut, Copy and Delete follow the selection alone, while Paste follows only whether the clipboard
// has text.
const EnablingCase kEnablingCases[] = {
    {"no selection, empty clipboard", false, "", false, false, false, false},
    {"no selection, text on the clipboard", false, "text", false, false, true, false},
    {"a selection, empty clipboard", true, "", true, true, false, true},
    {"a selection and text", true, "text", true, true, true, true},
};

TEST_F(EditorTest, MenuItemsAndTheirEnabling)
{
    SetText("HALT");
    editor->SetCaret(1, false);
    for (const EnablingCase& c : kEnablingCases) {
        SCOPED_TRACE(c.name);
        if (c.selection)
            editor->SetSelectionRange(1, 3);
        else
            editor->ClearSelection();
        SetClipboardText(c.clipboard);
        // A new menu is built for each case, so its enabling reflects that case's selection and
        // clipboard.
        ExtEditPopUp menu;
        menu.Build(editor);
        EXPECT_EQ(menu.mpEditor, editor);
        // ASSERT rather than EXPECT, so the loop below never asks for a position past the menu's
        // end.
        ASSERT_EQ(menu.GetMenuItemCount(), 9u);
        const int ids[] = {idEditUndo, idEditRedo, wxID_SEPARATOR, idEditCut, idEditCopy, idEditPaste,
                           idEditDelete, wxID_SEPARATOR, idEditSelectAll};
        const char* labels[] = {"Undo", "Redo", "", "Cut", "Copy", "Paste", "Delete", "", "Select All"};
        for (size_t i = 0; i < 9; ++i) {
            const wxMenuItem* item = menu.FindItemByPosition(i);
            EXPECT_EQ(item->GetId(), ids[i]);
            EXPECT_EQ(item->GetItemLabelText(), labels[i]);
        }
        // Undo and Redo stay disabled in every case, whatever the selection or clipboard.
        EXPECT_FALSE(menu.IsEnabled(idEditUndo));
        EXPECT_FALSE(menu.IsEnabled(idEditRedo));
        EXPECT_EQ(menu.IsEnabled(idEditCut), c.cut);
        EXPECT_EQ(menu.IsEnabled(idEditCopy), c.copy);
        EXPECT_EQ(menu.IsEnabled(idEditPaste), c.paste);
        EXPECT_EQ(menu.IsEnabled(idEditDelete), c.del);
        EXPECT_TRUE(menu.IsEnabled(idEditSelectAll));
    }
}

// Each command on "HALT" with "AL" selected, and what it leaves.
struct CommandCase {
    const char* name;
    int id;
    // Text, selection state and clipboard expected after the command, with the parent's two
    // notification counts.
    const char* text;
    bool selection;
    int textChanged;
    int changed;
    const char* clipboard;
};

// "HALT" with 2..4 selected is "AL": Cut leaves "HT" with "AL" copied, Paste puts "x" in its place
// to give "HxT", and Delete leaves the clipboard at "x".
const CommandCase kCommandCases[] = {
    // Copy only fills the clipboard: no repaint, no notification.
    {"Copy", idEditCopy, "HALT", false, 0, 0, "AL"},
    {"Cut", idEditCut, "HT", false, 1, 1, "AL"},
    {"Paste", idEditPaste, "HxT", false, 1, 1, "x"},
    {"Delete", idEditDelete, "HT", false, 1, 1, "x"},
    {"Select All", idEditSelectAll, "HALT", true, 0, 1, "x"},
    {"Undo has no handler", idEditUndo, "HALT", true, 0, 0, "x"},
};

TEST_F(EditorTest, MenuCommands)
{
    for (const CommandCase& c : kCommandCases) {
        SCOPED_TRACE(c.name);
        SetText("HALT");
        editor->SetCaret(2, false);
        editor->SetSelectionRange(2, 4);
        SetClipboardText("x");
        // Counters are zeroed after the setup calls so they count only the command under test.
        ResetCounts();
        ExtEditPopUp menu;
        menu.Build(editor);
        wxCommandEvent command(wxEVT_MENU, c.id);
        // The event goes to the menu's own ProcessEvent, so the handlers must be reachable from
        // the menu.
        command.SetEventObject(&menu);
        menu.ProcessEvent(command);
        EXPECT_EQ(editor->msText, c.text);
        EXPECT_EQ(editor->HasSelection(), c.selection);
        EXPECT_EQ(parent->miTextChanged, c.textChanged);
        EXPECT_EQ(parent->miChanged, c.changed);
        EXPECT_EQ(ClipboardText(), c.clipboard);
    }
}

// ---------------------------------------------------------------------------
// Modal windows, driven from a timer that runs inside their loops

// Polls every 50 ms while a modal loop runs; gives up after five seconds
// and closes what is open so a failing test cannot hang.
class Watcher : public wxTimer {
public:
    // The timer starts on construction and, as a wxTimer, stops when the Watcher is destroyed.
    explicit Watcher(std::function<void(int tick)> step) : mStep(std::move(step)) { Start(50); }
    void Notify() override
    {
        // At 50 ms a tick, the 101st tick comes after about five seconds.
        if (++miTick > 100) {
            ADD_FAILURE() << "nothing closed the modal window";
            Stop();
            // Ending the tip's modal loop lets the stuck test return and report the failure.
            if (wxDialog* tip = OpenTip())
                tip->EndModal(wxID_CANCEL);
            return;
        }
        mStep(miTick);
    }

    // Returns the first shown top-level window with id 4545, or null when there is none or it is
    // not a wxDialog.
    static wxDialog* OpenTip()
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (window->GetId() == 4545 && window->IsShown())
                return dynamic_cast<wxDialog*>(window);
        return nullptr;
    }

private:
    std::function<void(int)> mStep;
    int miTick = 0;
};

class NoteTipTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        formatter.mNotes[3] = "check the loop";
        editor->mpFormatter = &formatter;
        SetText("A\nB\nC\nD\nE");
        // Raising and yielding first lets the simulated mouse input reach the shown frame.
        frame->Raise();
        wxYield();
    }

    wxPoint StripPoint(int line) const
    {
        // 7 px in from the client's right edge at the line's y, turned into screen coordinates for
        // the simulator.
        return editor->ClientToScreen(wxPoint(editor->GetClientSize().x - 7, LineY(line)));
    }

    // Clicks the line's note strip for real and lets the watcher act each
    // tick while a tip is open; returns once the click is handled.
    void ClickNote(int line, std::function<void(wxDialog* tip, int tick)> whileOpen)
    {
        tipSeen = false;
        // The lambda captures by reference; that holds because the Watcher and its timer end with
        // this call.
        Watcher watcher([&](int tick) {
            if (wxDialog* tip = Watcher::OpenTip()) {
                // Place and text are taken on the first tick the tip is seen; later ticks only add
                // to the capture flag and call whileOpen.
                if (!tipSeen) {
                    tipSeen = true;
                    tipRect = tip->GetScreenRect();
                    for (wxWindow* child : tip->GetChildren())
                        if (auto* text = dynamic_cast<wxStaticText*>(child))
                            tipText = text->GetLabel();
                }
                // Sticky: true if the tip held the mouse capture on any tick.
                capturedWhileOpen = capturedWhileOpen || tip->HasCapture();
                whileOpen(tip, tick);
            }
        });
        const int before = miClicks;
        sim.MouseMove(StripPoint(line));
        wxYield();
        sim.MouseClick();
        // Waits up to 5000 ms for the click to be counted, which happens only once the modal tip
        // has returned.
        EXPECT_TRUE(YieldUntil([&] { return miClicks > before; }, 5000));
        // The wait's result is unchecked; each test asserts on OpenTip itself afterwards.
        YieldUntil([] { return Watcher::OpenTip() == nullptr; }, 3000);
    }

    void CountClicks()
    {
        editor->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
            // Skip lets the editor's handler run, and CallAfter counts the click only after that
            // handler is done.
            event.Skip();
            // Counted after the editor's own handler has run.
            CallAfter([this] { ++miClicks; });
        });
    }

    void CallAfter(std::function<void()> call) { frame->CallAfter(std::move(call)); }

    TestFormatter formatter;
    bool tipSeen = false;
    bool capturedWhileOpen = false;
    wxRect tipRect;
    wxString tipText;
    int miClicks = 0;
};

TEST_F(NoteTipTest, ShowsTheNoteBesideTheMouseAndClosesOnTheNextClick)
{
    CountClicks();
    const wxPoint point = StripPoint(3);
    bool clicked = false;
    ClickNote(3, [&](wxDialog*, int tick) {
        // Past tick 4, about 250 ms in, so the tip is up before the closing click.
        if (tick > 4 && !clicked) {
            clicked = true;
            sim.MouseMove(editor->ClientToScreen(wxPoint(60, 150)));
            sim.MouseClick();
        }
    });
    EXPECT_TRUE(tipSeen);
    // The tip's label is the line number and note after three leading blanks.
    EXPECT_EQ(tipText, "   Line 3: check the loop");
    // The tip's left edge sits 4 px left of the click, and its vertical middle within 1 px of the
    // click's y.
    EXPECT_EQ(tipRect.x, point.x - 4);
    EXPECT_NEAR(tipRect.y + tipRect.height / 2, point.y, 1);
    EXPECT_TRUE(capturedWhileOpen);
    EXPECT_EQ(Watcher::OpenTip(), nullptr);
    // The closing click went to the tip, not to the editor below it.
    EXPECT_EQ(editor->miCaret, -1);
    // The tip has released the mouse capture once it closed.
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
}

TEST_F(NoteTipTest, AClickOnTheTipItselfClosesIt)
{
    CountClicks();
    bool clicked = false;
    ClickNote(3, [&](wxDialog* tip, int tick) {
        if (tick > 4 && !clicked) {
            clicked = true;
            // 30 px in from the tip's left edge, at half its height.
            sim.MouseMove(tip->GetScreenRect().GetPosition() + wxPoint(30, tip->GetSize().y / 2));
            sim.MouseClick();
        }
    });
    EXPECT_TRUE(tipSeen);
    EXPECT_EQ(Watcher::OpenTip(), nullptr);
}

TEST_F(NoteTipTest, LeavingTheTipClosesIt)
{
    CountClicks();
    bool moved = false;
    ClickNote(3, [&](wxDialog*, int tick) {
        if (tick > 4 && !moved) {
            moved = true;
            // Only a move away, with no click, must close the tip.
            sim.MouseMove(editor->ClientToScreen(wxPoint(60, 200)));
        }
    });
    EXPECT_TRUE(tipSeen);
    EXPECT_EQ(Watcher::OpenTip(), nullptr);
}

TEST_F(NoteTipTest, ALineWithoutANoteShowsNothing)
{
    CountClicks();
    ClickNote(2, [](wxDialog* tip, int) { tip->EndModal(wxID_CANCEL); });
    EXPECT_FALSE(tipSeen);
    EXPECT_EQ(editor->miCaret, -1);
}

}  // namespace
