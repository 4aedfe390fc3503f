// The pane a log is written into: read-only text that the user can select
// with the mouse or the keyboard and copy. Lines come as the small markup the
// program's log writers use. Laying out even one line of text costs more
// than everything else a notice does, and thousands of notices may come in
// one go, in a batch run too, where nobody sees the pane: so what comes in
// waits, and goes into the control in one piece once the pane is shown and
// the program is idle (or when someone reads the text). Adding a line so
// costs the same however much the pane already holds, and the user's scroll
// position, caret and selection stay where they were.
#pragma once

#include "framework/widgets/ShownWork.h"

#include <wx/textctrl.h>

#include <string>
#include <vector>

// A stretch of log text in one type face.
struct LogRun {
    wxString text;
    bool bold = false;
    bool italic = false;
};

// Where a piece of log markup leaves off: the type face, and whether the
// pane shows text yet and the current line has text, and a blank is pending.
struct LogMarkupState {
    bool bold = false;
    bool italic = false;
    bool started = false;
    bool lineHasText = false;
    bool blank = false;
};

// What a piece of the log markup shows, as runs. The markup is UTF-8: "<br>"
// starts a line, <b> and <i> with their ends change the face, the XML
// entities stand for their characters, and white space shows as in HTML (a
// run of it as one blank, none at a line's ends). A "<br>" before anything
// is shown leaves no empty first line. A byte that is not part of UTF-8
// shows as \xNN instead of taking the whole piece with it.
std::vector<LogRun> LogMarkupRuns(const std::string& markup, LogMarkupState& state);

class LogPane : public wxTextCtrl {
public:
    LogPane(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "LogPane");

    // Adds the markup's text at the end.
    void AppendMarkup(const std::string& markup);

    // The text the pane holds, its lines separated by "\n".
    wxString ToText();

    // Puts what waits into the control now.
    void Flush();

private:
    void PutPending();

    LogMarkupState mState;
    // Runs that wait for the pane to be shown, neighbours of one face joined.
    std::vector<LogRun> mPending;
    ShownWork mPutWhenShown{*this, [this] { PutPending(); }};
};
