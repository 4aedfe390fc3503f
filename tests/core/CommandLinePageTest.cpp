// The command-line store as the "CLI" page: the component identity read from
// the host while the store is built, the grid, the page's place in the
// registry and the tabs, and the batch modes keeping the window hidden.
#include "tests/core/ProgramRun.h"
#include "tests/host/shuttle/ShuttleTestSupport.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/notebook.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

using CommandLinePageTest = ProgramRun;

// How wide the Key column must be to show its longest key whole.
int WidestKey(wxGrid* grid)
{
    wxClientDC dc(grid->GetGridWindow());
    dc.SetFont(grid->GetDefaultCellFont());
    int widest = 0;
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        widest = std::max(widest, dc.GetTextExtent(grid->GetCellValue(row, 0)).x);
    return widest;
}

// The Value column's width once the grid is laid out: what the keys leave
// of the grid, or 150 where that is less.
int ValueWidthWanted(wxGrid* grid)
{
    return std::max(grid->GetGridWindow()->GetClientSize().x - grid->GetColSize(0), 150);
}

TEST_F(CommandLinePageTest, TheIdentityComesFromTheHostWhenItNamesFourItems)
{
    struct Case {
        const char* what;
        std::vector<std::string> vlnv;
        std::vector<std::string> expected;  // VLNV_V, VLNV_L, VLNV_N, VLNV_Ver
    } cases[] = {
        {"four", {"Havik", "lib", "CORE", "2.0"}, {"Havik", "lib", "CORE", "2.0"}},
        {"five", {"Havik", "lib", "CORE", "2.0", "extra"}, {"Havik", "lib", "CORE", "2.0"}},
        {"three", {"Havik", "lib", "CORE"}, {"", "", "ZERULKAN", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TgiPeerHost host = TopCore1Host();
        host.instanceVlnv = c.vlnv;
        TgiPeer peer(0, host);
        ASSERT_TRUE(peer.Started());
        Reset({"-url", peer.Url(), "-DesignName", "top", "-InstanceName", "core1", "-VLNV_N", "Mine"});
        ASSERT_NE(CommandLinePageOf(CommandLine::Instance()), nullptr);
        EXPECT_EQ(CommandLine::Param("VLNV_V"), c.expected[0]);
        EXPECT_EQ(CommandLine::Param("VLNV_L"), c.expected[1]);
        EXPECT_EQ(CommandLine::Param("VLNV_N"), c.expected[2]);
        EXPECT_EQ(CommandLine::Param("VLNV_Ver"), c.expected[3]);
        CommandLine::Release();
        DeleteTgiClient();
        const std::vector<std::string> calls = Calls(peer.Requests());
        ASSERT_GE(calls.size(), 3u);
        EXPECT_EQ(calls[1], "getComponentInstanceID(top, core1)");
        EXPECT_EQ(calls[2], "getComponentInstanceVLNV(inst1)");
    }
}

TEST_F(CommandLinePageTest, AHostThatCannotBeReachedLeavesTheProductName)
{
    Reset({"-url", "http://127.0.0.1:1/", "-VLNV_V", "given"});
    EXPECT_EQ(CommandLine::Param("VLNV_N"), "ZERULKAN");
    EXPECT_EQ(CommandLine::Param("VLNV_V"), "given");
    EXPECT_EQ(CommandLine::Param("VLNV_L"), "");
    EXPECT_EQ(CommandLine::Param("VLNV_Ver"), "");

    // Without url nothing connects while the store is built.
    Reset({});
    EXPECT_EQ(CommandLine::Param("VLNV_N"), "ZERULKAN");
    EXPECT_EQ(gTgiClient, nullptr);
}

TEST_F(CommandLinePageTest, TabsRegistryAndTheGridFollowingTheStore)
{
    Build({"-Die", "TKR050T"});
    ASSERT_NE(frame->mNotebook, nullptr);
    ASSERT_EQ(frame->mNotebook->GetPageCount(), 3u);
    EXPECT_EQ(frame->mNotebook->GetPageText(0), "Configuration");
    EXPECT_EQ(frame->mNotebook->GetPageText(1), "Generation");
    EXPECT_EQ(frame->mNotebook->GetPageText(2), "CLI");

    CommandLinePage* page = CommandLinePageOf(gCommandLine);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(gPageCount, 2);
    EXPECT_EQ(gPages[0], gZerulkanExtPage);
    EXPECT_EQ(gPages[1], page);
    EXPECT_EQ(page->msPageType, "CommandLinePage");
    ASSERT_NE(page->mGrid, nullptr);
    EXPECT_EQ(page->mGrid->GetId(), 2201);

    const int keys = static_cast<int>(page->Keys().size());
    EXPECT_EQ(page->mGrid->GetNumberRows(), keys);
    EXPECT_EQ(page->mGrid->GetColLabelValue(0), "Key");
    EXPECT_EQ(page->mGrid->GetColLabelValue(1), "Value");
    EXPECT_EQ(page->mGrid->GetCellValue(0, 0), "Exe");

    // The grid follows the store only when asked.
    CommandLine::SetParam("DIE_SIZE_A", "1");
    CommandLine::SetParam("DIE_SIZE_B", "2");
    EXPECT_EQ(page->mGrid->GetNumberRows(), keys);
    page->RefreshGrid();
    ASSERT_EQ(page->mGrid->GetNumberRows(), keys + 2);
    EXPECT_EQ(page->mGrid->GetRowLabelValue(0), "  0");
    EXPECT_EQ(page->mGrid->GetRowLabelValue(keys + 1), std::string(wxString::Format("%3i", keys + 1).utf8_str()));
    EXPECT_EQ(page->mGrid->GetCellValue(keys + 1, 0), "DIE_SIZE_B");
    EXPECT_EQ(page->mGrid->GetCellValue(keys + 1, 1), "2");

    // The page dies with the frame; a later lookup builds a plain store.
    DestroyFrame();
    EXPECT_EQ(gCommandLine, nullptr);
    EXPECT_EQ(CommandLinePageOf(CommandLine::Instance()), nullptr);
}

// Option values are UTF-8 as the process received them; the grid shows them
// as given, and so does a key a script set. What messages show as \xNN (a
// byte that is no UTF-8, a control or direction character) the grid shows
// so too, rather than an empty cell.
TEST_F(CommandLinePageTest, TextsBeyondAsciiShowInTheGridAsGiven)
{
    const std::string folder = "/tmp/Gr\xC3\xB6\xC3\x9F" "e \xC2\xB5s/";  // "Größe µs"
    Build({"-WorkDirectory", folder, "-License", "Gr\xC3\xBCn \xE2\x80\x94 frei", "-UniqueName", "n\xFFm",
           "-Die", "a\xE2\x80\xAE" "b\x1B", "-K\xFE", "v"});
    CommandLinePage* page = CommandLinePageOf(gCommandLine);
    ASSERT_NE(page, nullptr);
    CommandLine::SetParam("NOTE", "\xC3\xA4\xC3\xB6\xC3\xBC");
    page->RefreshGrid();
    std::map<std::string, std::string> shown;
    for (int row = 0; row < page->mGrid->GetNumberRows(); ++row)
        shown[page->mGrid->GetCellValue(row, 0).utf8_string()] = page->mGrid->GetCellValue(row, 1).utf8_string();
    EXPECT_EQ(shown["WorkDirectory"], folder);
    EXPECT_EQ(shown["License"], "Gr\xC3\xBCn \xE2\x80\x94 frei");
    EXPECT_EQ(shown["NOTE"], "\xC3\xA4\xC3\xB6\xC3\xBC");
    EXPECT_EQ(shown["UniqueName"], "n\\xFFm");
    EXPECT_EQ(shown["Die"], "a\\xE2\\x80\\xAEb\\x1B");
    EXPECT_EQ(shown["K\\xFE"], "v");
}

// The Key column shows its longest key whole after every refresh: after the
// start-up, whose device tables add long keys, and after a script added a
// longer one. The Value column takes the width left beside it.
TEST_F(CommandLinePageTest, TheKeyColumnFitsItsLongestKey)
{
    Build({"-WorkDirectory", programFolder.Path() + "/out/"});
    frame->StartUp();
    CommandLinePage* page = CommandLinePageOf(gCommandLine);
    ASSERT_NE(page, nullptr);
    wxGrid* grid = page->mGrid;
    auto widestKey = [&] { return WidestKey(grid); };

    EXPECT_GE(grid->GetNumberRows(), 20);
    EXPECT_GE(grid->GetColSize(0), widestKey());
    EXPECT_EQ(grid->GetColSize(1), ValueWidthWanted(grid));

    CommandLine::SetParam("LSRAM_SIZE_A_DIE_NAME_LONGER_THAN_ANY_TABLE_HOLDS", "1");
    page->RefreshGrid();
    EXPECT_GE(grid->GetColSize(0), widestKey());
    EXPECT_EQ(grid->GetColSize(1), ValueWidthWanted(grid));
}

// The Value column reaches the grid's right edge at every window size, and
// keeps a readable width where the window is too narrow for that; a value
// wider than its column (the program's path) is cut with an ellipsis. One
// long key (64 characters, then 200) does not push the values out of
// sight: the Key column gives way, its keys cut in the middle as values are.
TEST_F(CommandLinePageTest, TheValueColumnTakesTheFreeWidth)
{
    Build({"-WorkDirectory", programFolder.Path() + "/out/"});
    frame->StartUp();
    CommandLinePage* page = CommandLinePageOf(gCommandLine);
    ASSERT_NE(page, nullptr);
    wxGrid* grid = page->mGrid;
    frame->Show();
    frame->mNotebook->SetSelection(2);
    const struct Case {
        const char* what;
        wxSize window;
        std::string longKey;  // set before the refresh, if any
    } cases[] = {
        {"wide", {1200, 800}, ""},
        {"narrower", {900, 700}, ""},
        {"wider again", {1250, 900}, ""},
        {"a key of 64 characters", {700, 560}, "K" + std::string(63, 'W')},
        {"a key wider than the grid", {900, 700}, "K" + std::string(200, 'W')},
        {"wider with the long key", {1200, 800}, ""},
    };
    bool longKey = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame->SetSize(c.window);
        if (!c.longKey.empty()) {
            CommandLine::SetParam(c.longKey, "1");
            page->RefreshGrid();
            longKey = true;
        }
        auto shown = [&] { return grid->GetGridWindow()->GetClientSize().x; };
        for (int i = 0; i < 20 && grid->GetColSize(0) + grid->GetColSize(1) != shown(); ++i) {
            wxTheApp->ProcessIdle();
            wxYield();
        }
        EXPECT_EQ(grid->GetColSize(0) + grid->GetColSize(1), shown());
        EXPECT_GE(grid->GetColSize(1), 150);
        if (longKey)
            EXPECT_LT(grid->GetColSize(0), WidestKey(grid));
        else
            EXPECT_GE(grid->GetColSize(0), WidestKey(grid));
    }
    EXPECT_EQ(grid->GetCellFitMode(0, 0).GetEllipsizeMode(), wxELLIPSIZE_MIDDLE);
    EXPECT_EQ(grid->GetCellFitMode(0, 1).GetEllipsizeMode(), wxELLIPSIZE_MIDDLE);
}

// Fitting the Key column measures every key, which a batch run with
// thousands of options would do for nothing, and more than once: while the
// window is hidden the grid takes each change but is fitted only once the
// user can see it.
TEST_F(CommandLinePageTest, AHiddenGridTakesEveryChangeAndIsFittedOnceShown)
{
    Build({"-Die", "TKR050T", "-k", "1", "-k", "2"});
    CommandLinePage* page = CommandLinePageOf(gCommandLine);
    ASSERT_NE(page, nullptr);
    wxGrid* grid = page->mGrid;
    auto expectEveryOption = [&] {
        const std::vector<std::string>& keys = page->Keys();
        ASSERT_EQ(grid->GetNumberRows(), static_cast<int>(keys.size()));
        for (int row = 0; row < grid->GetNumberRows(); ++row) {
            EXPECT_EQ(grid->GetCellValue(row, 0).utf8_string(), keys[row]) << row;
            EXPECT_EQ(grid->GetCellValue(row, 1).utf8_string(), page->Values()[row]) << row;
        }
    };

    for (int i = 0; i < 30; ++i) {
        CommandLine::SetParam("ADDED_" + std::to_string(i), std::to_string(i));
        if (i % 10 == 9)
            page->RefreshGrid();
    }
    CommandLine::SetParam("LSRAM_SIZE_A_DIE_NAME_LONGER_THAN_ANY_TABLE_HOLDS", "1");
    CommandLine::SetParam("k", "3");
    page->RefreshGrid();
    expectEveryOption();
    EXPECT_LT(grid->GetColSize(0), WidestKey(grid)) << "the hidden grid measured its keys";

    frame->Show();
    frame->mNotebook->SetSelection(2);
    for (int i = 0; i < 5 && grid->GetColSize(0) < WidestKey(grid); ++i) {
        wxTheApp->ProcessIdle();
        wxYield();
    }
    EXPECT_GE(grid->GetColSize(0), WidestKey(grid));
    expectEveryOption();
}

TEST_F(CommandLinePageTest, BatchModesKeepTheWindowHidden)
{
    struct Case {
        std::vector<std::string> args;
        bool shown;
    } cases[] = {
        {{}, true},
        {{"-GeneratorPhase", "Generator"}, false},
        {{"-GeneratorPhase", "Other"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "interactive" : c.args[1]);
        Build(c.args);
        frame->mbShowFrame = true;
        CommandLineCheckModes(frame);
        EXPECT_EQ(frame->mbShowFrame, c.shown);
        DestroyFrame();
    }
}

}  // namespace
