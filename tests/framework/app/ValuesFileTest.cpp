// The parameter values file on the real main frame, with two registered
// pages in place of the core page and the CLI page that record everything
// the file hands them.
#include "framework/app/ValuesFile.h"

#include "framework/app/TheFrame.h"
#include "framework/pages/BasePage.h"
#include "framework/pages/GuiBuilder.h"
#include "framework/pages/Shuttle.h"
#include "support/TempDir.h"
#include "LogCapture.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace {

// "page|name|value|events" per value handed over, "loaded page|events" per
// end-of-load notice, in the order they came.
std::vector<std::string> gLog;
// Where the last ReadValue call found the builder's parent window, or null when the builder was
// not in ModeSet.
wxWindow* gBuilderParent = nullptr;

// Whether page events were on at the moment of the call, written into each log entry.
std::string Events() { return gbPageEventsOn ? "on" : "off"; }

// Little-endian UTF-16 with its byte-order mark, from ASCII text.
std::string Utf16(const std::string& ascii)
{
    // Starts with the FF FE byte-order mark; each ASCII byte is then followed by a zero high byte,
    // for example "A" becomes 41 00.
    std::string bytes = "\xFF\xFE";
    for (char c : ascii)
        bytes += std::string{c, '\0'};
    return bytes;
}

// A literal with the NUL bytes inside it.
template <size_t N>
std::string Bytes(const char (&text)[N])
{
    // N - 1 drops only the terminating NUL; building from a plain char pointer would stop at the
    // first NUL inside the text.
    return std::string(text, N - 1);
}

class ValuesPage : public BasePage {
public:
    using Params = std::vector<std::pair<std::string, std::string>>;

    // The type is set before RegisterPage, since it becomes the section name, written with a
    // trailing space as "[type ]".
    ValuesPage(const char* type, Params params) : mParams(std::move(params))
    {
        msPageType = type;
        RegisterPage();
    }

    void PopulatePage(GuiBuilder& S) override
    {
        // Passing this ties the notebook page to this object.
        S.StartNotebookPage(msPageType, this);
        S.EndNotebookPage();
    }
    void TransferParameters(Shuttle& shuttle) override
    {
        // Each pair goes through the shuttle by reference, so saving writes the current values as
        // name=value lines.
        for (auto& p : mParams)
            shuttle.TransferString(p.first, p.second, "");
    }
    void WriteExtraValues(std::FILE* file) override { std::fputs(msExtra.c_str(), file); }
    void ReadValue(GuiBuilder& S, const wxString& name, const wxString& value) override
    {
        // Recorded only in ModeSet; the load test expects the frame as this parent whenever any
        // value arrived.
        gBuilderParent = S.miMode == ModeSet ? S.mpParentWindow : nullptr;
        gLog.push_back(msPageType.utf8_string() + "|" + name.utf8_string() + "|" + value.utf8_string() + "|" +
                       Events());
        // Updates the matching parameter so a save followed by a load can be compared; a name with
        // no match is still logged.
        for (auto& p : mParams)
            if (p.first == name.utf8_string())
                p.second = value.utf8_string();
    }
    // Each notice records the event state, which the load test expects to be still off.
    void OnValuesLoaded() override { gLog.push_back("loaded " + msPageType.utf8_string() + "|" + Events()); }

    Params mParams;
    std::string msExtra;
};

ValuesPage* gCorePage = nullptr;
ValuesPage* gCliPage = nullptr;

// Acts only in the pages phase; the core page is registered before the CLI page, which fixes the
// order of sections on save and of notices on load.
void PagesModule(TheFrame* frame, int phase)
{
    if (phase != PhasePages)
        return;
    gCorePage = new ValuesPage("ZerulkanPage", {{"DAT_WIDTH", "32"}, {"MODULE_NAME", "edac"}});
    gCorePage->PopulatePage(*frame->mBuilder);
    // Like the CLI page, it exchanges no parameters.
    gCliPage = new ValuesPage("CommandLinePage", {});
    gCliPage->PopulatePage(*frame->mBuilder);
}

void ClearHistory()
{
    // Removing index 0 repeatedly empties the history whatever its length.
    while (gRecentValuesFiles.GetCount() > 0)
        gRecentValuesFiles.RemoveFileFromHistory(0);
}

