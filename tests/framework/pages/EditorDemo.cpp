// A window with the variable-height list and the code editor (with a
// formatter that colours and annotates the listing), for driving both from
// outside as a user would. Nothing of the program creates these widgets.
//
//   editor_demo [COMMAND_FILE]
//
// Everything the widgets report goes to standard output, one line each. The
// demo reads commands appended to COMMAND_FILE while it runs, so that a
// script can ask for the editor's state, a pixel of the screen or a picture
// of it: "state", "pixel X Y", "shot PATH", "clipboard", "quit".
#include "framework/pages/ExtEditCtrl.h"
#include "framework/pages/ExtEditPopUp.h"
#include "framework/widgets/ExtVListBox.h"
#include "framework/widgets/SharedBitmaps.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

wxString Escaped(const wxString& text)
{
    wxString out = text;
    out.Replace("\\", "\\\\");
    out.Replace("\n", "\\n");
    out.Replace("\r", "\\r");
    return out;
}

void Say(const wxString& line)
{
    std::printf("%s\n", line.utf8_str().data());
    std::fflush(stdout);
}

// Colours the first word of a line blue and every digit red, and notes two
// lines.
class DemoFormatter : public EditFormatter {
public:
    wxString LineNote(int line) override
    {
        if (line == 1)
            return "adds without carry";
        if (line == 3)
            return "jumps back to the start";
        return wxString();
    }

    wxString StyleText(int /*pass*/, const wxString& text) override
    {
        wxString styled;
        bool lineStart = true;
        bool inWord = false;
        bool inDigits = false;
        for (wxUniChar c : text) {
            const bool digit = c >= '0' && c <= '9';
            if (lineStart && c != '\n' && c != ' ') {
                styled << wxUniChar(kStyleMarker) << "2";
                inWord = true;
            } else if (inWord && (c == ' ' || c == '\n')) {
                styled << wxUniChar(kStyleMarker) << "0";
                inWord = false;
            }
            if (!inWord && digit && !inDigits)
                styled << wxUniChar(kStyleMarker) << "3";
            else if (!inWord && !digit && inDigits)
                styled << wxUniChar(kStyleMarker) << "0";
            inDigits = !inWord && digit;
            lineStart = c == '\n';
            styled << c;
        }
        return styled;
    }
};

class DemoFrame : public wxFrame {
public:
    DemoFrame(const std::string& commandFile)
        : wxFrame(nullptr, wxID_ANY, "Editor demo", wxPoint(0, 0), wxSize(760, 420)), msCommandFile(commandFile)
    {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        mpList = new ExtVListBox(this, wxID_ANY, wxDefaultPosition, wxSize(220, 300), 10, 0, "list");
        mpEditor = new ExtEditCtrl(this, 77, wxDefaultPosition, wxSize(500, 300));
        mpEditor->mpFormatter = &mFormatter;
        mpEditor->msText = "LOAD A, 12\nADD A, 7\nSTORE A\nJUMP 0\nHALT";
        mpEditor->Reformat();
        row->Add(mpList, 0, wxEXPAND | wxALL, 10);
        row->Add(mpEditor, 1, wxEXPAND | wxALL, 10);
        SetSizer(row);

        Bind(ExtEditChangedEvent, [this](wxCommandEvent&) { Say("changed " + State()); });
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
            if (e.GetId() == idEditTextChanged)
                Say("text-changed " + Escaped(mpEditor->msText));
        });
        mpList->Bind(wxEVT_LISTBOX, [](wxCommandEvent& e) { Say(wxString::Format("list %d", e.GetInt())); });

        mTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ReadCommands(); });
        mTimer.Start(50);
    }

    void Announce()
    {
        const wxPoint list = mpList->ClientToScreen(wxPoint(0, 0));
        const wxPoint editor = mpEditor->ClientToScreen(wxPoint(0, 0));
        const wxSize listSize = mpList->GetClientSize();
        const wxSize editorSize = mpEditor->GetClientSize();
        Say(wxString::Format("list-area %d %d %d %d", list.x, list.y, listSize.x, listSize.y));
        Say(wxString::Format("editor-area %d %d %d %d", editor.x, editor.y, editorSize.x, editorSize.y));
        Say(wxString::Format("char %d %d", mpEditor->miCharWidth, mpEditor->miCharHeight));
        Say("ready");
    }

