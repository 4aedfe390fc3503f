/*
 * Reports whether the application has a top window and that window is shown.
 */
#include "framework/widgets/MainWindow.h"

#include <wx/app.h>
#include <wx/window.h>

bool IsMainWindowShown()
{
    const wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    return top && top->IsShown();
}