std::vector<std::string> History()
{
    std::vector<std::string> files;
    // Index 0 is the most recently used file.
    for (size_t i = 0; i < gRecentValuesFiles.GetCount(); ++i)
        files.push_back(gRecentValuesFiles.GetHistoryFile(i).utf8_string());
    return files;
}

class ValuesFileTest : public testing::Test {
protected:
    // Shared state is cleared before the frame is built so nothing from an earlier test reaches
    // it.
    void SetUp() override
    {
        gLog.clear();
        gBuilderParent = nullptr;
        gValuesFilePath.clear();
        ClearHistory();
        frame = new TheFrame("Zerulkan", wxPoint(50, 50), wxSize(640, 580), {PagesModule});
    }
    void TearDown() override
    {
        // Resets the chooser and the globals the frame's build switches on, so the frameless tests
        // below find gTheFrame null.
        SetValuesFileChooser(nullptr);
        delete frame;
        gTheFrame = nullptr;
        gbPageEventsOn = false;
        ClearHistory();
        gValuesFilePath.clear();
    }

    // Loads a file of these bytes; returns what went to stderr.
    std::string Load(const std::string& bytes, bool* loaded = nullptr)
    {
        // Every call rewrites the same file in the temporary folder.
        const std::string path = dir / "values.txt";
        WriteWholeFile(path, bytes);
        testing::internal::CaptureStderr();
        // stderr is captured only around the load, so the returned text is exactly what the load
        // reported.
        const bool result = LoadValuesFile(path);
        if (loaded)
            *loaded = result;
        return testing::internal::GetCapturedStderr();
    }

    // Only the values handed over, without the end-of-load notices.
    static std::vector<std::string> Values()
    {
        // rfind at position 0 tests whether an entry starts with "loaded ".
        std::vector<std::string> values;
        for (const std::string& entry : gLog)
            if (entry.rfind("loaded ", 0) != 0)
                values.push_back(entry);
        return values;
    }

    TempDir dir;
    TheFrame* frame = nullptr;
};

TEST_F(ValuesFileTest, SaveWritesEachRegisteredPageAsASectionThenItsValuesThenItsExtraLines)
{
    // The extra lines come after the page's own values and before the next section's blank line.
    gCorePage->msExtra = "EXTRA=yes\n";
    const std::string path = dir / "saved.txt";
    EXPECT_TRUE(SaveValuesFile(path));
    EXPECT_EQ(ReadWholeFile(path),
              "\n[ZerulkanPage ]\nDAT_WIDTH=32\nMODULE_NAME=edac\nEXTRA=yes\n"
              "\n[CommandLinePage ]\n");
    // A successful save makes the file current, puts it in the history and names it in the title.
    EXPECT_EQ(gValuesFilePath, path);
    EXPECT_EQ(History(), std::vector<std::string>{path});
    EXPECT_EQ(frame->GetTitle(), "Zerulkan - saved.txt");
}

