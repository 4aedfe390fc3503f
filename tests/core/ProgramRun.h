// The program's main frame with the program's own modules, built in the test
// process: each case is a fresh run with its own arguments, no host client,
// an empty test host and an empty output-file table.
#pragma once

#include "core/CommandLinePage.h"
#include "core/HostValues.h"
#include "core/ZerulkanExtPage.h"
#include "core/ZerulkanGenerator.h"
#include "ecc_hdl/EdacConfig.h"
#include "ecc_hdl/OutFile.h"
#include "framework/app/TheFrame.h"
#include "framework/base/CommandLine.h"
#include "framework/pages/BasePage.h"
#include "framework/widgets/LogPane.h"
#include "framework/widgets/ExtNotebook.h"
#include "host/shuttle/ShuttleTgi.h"
#include "host/shuttle/TgiClientTestImpl.h"
#include "program/ModuleHooks.h"
#include "program/OutFileBinding.h"
#include "support/TempDir.h"
#include "tests/host/tgi/TgiPeer.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The host the peer plays for a run: the design "top" with its instance
// "core1" (id inst1) of the component comp1, holding these model parameters.
inline TgiPeerHost TopCore1Host(std::vector<std::array<std::string, 3>> params = {})
{
    TgiPeerHost host;
    host.design = "top";
    host.instance = "core1";
    host.instanceId = "inst1";
    host.component = "comp1";
    host.params = std::move(params);
    return host;
}

// The options that name that instance.
inline const std::vector<std::string> kTopCore1Args = {"-DesignName", "top", "-InstanceName", "core1"};

class ProgramRun : public testing::Test {
protected:
    void TearDown() override
    {
        DestroyFrame();
        Reset({});
        CommandLine::SetMaker(nullptr);
    }

    // The arguments after the program's path; the store is the "CLI" page,
    // as in the program. The program's folder is a scratch folder of the
    // case, where the start-up looks for "init.txt".
    void Reset(std::vector<std::string> args)
    {
        ResetTgiTestHost();
        ForgetHostValues();
        CommandLine::Release();
        args.insert(args.begin(), programFolder.Path() + "/zerulkan");
        CommandLine::SetProcessArgs(args);
        CommandLine::SetMaker(&CommandLinePage::Make);
        // As the program binds it at start: files go to WorkDirectory.
        InstallOutFileBinding();
        gOutFileCount = 0;
        gbPageEventsOn = false;
        SetConfigDefaults();
    }

    // Builds the frame (phases 4, 0, 1, 2, 3); StartUp is left to the case.
    void Build(const std::vector<std::string>& args)
    {
        Reset(args);
        frame = new TheFrame("Zerulkan", wxPoint(50, 50), wxSize(640, 580), ProgramModules());
    }

    void DestroyFrame()
    {
        delete frame;
        frame = nullptr;
        gTheFrame = nullptr;
    }

    // What the Progress pane shows, as plain text.
    static std::string ProgressText()
    {
        if (!gZerulkanGenerator || !gZerulkanGenerator->mpProgress)
            return std::string();
        return std::string(gZerulkanGenerator->mpProgress->ToText().utf8_str());
    }

    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The menu command's id by its label, as the user picks it.
    void RunMenuCommand(const char* label)
    {
        ASSERT_NE(frame->mTestMenu, nullptr);
        const int id = frame->mTestMenu->FindItem(label);
        ASSERT_NE(id, wxNOT_FOUND) << label;
        wxCommandEvent event(wxEVT_MENU, id);
        frame->GetEventHandler()->ProcessEvent(event);
    }

    TheFrame* frame = nullptr;
    TempDir programFolder;
};
