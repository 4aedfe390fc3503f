// The application object: prepares what every window needs, builds and
// starts the main frame, runs the main loop and turns the way the window
// was closed into the exit code.
#pragma once

#include "framework/app/TheFrame.h"

#include <wx/app.h>

#include <utility>
#include <vector>

class TheApp : public wxApp {
public:
    // The modules the frame calls, in calling order; the program names them.
    explicit TheApp(std::vector<ModuleHook> modules) : mModules(std::move(modules)) {}

    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;

    bool Init();
    bool InitFrame();
    bool CreateFrame();

    // -3 before start-up, 0 after it, 1 after Cancel or the close box.
    int miExitCode = -3;
    bool mbInitFailed = false;

private:
    std::vector<ModuleHook> mModules;
};

// Sets the exit code when the running application is a TheApp; a test
// harness with an application of its own ignores it.
void SetAppExitCode(int code);
