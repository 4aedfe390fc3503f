/*
 * Sends help for a text's first word to the registered main window.
 */
#include "framework/widgets/HelpFrame.h"

HelpFrame* gTheFrame = nullptr;

void ShowHelpOnFirstWord(const wxString& text)
{
    if (gTheFrame)
        gTheFrame->ShowHelp(text.BeforeFirst(' '));
}