TEST_F(ValuesFileTest, LoadHandsEachValueToItsSectionsPageWithEventsOff)
{
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> values;
    } cases[] = {
        {"quotes are removed", "[ZerulkanPage ]\nMODULE_NAME=\"my \"core\"\"\n",
         {"ZerulkanPage|MODULE_NAME|my core|off"}},
        {"the value keeps what follows the first =", "[ZerulkanPage ]\nMODULE_NAME=a=b=\n",
         {"ZerulkanPage|MODULE_NAME|a=b=|off"}},
        {"nothing is trimmed", "[ZerulkanPage ]\nDAT_WIDTH = 8\n", {"ZerulkanPage|DAT_WIDTH | 8|off"}},
        {"unknown names go to the page too", "[CommandLinePage ]\nNOPE=1\n", {"CommandLinePage|NOPE|1|off"}},
        {"values of an unknown section are dropped", "[Nope ]\nA=1\n[ZerulkanPage]\nB=2\n[ZerulkanPage ]\nC=3\n",
         {"ZerulkanPage|C|3|off"}},
        {"a repeated section finds its page again", "[ZerulkanPage ]\nA=1\n[ZerulkanPage ]\nB=2\n",
         {"ZerulkanPage|A|1|off", "ZerulkanPage|B|2|off"}},
        {"a known section after an unknown one", "[Nope ]\nA=1\n[CommandLinePage ]\nB=2\n",
         {"CommandLinePage|B|2|off"}},
        {"the first page's section after the last page's",
         "[CommandLinePage ]\nA=1\n[ZerulkanPage ]\nB=2\n", {"CommandLinePage|A|1|off", "ZerulkanPage|B|2|off"}},
        {"the last page's section after a value before any section", "A=1\n[CommandLinePage ]\nB=2\n",
         {"CommandLinePage|B|2|off"}},
        {"CR LF lines", "\r\n[ZerulkanPage ]\r\nA=1\r\n\r\nB=x\r\r\n", {"ZerulkanPage|A|1|off", "ZerulkanPage|B|x\r|off"}},
        {"no final line feed", "[ZerulkanPage ]\nA=1", {"ZerulkanPage|A|1|off"}},
        {"Latin-1", "[ZerulkanPage ]\nNAME=M\xFCller\n", {"ZerulkanPage|NAME|M\xC3\xBCller|off"}},
        {"UTF-8", "[ZerulkanPage ]\nNAME=M\xC3\xBCller\n", {"ZerulkanPage|NAME|M\xC3\xBCller|off"}},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF[ZerulkanPage ]\nNAME=\xE2\x82\xAC\n",
         {"ZerulkanPage|NAME|\xE2\x82\xAC|off"}},
        {"UTF-16 with a byte-order mark", Utf16("[ZerulkanPage ]\nA=1\n"), {"ZerulkanPage|A|1|off"}},
        {"a lone byte that could begin a byte-order mark", "\xEF", {}},
        {"NUL bytes", Bytes("[ZerulkanPage ]\nA=x\0y\n\0\n"), {Bytes("ZerulkanPage|A|x\0y|off")}},
    };
    // In these cases "[ZerulkanPage]" without the space matches no page, and values before any
    // section or in an unknown one go nowhere.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gLog.clear();
        gBuilderParent = nullptr;
        bool loaded = false;
        // Even a file of one stray byte loads successfully and hands nothing over.
        Load(c.bytes, &loaded);
        EXPECT_TRUE(loaded);
        EXPECT_EQ(Values(), c.values);
        if (!c.values.empty()) {
            // Only checked when a value arrived, since gBuilderParent is set only by ReadValue.
            EXPECT_EQ(gBuilderParent, static_cast<wxWindow*>(frame));
        }
        // Both pages hear of the end of the load, in registry order, with events on again.
        ASSERT_GE(gLog.size(), 2u);
        // The notices come while events are still off; gbPageEventsOn is true only once
        // LoadValuesFile has returned.
        EXPECT_EQ(gLog[gLog.size() - 2], "loaded ZerulkanPage|off");
        EXPECT_EQ(gLog.back(), "loaded CommandLinePage|off");
        EXPECT_TRUE(gbPageEventsOn);
    }
}

TEST_F(ValuesFileTest, MalformedLinesAreSkippedAndNamedInOneMessage)
{
    const std::string message = Load("junk\nA=1\n\n[ZerulkanPage ]\nplain text\n=5\n[Broken\nB=2\n[ZerulkanPage ]\nC=3\n");
    EXPECT_EQ(Values(), std::vector<std::string>{"ZerulkanPage|C|3|off"});
    EXPECT_EQ(message, "Values file " + (dir / "values.txt") +
                           ": lines skipped\n"
                           "  line 1: neither a section nor a name=value line\n"
                           "  line 2: value before the first section\n"
                           "  line 5: neither a section nor a name=value line\n"
                           "  line 6: value without a name\n"
                           "  line 7: section line without a closing \"]\"\n");

    // A well-formed file reports nothing.
    EXPECT_EQ(Load("[ZerulkanPage ]\nA=1\n"), "");
}

