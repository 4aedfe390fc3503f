// How widgets reach the main window's help pane without depending on it.
#pragma once

#include <wx/string.h>

// Implemented by the main window, which sets gTheFrame once it is built.
class HelpFrame {
public:
    virtual void ShowHelp(const wxString& topic) = 0;

protected:
    ~HelpFrame() = default;
};

// Null until the main window's construction has ended.
extern HelpFrame* gTheFrame;

// Asks the frame for help on the text's first word (the text up to its
// first blank); does nothing while there is no frame.
void ShowHelpOnFirstWord(const wxString& text);
