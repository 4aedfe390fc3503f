// A shown editor on a parent that counts the editor's notifications, a
// formatter with fixed answers, and the ways to drive the editor: synthetic
// events straight to its handlers, or real keys and clicks through the
// display.
#pragma once

#include "framework/pages/ExtEditCtrl.h"
#include "framework/widgets/SharedBitmaps.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>

#include <map>
#include <vector>

class TestFormatter : public EditFormatter {
public:
    wxString LineNote(int line) override
    {
        const auto found = mNotes.find(line);
        return found == mNotes.end() ? wxString() : found->second;
    }
    wxString StyleText(int pass, const wxString& text) override
    {
        mPasses.push_back(pass);
        const auto found = mStyled.find(text);
        return found == mStyled.end() ? text : found->second;
    }

    std::map<int, wxString> mNotes;
    std::map<wxString, wxString> mStyled;
    std::vector<int> mPasses;
};

// Counts the text-changed commands (2100) and the change events that reach
// the editor's parent.
class CountingParent : public wxPanel {
public:
    explicit CountingParent(wxWindow* parent) : wxPanel(parent)
    {
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
            if (event.GetId() == idEditTextChanged)
                ++miTextChanged;
        });
        Bind(ExtEditChangedEvent, [this](wxCommandEvent& event) {
            ++miChanged;
            EXPECT_EQ(event.GetId(), 77);
            EXPECT_NE(event.GetEventObject(), nullptr);
        });
    }

    int miTextChanged = 0;
    int miChanged = 0;
};

// Runs the event loop until the condition holds or the time is up.
template <typename Condition>
bool YieldUntil(Condition condition, long milliseconds = 2000)
{
    wxStopWatch watch;
    while (!condition()) {
        if (watch.Time() > milliseconds)
            return false;
        wxYield();
        wxMilliSleep(5);
    }
    return true;
}

inline void SetClipboardText(const wxString& text)
{
    if (!wxTheClipboard->Open())
        return;
    if (text.empty())
        wxTheClipboard->Clear();
    else
        wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
}

inline wxString ClipboardText()
{
    wxString text;
    if (wxTheClipboard->Open()) {
        wxTextDataObject data;
        if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data))
            text = data.GetText();
        wxTheClipboard->Close();
    }
    return text;
}

class EditorTest : public testing::Test {
public:
    void SetUp() override
    {
        static const bool loaded = (LoadBitmaps(), true);
        (void)loaded;
        frame = new wxFrame(nullptr, wxID_ANY, "editor", wxPoint(0, 0), wxSize(500, 300));
        parent = new CountingParent(frame);
        NewEditor();
        frame->Show();
        wxYield();
    }
    void TearDown() override { delete frame; }

    void NewEditor()
    {
        delete editor;
        editor = new ExtEditCtrl(parent, 77, wxPoint(0, 0), wxSize(400, 250));
        editor->Bind(wxEVT_CHAR, [this](wxKeyEvent& event) {
            ++miCharsSeen;
            event.Skip();
        });
    }

    // Replaces the text as a user of the control does. The text counts as
    // notified already, so the counts see only what a step changes.
    void SetText(const wxString& text)
    {
        editor->msText = text;
        editor->msLastText = text;
        editor->Reformat();
    }

    void ResetCounts()
    {
        parent->miTextChanged = 0;
        parent->miChanged = 0;
    }

    // A synthetic key straight to the key handler; true when the editor
    // passed it on.
    bool Key(int code, int modifiers = wxMOD_NONE, int unicode = -1)
    {
        wxKeyEvent key = MakeKey(code, modifiers, unicode);
        editor->OnChar(key);
        return key.GetSkipped();
    }

    // A synthetic key through the window's whole handler chain, as the
    // library delivers it: the list's handler and the scroll helper see
    // what the editor passes on.
    void KeyThroughChain(int code, int modifiers = wxMOD_NONE, int unicode = -1)
    {
        wxKeyEvent key = MakeKey(code, modifiers, unicode);
        editor->GetEventHandler()->ProcessEvent(key);
    }

    wxKeyEvent MakeKey(int code, int modifiers, int unicode)
    {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = code;
        key.m_uniChar = unicode >= 0 ? unicode : (code < WXK_START ? code : 0);
        key.m_shiftDown = (modifiers & wxMOD_SHIFT) != 0;
        key.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
        key.m_altDown = (modifiers & wxMOD_ALT) != 0;
        key.SetEventObject(editor);
        return key;
    }

    void Mouse(wxEventType type, int x, int y, bool shift = false, bool leftDown = false, int rotation = 0)
    {
        wxMouseEvent mouse(type);
        mouse.m_x = x;
        mouse.m_y = y;
        mouse.m_shiftDown = shift;
        mouse.m_leftDown = leftDown || type == wxEVT_LEFT_DOWN;
        mouse.m_wheelRotation = rotation;
        mouse.m_wheelDelta = 120;
        mouse.m_linesPerAction = 3;
        mouse.SetEventObject(editor);
        editor->GetEventHandler()->ProcessEvent(mouse);
    }

    // Client x of the middle of text column c.
    int ColumnX(int column) const { return 17 + column * editor->miCharWidth + editor->miCharWidth / 2; }
    int LineY(int line) const { return line * editor->miCharHeight + editor->miCharHeight / 2; }

    // Real input through the display. The pointer goes over the editor
    // first: without a window manager the keyboard follows the pointer.
    void FocusForRealKeys()
    {
        sim.MouseMove(editor->ClientToScreen(wxPoint(200, 200)));
        YieldUntil([this] { return wxWindow::FindFocus() == editor; }, 1000);
        editor->SetFocus();
        wxYield();
    }

    void RealKey(int code, int modifiers = wxMOD_NONE)
    {
        const int before = miCharsSeen;
        sim.Char(code, modifiers);
        EXPECT_TRUE(YieldUntil([&] { return miCharsSeen > before; })) << "key " << code << " never arrived";
        wxYield();
    }

    wxFrame* frame = nullptr;
    CountingParent* parent = nullptr;
    ExtEditCtrl* editor = nullptr;
    int miCharsSeen = 0;
    wxUIActionSimulator sim;
};