TEST_F(ValuesFileTest, SavesLoadsAndSectionsGoToTheTraceWhenItsMaskIsOn)
{
    const std::string path = dir / "traced.txt";
    LogCapture log;
    ASSERT_TRUE(SaveValuesFile(path));
    ASSERT_TRUE(LoadValuesFile(path));
    wxLog::FlushActive();
    EXPECT_TRUE(log.lines.empty());

    wxLog::AddTraceMask("values");
    ASSERT_TRUE(SaveValuesFile(path));
    ASSERT_TRUE(LoadValuesFile(path));
    wxLog::FlushActive();
    wxLog::RemoveTraceMask("values");
    // Four lines in all: one save, one load, and one line for each of the two sections.
    ASSERT_EQ(log.lines.size(), 4u);
    EXPECT_EQ(log.Containing("Writing to: " + path).size(), 1u);
    EXPECT_EQ(log.Containing("Reading From: " + path).size(), 1u);
    EXPECT_EQ(log.Containing("Section [ZerulkanPage ]").size(), 1u);
    EXPECT_EQ(log.Containing("Section [CommandLinePage ]").size(), 1u);
}

TEST_F(ValuesFileTest, AVeryLongLineArrivesWhole)
{
    // A one-mebibyte value with no final line feed must arrive as a single value of 1048576 bytes.
    const std::string value(1 << 20, 'v');
    Load("[ZerulkanPage ]\nA=" + value);
    ASSERT_EQ(Values().size(), 1u);
    EXPECT_EQ(Values()[0].size(), std::string("ZerulkanPage|A||off").size() + value.size());
}

TEST_F(ValuesFileTest, ALoadSetsThePathTheHistoryAndTheTitle)
{
    const std::string path = dir / "loaded.txt";
    WriteWholeFile(path, "[ZerulkanPage ]\nA=1\n");
    EXPECT_TRUE(LoadValuesFile(path));
    EXPECT_EQ(gValuesFilePath, path);
    EXPECT_EQ(History(), std::vector<std::string>{path});
    EXPECT_EQ(frame->GetTitle(), "Zerulkan - loaded.txt");
}

TEST_F(ValuesFileTest, FilesThatCannotBeReadOrWrittenChangeNothing)
{
    // The first save sets the path, history and title that every failing case must leave alone.
    const std::string good = dir / "good.txt";
    ASSERT_TRUE(SaveValuesFile(good));
    WriteWholeFile(dir / "empty.txt", "");
    std::filesystem::create_directory(dir / "folder");
    const struct {
        const char* what;
        bool save;
        std::string path;
    } cases[] = {
        {"missing file", false, dir / "missing.txt"},
        {"empty file", false, dir / "empty.txt"},
        {"a folder", false, dir / "folder"},
        {"a folder that does not exist", true, dir / "no/such/folder.txt"},
        {"a full disk", true, "/dev/full"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gLog.clear();
        EXPECT_FALSE(c.save ? SaveValuesFile(c.path) : LoadValuesFile(c.path));
        EXPECT_TRUE(gLog.empty());
        EXPECT_EQ(gValuesFilePath, good);
        EXPECT_EQ(History(), std::vector<std::string>{good});
        EXPECT_EQ(frame->GetTitle(), "Zerulkan - good.txt");
    }
}

// Only a regular file is read: a FIFO would block the load until a writer
// came, /dev/zero would fill the memory. Each is named on stderr, as the
// scripts name theirs, and changes nothing.
TEST_F(ValuesFileTest, WhatIsNoRegularFileIsNotReadAndIsNamed)
{
    const std::string good = dir / "good.txt";
    ASSERT_TRUE(SaveValuesFile(good));
    std::filesystem::create_directory(dir / "folder");
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    // The link named like a text file is refused too, so the check looks at what the link points
    // to.
    std::filesystem::create_symlink("/dev/zero", dir / "zeros.txt");
    for (const std::string& path : {dir / "fifo", std::string("/dev/zero"), dir / "zeros.txt", dir / "folder"}) {
        SCOPED_TRACE(path);
        gLog.clear();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(LoadValuesFile(path));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "values file \"" + path + "\" is not a regular file, skipped\n");
        EXPECT_TRUE(gLog.empty());
        EXPECT_EQ(gValuesFilePath, good);
        EXPECT_EQ(History(), std::vector<std::string>{good});
        EXPECT_EQ(frame->GetTitle(), "Zerulkan - good.txt");
    }
}

