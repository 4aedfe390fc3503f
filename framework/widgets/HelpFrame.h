// How widgets reach the main window's help pane without depending on it.
#pragma once

#include <wx/string.h>

// Implemented by the main window, which sets gTheFrame once it is built.
class HelpFrame {
public:
    virtual void ShowHelp(const wxString& topic) = 0;
    // True after the log text changed, until a help topic is shown again;
    // the log is then left on screen rather than replaced by a panel's help.
    virtual bool IsHelpDirty() const { return false; }

protected:
    ~HelpFrame() = default;
};

// Null until the main window's construction has ended.
extern HelpFrame* gTheFrame;

// Asks the frame for help on the text's first word (the text up to its
// first blank); does nothing while there is no frame.
void ShowHelpOnFirstWord(const wxString& text);
