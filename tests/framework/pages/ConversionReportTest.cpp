#include "framework/pages/Shuttle.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

namespace {

// Answers every modal dialog at once and records its caption and message.
class AnsweringHook : public wxModalDialogHook {
public:
    std::vector<std::string> shown;

protected:
    int Enter(wxDialog* dialog) override
    {
        std::string text = dialog->GetTitle().utf8_string();
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
            text += "|" + box->GetMessage().utf8_string();
        shown.push_back(text);
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

class ConversionReportTest : public testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "main");
        wxTheApp->SetTopWindow(frame);
        hook.Register();
    }
    void TearDown() override
    {
        hook.Unregister();
        wxTheApp->SetTopWindow(nullptr);
        delete frame;
    }

    // Loads an unknown choice text, the report every batch run can meet.
    static void LoadUnknownChoice()
    {
        ShuttleNamedValue store;
        store.msName = "MODE";
        store.msStoredValue = "Internal";
        store.mbToVariable = true;
        int mode = 1;
        store.TransferEnum("MODE", mode, 1, {"1", "0"});
    }

    wxFrame* frame = nullptr;
    AnsweringHook hook;
};

TEST_F(ConversionReportTest, HiddenMainWindowGetsNoBox)
{
    testing::internal::CaptureStderr();
    LoadUnknownChoice();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Initialisation: Could not set MODE to \"Internal\"\n");
    EXPECT_TRUE(hook.shown.empty());
}

TEST_F(ConversionReportTest, VisibleMainWindowGetsAWarningBox)
{
    frame->Show();
    testing::internal::CaptureStderr();
    LoadUnknownChoice();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(hook.shown, std::vector<std::string>{"Initialisation|Could not set MODE to \"Internal\""});
}

}  // namespace