TEST_F(ValuesFileTest, WhatIsSavedLoadsBack)
{
    // "core one" and "a=b" test that spaces and a second = survive the round trip.
    gCorePage->mParams = {{"DAT_WIDTH", "24"}, {"MODULE_NAME", "core one"}, {"EXPR", "a=b"}};
    const std::string path = dir / "round.txt";
    ASSERT_TRUE(SaveValuesFile(path));
    const ValuesPage::Params saved = gCorePage->mParams;
    for (auto& p : gCorePage->mParams)
        p.second = "changed";
    ASSERT_TRUE(LoadValuesFile(path));
    EXPECT_EQ(gCorePage->mParams, saved);
}

TEST_F(ValuesFileTest, TheHistoryPutsTheLatestFirstAndKeepsNine)
{
    std::vector<std::string> paths;
    for (int i = 0; i < 11; ++i) {
        paths.push_back(dir / ("v" + std::to_string(i) + ".txt"));
        ASSERT_TRUE(SaveValuesFile(paths.back()));
    }
    // Eleven saves leave the last nine, newest first: paths[10] down to paths[2].
    EXPECT_EQ(History(), std::vector<std::string>(paths.rbegin(), paths.rbegin() + 9));
    // The test pins the first menu id of the history entries.
    EXPECT_EQ(gRecentValuesFiles.GetBaseId(), 5051);

    // Using a file again moves it to the front.
    ASSERT_TRUE(LoadValuesFile(paths[5]));
    EXPECT_EQ(History().front(), paths[5]);
    EXPECT_EQ(History().size(), 9u);
}

TEST_F(ValuesFileTest, RecentFilesLoadByIndexAndAnIndexOutsideLoadsNothing)
{
    const std::string first = dir / "first.txt";
    const std::string second = dir / "second.txt";
    WriteWholeFile(first, "[ZerulkanPage ]\nA=first\n");
    WriteWholeFile(second, "[ZerulkanPage ]\nA=second\n");
    ASSERT_TRUE(LoadValuesFile(first));
    ASSERT_TRUE(LoadValuesFile(second));

    // With two files in the history, only indexes 0 and 1 are valid; negative or larger ones load
    // nothing.
    for (int index : {-1, 2, 9, 100}) {
        SCOPED_TRACE(index);
        gLog.clear();
        LoadRecentValuesFile(index);
        EXPECT_TRUE(gLog.empty());
    }
    gLog.clear();
    // After loading the first file and then the second, index 1 is the first file; loading it
    // moves it back to the front.
    LoadRecentValuesFile(1);
    EXPECT_EQ(Values(), std::vector<std::string>{"ZerulkanPage|A|first|off"});
    EXPECT_EQ(gValuesFilePath, first);
    EXPECT_EQ(History(), (std::vector<std::string>{first, second}));
}

// Stands in for the file dialog: records what it was asked and answers.
struct ChooserScript {
    std::vector<ValuesFileChoice> asked;
    bool confirm = true;
    wxString answer;
} gChooserScript;

// The path is written only when the scripted answer confirms, as with a dialog the user dismisses.
bool ScriptedChooser(const ValuesFileChoice& choice, wxString& path)
{
    gChooserScript.asked.push_back(choice);
    if (gChooserScript.confirm)
        path = gChooserScript.answer;
    return gChooserScript.confirm;
}

TEST_F(ValuesFileTest, WithoutAPathTheDialogsAndSaveValuesDoNothing)
{
    gChooserScript = ChooserScript();
    SetValuesFileChooser(ScriptedChooser);
    // Working in the empty temporary folder shows that no relative file was written.
    ScopedCwd cwd(dir.Path());
    // SetUp cleared the current path, so the save and both dialogs do nothing and the chooser is
    // never asked.
    SaveValues();
    SaveValuesDialog();
    LoadValuesDialog();
    EXPECT_TRUE(gChooserScript.asked.empty());
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
    EXPECT_TRUE(gLog.empty());
    EXPECT_EQ(gRecentValuesFiles.GetCount(), 0u);
}

