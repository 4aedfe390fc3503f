// Whether the main window is on screen. Batch runs keep it hidden, and then
// nothing may open a modal box: there is nobody to answer it.
#pragma once

// The application's top window (the main frame registers itself with
// wxApp::SetTopWindow) exists and is shown.
bool IsMainWindowShown();
