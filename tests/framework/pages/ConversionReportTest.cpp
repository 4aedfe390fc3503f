/*
 * Loads a choice text that matches neither allowed value through ShuttleNamedValue and checks
 * where the report goes. With the main frame hidden, the report goes to standard error and no box
 * opens. Once the frame is shown, one box titled "Initialisation" carries the same message and
 * standard error stays empty.
 */
#include "framework/pages/Shuttle.h"

#include "BoxAnswerer.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

namespace {

class ConversionReportTest : public testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "main");
        wxTheApp->SetTopWindow(frame);
    }
    void TearDown() override
    {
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
    // Registered on construction; with no action queued, every box opened during a test is
    // recorded and answered wxID_OK without being shown.
    BoxAnswerer hook;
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
