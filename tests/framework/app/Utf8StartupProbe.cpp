// The real application, started in the C locale, with a module that puts
// narrow UTF-8 text into a control the way a generated page does (a string
// literal handed to the GUI library) and reads it back. Exit code 0 when
// the control shows the text as written, 3 (and the text shown) otherwise.
#include "framework/base/CommandLine.h"
#include "framework/app/TheApp.h"
#include "framework/app/TheFrame.h"

#include <wx/stattext.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void LabelModule(TheFrame* frame, int phase)
{
    if (phase == PhaseBeforeShow)
        frame->mbShowFrame = false;
    if (phase != PhaseStartUp)
        return;
    const char* written = "Breite (\xC2\xB5s) \xE2\x80\x94 \xC3\xA4\xC3\xB6\xC3\xBC :";
    auto* label = new wxStaticText(frame, wxID_ANY, written);
    const std::string shown = label->GetLabel().utf8_string();
    frame->Destroy();
    if (shown != written) {
        std::fprintf(stderr, "the label shows \"%s\", not \"%s\"\n", shown.c_str(), written);
        std::exit(3);
    }
}

}  // namespace

class ProbeApp : public TheApp {
public:
    ProbeApp() : TheApp({LabelModule}) {}
};

wxIMPLEMENT_APP_NO_MAIN(ProbeApp);

int main(int argc, char** argv)
{
    CommandLine::SetProcessArgs(std::vector<std::string>(argv, argv + argc));
    return wxEntry(argc, argv);
}
