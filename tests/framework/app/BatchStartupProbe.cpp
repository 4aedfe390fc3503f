// The real application with a stand-in module list that does what a batch
// run does: keep the window hidden in phase 6 and destroy the frame at the
// end of phase 7. The process must end by itself with exit code 0; it exits
// with 3 if the window was shown.
#include "framework/base/CommandLine.h"
#include "framework/app/TheApp.h"
#include "framework/app/TheFrame.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void BatchModule(TheFrame* frame, int phase)
{
    if (phase == PhaseBeforeShow)
        frame->mbShowFrame = false;
    if (phase == PhaseStartUp) {
        if (frame->IsShown()) {
            std::fprintf(stderr, "the window was shown\n");
            std::exit(3);
        }
        frame->Destroy();
    }
}

}  // namespace

class ProbeApp : public TheApp {
public:
    ProbeApp() : TheApp({BatchModule}) {}
};

wxIMPLEMENT_APP_NO_MAIN(ProbeApp);

int main(int argc, char** argv)
{
    CommandLine::SetProcessArgs(std::vector<std::string>(argv, argv + argc));
    return wxEntry(argc, argv);
}