TEST_F(ValuesFileTest, TheDialogsOfferTheCurrentFileAndUseTheChosenOne)
{
    const std::string current = dir / "current.txt";
    const std::string chosen = dir / "chosen.txt";
    ASSERT_TRUE(SaveValuesFile(current));
    gChooserScript = ChooserScript();
    SetValuesFileChooser(ScriptedChooser);

    gChooserScript.answer = chosen;
    SaveValuesDialog();
    EXPECT_TRUE(std::filesystem::exists(chosen));
    EXPECT_EQ(gValuesFilePath, chosen);

    gChooserScript.answer = current;
    gLog.clear();
    LoadValuesDialog();
    EXPECT_EQ(gValuesFilePath, current);
    EXPECT_FALSE(gLog.empty());

    ASSERT_EQ(gChooserScript.asked.size(), 2u);
    const ValuesFileChoice& save = gChooserScript.asked[0];
    EXPECT_EQ(save.title, "Save Values To...");
    EXPECT_EQ(save.defaultDir, "");
    // The save dialog offers the current file, and the load dialog offers the file chosen by the
    // save before it.
    EXPECT_EQ(save.defaultFile, current);
    EXPECT_EQ(save.wildcard, "*.txt");
    EXPECT_EQ(save.style, wxFD_SAVE);
    EXPECT_EQ(save.name, "filedlg");
    const ValuesFileChoice& load = gChooserScript.asked[1];
    EXPECT_EQ(load.title, "Load Values From...");
    EXPECT_EQ(load.defaultFile, chosen);
    EXPECT_EQ(load.style, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    EXPECT_EQ(load.name, "filedlg");

    // Cancelled: nothing happens.
    gChooserScript.confirm = false;
    gLog.clear();
    LoadValuesDialog();
    SaveValuesDialog();
    EXPECT_TRUE(gLog.empty());
    EXPECT_EQ(gValuesFilePath, current);
}

TEST_F(ValuesFileTest, SaveValuesWritesTheCurrentFile)
{
    const std::string path = dir / "current.txt";
    gValuesFilePath = path;
    SaveValues();
    // With no extra lines set, each section holds only its values.
    EXPECT_EQ(ReadWholeFile(path), "\n[ZerulkanPage ]\nDAT_WIDTH=32\nMODULE_NAME=edac\n\n[CommandLinePage ]\n");
}

TEST_F(ValuesFileTest, TheTitleNamesTheTextAfterTheLastSeparatorOfEitherKind)
{
    const struct {
        std::string relative;
        const char* title;
    } cases[] = {
        {"plain.txt", "Zerulkan - plain.txt"},
        {"back\\slash.txt", "Zerulkan - slash.txt"},
        {"a\\b\\c.txt", "Zerulkan - c.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relative);
        ASSERT_TRUE(SaveValuesFile(dir / c.relative));
        EXPECT_EQ(frame->GetTitle(), c.title);
    }
}

TEST(ValuesFileHookTest, SetsTheDefaultFileBeforeTheMenusOnly)
{
    for (int phase = 0; phase <= PhaseCheck; ++phase) {
        SCOPED_TRACE(phase);
        gValuesFilePath.clear();
        // A null frame is enough, since only the default path is set, and only in the
        // PhaseBeforeMenus phase.
        ValuesFileHook(nullptr, phase);
        EXPECT_EQ(gValuesFilePath, phase == PhaseBeforeMenus ? "../Src/ZerulkanParams.txt" : "");
    }
    gValuesFilePath.clear();
}

TEST(ValuesFileWithoutFrame, LoadsAndSavesWithoutATitle)
{
    ASSERT_EQ(gTheFrame, nullptr);
    gLog.clear();
    {
        // Without a frame, a page created directly registers itself, and the load still reaches it
        // and notifies it.
        ValuesPage page("ZerulkanPage", {{"A", "1"}});
        TempDir dir;
        const std::string path = dir / "alone.txt";
        ASSERT_TRUE(SaveValuesFile(path));
        ASSERT_TRUE(LoadValuesFile(path));
        EXPECT_EQ(gLog, (std::vector<std::string>{"ZerulkanPage|A|1|off", "loaded ZerulkanPage|off"}));
        EXPECT_EQ(gValuesFilePath, path);
    }
    // The load turns page events on and the save sets the current path and history, so all three
    // are reset by hand.
    gbPageEventsOn = false;
    gValuesFilePath.clear();
    ClearHistory();
}

}  // namespace