private:
    wxString State() const
    {
        return wxString::Format("caret=%d sel=%d,%d line=%d list=%d tip=%s text=%s", mpEditor->miCaret,
                                mpEditor->miSelStart, mpEditor->miSelEnd, mpEditor->miCaretLine,
                                mpList->miSelection, TipText(), Escaped(mpEditor->msText));
    }

    // The text of the note tip when one is open, "none" otherwise.
    static wxString TipText()
    {
        for (wxWindow* window : wxTopLevelWindows) {
            if (window->GetId() != 4545 || !window->IsShown())
                continue;
            for (wxWindow* child : window->GetChildren())
                if (auto* text = dynamic_cast<wxStaticText*>(child))
                    return "\"" + text->GetLabel() + "\"";
        }
        return "none";
    }

    void ReadCommands()
    {
        if (msCommandFile.empty())
            return;
        std::ifstream in(msCommandFile);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            if (number++ < miCommandsDone)
                continue;
            ++miCommandsDone;
            Run(line);
        }
    }

    void Run(const std::string& line)
    {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "state") {
            Say("state " + State());
        } else if (command == "pixel") {
            int x = 0, y = 0;
            words >> x >> y;
            const wxImage image = Grab(x, y, 1, 1);
            Say(wxString::Format("pixel %d %d %d %d %d", x, y, image.GetRed(0, 0), image.GetGreen(0, 0),
                                 image.GetBlue(0, 0)));
        } else if (command == "shot") {
            std::string path;
            words >> path;
            const wxSize screen = wxGetDisplaySize();
            // A failure is answered here, not in a log window over the demo.
            wxLogNull quiet;
            const bool saved = Grab(0, 0, screen.x, screen.y).SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
            Say((saved ? "shot " : "shot failed ") + wxString::FromUTF8(path));
        } else if (command == "clipboard") {
            wxString text;
            if (wxTheClipboard->Open()) {
                wxTextDataObject data;
                if (wxTheClipboard->GetData(data))
                    text = data.GetText();
                wxTheClipboard->Close();
            }
            Say("clipboard " + Escaped(text));
        } else if (command == "quit") {
            mTimer.Stop();
            Close(true);
        }
    }

    // The screen as the X server shows it, read directly so the picture
    // holds every window, menus and tips included.
    static wxImage Grab(int x, int y, int width, int height)
    {
        wxImage image(width, height);
        Display* display = XOpenDisplay(nullptr);
        if (!display)
            return image;
        XImage* shot = XGetImage(display, DefaultRootWindow(display), x, y, width, height, AllPlanes, ZPixmap);
        if (shot) {
            for (int row = 0; row < height; ++row)
                for (int column = 0; column < width; ++column) {
                    const unsigned long pixel = XGetPixel(shot, column, row);
                    image.SetRGB(column, row, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
                }
            XDestroyImage(shot);
        }
        XCloseDisplay(display);
        return image;
    }

    std::string msCommandFile;
    int miCommandsDone = 0;
    DemoFormatter mFormatter;
    ExtVListBox* mpList = nullptr;
    ExtEditCtrl* mpEditor = nullptr;
    wxTimer mTimer;
};

void SayAssert(const wxString& file, int line, const wxString& /*func*/, const wxString& cond, const wxString& msg)
{
    Say(wxString::Format("ASSERT %s:%d %s %s", file, line, cond, msg));
}

class DemoApp : public wxApp {
public:
    bool OnInit() override
    {
        wxSetAssertHandler(SayAssert);
        wxImage::AddHandler(new wxPNGHandler);
        LoadBitmaps();
        auto* frame = new DemoFrame(argc > 1 ? argv[1].utf8_string() : std::string());
        frame->Show();
        CallAfter([frame] { frame->Announce(); });
        return true;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    // Overlay scroll bars would lie over the editor's note strip and take
    // its clicks.
    setenv("GTK_OVERLAY_SCROLLING", "0", 1);
    wxApp::SetInstance(new DemoApp);
    return wxEntry(argc, argv);
}
