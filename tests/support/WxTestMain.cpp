// Test entry for binaries that open windows: starts the GUI library without
// a main loop and turns every library assertion into a test failure. Narrow
// text converts as UTF-8, as the program's application sets it up.
#include "framework/base/TextEncoding.h"
#include "support/SkipsFail.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/sizer.h>

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line) << "wx assertion in " << func.utf8_str() << ": " << cond.utf8_str()
                                          << " " << msg.utf8_str();
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    FailSkippedCasesWhereAllMustRun();
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    UseUtf8CharacterType();
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        fprintf(stderr, "cannot start the GUI library (no display?)\n");
        return 1;
    }
    wxSizerFlags::DisableConsistencyChecks();
    wxSetAssertHandler(FailOnAssert);

    const int result = RUN_ALL_TESTS();

    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
