/*
 * Tests the script runner: each line of a script is read as a command word (SET, the DIE_SIZE,
 * URAM_SIZE and LSRAM_SIZE rows, TO_GUI, VHDL, VERILOG) and either acts or is reported on stderr
 * as "source, line n: ...". The acts are observed through the fixture's views: ScriptStoreText for
 * SET, AddedRows for table rows, and gEvents for pages, generation and the grid refresh. Each case
 * can run a script as text (RunScriptText), from a file (RunScriptFile, RunScriptParameter,
 * LoadScriptFromFile), or only check it with CheckScriptLines. Cases that share a test call Reset
 * between them so no store, row or event carries over.
 */
#include "core/Script.h"
#include "ecc_hdl/ScriptLine.h"

#include "ScriptTestSupport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <iterator>
#include <random>
#include <string>

namespace {

using namespace std::string_literals;
using script_test::gEvents;

// Adds nothing to the shared fixture; it only names these cases.
class ScriptRunTest : public script_test::ScriptTest {};

// Each line runs, or is reported; checked without running (as a batch run
// checks its scripts first), a line is reported with the same cause, but
// the run stops instead of going on, and nothing happens.
TEST_F(ScriptRunTest, EachLineActsOrIsReportedWithItsSourceAndNumber)
{
    // A 1 MiB command word: the report shows its first 40 characters followed by "...".
    const std::string longWord(1 << 20, 'a');
    // One row per script line, giving what a run must leave behind and what each of the two passes
    // must print.
    const struct {
        std::string line;
        const char* scriptStore;  // "name=value;" entries afterwards
        const char* rows;         // command-line rows added
        const char* events;
        std::string message;      // stderr
        std::string checked;      // stderr of the check a batch run makes first
    } cases[] = {
        {"set DAT_WIDTH = 16", "DAT_WIDTH=16;", "", "", "", ""},
        {"LSRAM_SIZE X050 = 1242", "", "LSRAM_SIZE_X050=1242;", "", "", ""},
        {"uram_size X60 = 72", "", "URAM_SIZE_X60=72;", "", "", ""},
        {"  SET DAT_WIDTH = 16", "", "", "", "s.txt, line 1: no command word before the first blank, line ignored\n",
         "s.txt, line 1: no command word before the first blank, the run stops\n"},
        {"SET\tDAT_WIDTH = 16", "", "", "",
         "s.txt, line 1: unrecognised command \"SET\\x09DAT_WIDTH\", line ignored\n",
         "s.txt, line 1: unrecognised command \"SET\\x09DAT_WIDTH\", the run stops\n"},
        {"SET A = b=c", "A=b=c;", "", "", "s.txt, line 1: A is a key no page, option or device table uses (keys are case-sensitive), stored all the same\n",
         "s.txt, line 1: A is a key no page, option or device table uses (keys are case-sensitive), the run stops\n"},
        {"SET DAT_WIDTH", "DAT_WIDTH=;", "", "", "", ""},
        {"SET DAT_WIDTH = 16\r", "DAT_WIDTH=16;", "", "", "", ""},
        {"SET = 5", "=5;", "", "", "s.txt, line 1: SET without a name\n",
         "s.txt, line 1: SET without a name, the run stops\n"},
        {"DIE_SIZE", "", "DIE_SIZE_=;", "", "s.txt, line 1: DIE_SIZE without a name\n",
         "s.txt, line 1: DIE_SIZE without a name, the run stops\n"},
        {"DIE_SIZE url = 5", "", "DIE_SIZE_url=5;", "", "", ""},
        // A row is a number, read whole as the option of its key is.
        {"LSRAM_SIZE X050 = +01242", "", "LSRAM_SIZE_X050=1242;", "", "", ""},
        {"lsram_size X050 = 12k", "", "", "",
         "s.txt, line 1: LSRAM_SIZE X050 = \"12k\" is not a decimal integer, LSRAM_SIZE_X050 keeps its value\n",
         "s.txt, line 1: LSRAM_SIZE X050 = \"12k\" is not a decimal integer, the run stops\n"},
        {"DIE_SIZE TKR050 = 99999999999", "", "", "",
         "s.txt, line 1: DIE_SIZE TKR050 = \"99999999999\" is outside -2147483648 to 2147483647, DIE_SIZE_TKR050 "
         "keeps its value\n",
         "s.txt, line 1: DIE_SIZE TKR050 = \"99999999999\" is outside -2147483648 to 2147483647, the run stops\n"},
        {"URAM_SIZE X\"60 = 7\"2", "", "", "",
         "s.txt, line 1: URAM_SIZE X\\x2260 = \"7\\x222\" is not a decimal integer, URAM_SIZE_X\\x2260 keeps its value\n",
         "s.txt, line 1: URAM_SIZE X\\x2260 = \"7\\x222\" is not a decimal integer, the run stops\n"},
        {"To_Gui", "", "", "pages;", "", ""},
        {"VHDL", "", "", "vhdl;", "", ""},
        {"verilog", "", "", "verilog;", "", ""},
        {"FOO x = 1", "", "", "", "s.txt, line 1: unrecognised command \"FOO\", line ignored\n",
         "s.txt, line 1: unrecognised command \"FOO\", the run stops\n"},
        // No command runs a script, so none can run itself.
        {"SCRIPT s.txt", "", "", "", "s.txt, line 1: unrecognised command \"SCRIPT\", line ignored\n",
         "s.txt, line 1: unrecognised command \"SCRIPT\", the run stops\n"},
        {"\xFF\xFE\x01\"\\ x", "", "", "",
         "s.txt, line 1: unrecognised command \"\\xFF\\xFE\\x01\\x22\\x5C\", line ignored\n",
         "s.txt, line 1: unrecognised command \"\\xFF\\xFE\\x01\\x22\\x5C\", the run stops\n"},
        // The word as written, though it compares upper-cased.
        {longWord, "", "", "",
         "s.txt, line 1: unrecognised command \"" + std::string(40, 'a') + "...\", line ignored\n",
         "s.txt, line 1: unrecognised command \"" + std::string(40, 'a') + "...\", the run stops\n"},
        {"\r", "", "", "", "", ""},
        {"   ", "", "", "", "", ""},
    };
    // Each line goes through two passes from a fresh Reset: first it is run, then it is only
    // checked.
    for (const auto& c : cases) {
        Reset({});
        testing::internal::CaptureStderr();
        RunScriptText(c.line, "s.txt");
        // Failure output names the line by its first 40 characters, so the 1 MiB case stays
        // readable.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message) << c.line.substr(0, 40);
        EXPECT_EQ(ScriptStoreText(), c.scriptStore) << c.line.substr(0, 40);
        EXPECT_EQ(AddedRows(), c.rows) << c.line.substr(0, 40);
        EXPECT_EQ(gEvents, c.events) << c.line.substr(0, 40);
        // No line may change the url option; "DIE_SIZE url = 5" lands under DIE_SIZE_url instead.
        EXPECT_EQ(CommandLine::Param("url"), "http://host:1/");

        Reset({});
        // Built by hand with read set, as if the file had been read, so the check never touches
        // the disk.
        ScriptFile file;
        file.path = "s.txt";
        file.text = c.line;
        file.read = true;
        testing::internal::CaptureStderr();
        // The count of reported lines: 0 for a clean line, 1 for a bad one.
        EXPECT_EQ(CheckScriptLines(file), c.checked.empty() ? 0 : 1) << c.line.substr(0, 40);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.checked) << c.line.substr(0, 40);
        // Checking alone changes nothing: no store entry, no row and no event.
        EXPECT_EQ(ScriptStoreText() + AddedRows() + gEvents, "") << c.line.substr(0, 40);
    }
}

TEST_F(ScriptRunTest, AFailedGenerationIsReportedAndTheScriptGoesOn)
{
    // Makes every generation fail, so each VHDL or VERILOG line is reported under its own number.
    script_test::gGenerationSucceeds = false;
    testing::internal::CaptureStderr();
    RunScriptText("VHDL\nVERILOG\nSET A = 1\n", "gen.txt");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "gen.txt, line 1: VHDL generation failed\ngen.txt, line 2: VERILOG generation failed\n"
              "gen.txt, line 3: A is a key no page, option or device table uses (keys are case-sensitive), stored all the same\n");
    EXPECT_EQ(ScriptStoreText(), "A=1;");
}

TEST_F(ScriptRunTest, ANameSetAgainKeepsItsPlaceAcrossScripts)
{
    // Store entries persist from one script to the next, because no Reset comes between the two
    // runs.
    RunScriptText("SET A = 1\nSET B = 2", "first.txt");
    RunScriptText("SET A = 3\nSET C = 4", "second.txt");
    // A, set again in the second script, keeps the first place it got and takes the new value 3.
    EXPECT_EQ(ScriptStoreText(), "A=3;B=2;C=4;");
}

TEST_F(ScriptRunTest, CrLfEndsAndEmptyLinesRunLikeBareLineFeeds)
{
    TempDir dir;
    WriteWholeFile(dir / "lf.txt", "SET A = 1\nSET B = x y\nTO_GUI\nDIE_SIZE TKR050 = 20\nVHDL\n");
    WriteWholeFile(dir / "crlf.txt", "\r\n\r\nSET A = 1\r\n\r\n\nSET B = x y\r\nTO_GUI\r\nDIE_SIZE TKR050 = 20\r\nVHDL");

    std::string results[2];
    const char* files[] = {"lf.txt", "crlf.txt"};
    // A and B are keys of nothing: named, at the lines they are on.
    const int lineOfA[] = {1, 3};
    const int lineOfB[] = {2, 6};
    for (int i = 0; i < 2; ++i) {
        Reset({});
        testing::internal::CaptureStderr();
        // A file that was read returns true even when some of its lines were reported.
        EXPECT_TRUE(RunScriptFile(dir / files[i]));
        const std::string path = dir / files[i];
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  path + ", line " + std::to_string(lineOfA[i]) + ": A is a key no page, option or device table uses (keys are case-sensitive), stored all the same\n" +
                  path + ", line " + std::to_string(lineOfB[i]) + ": B is a key no page, option or device table uses (keys are case-sensitive), stored all the same\n")
            << files[i];
        // Joins the three views with "|" so the two files can be compared in one step.
        results[i] = ScriptStoreText() + "|" + AddedRows() + "|" + gEvents;
    }
    // B keeps its inner blank, and "grid;" comes after the file's own events, once the whole file
    // has run.
    EXPECT_EQ(results[0], "A=1;B=x y;|DIE_SIZE_TKR050=20;|pages;vhdl;grid;");
    EXPECT_EQ(results[1], results[0]);
}

// Run, or read and checked first, a file's lines are numbered alike.
TEST_F(ScriptRunTest, LineNumbersCountTheEmptyLines)
{
    TempDir dir;
    WriteWholeFile(dir / "s.txt", "\xEF\xBB\xBFSET A = 1\n\n\r\nFOO\n");
    const std::string named =
        dir / "s.txt" + ", line 1: A is a key no page, option or device table uses (keys are case-sensitive), stored all the same\n" +
        dir / "s.txt" + ", line 4: unrecognised command \"FOO\", line ignored\n";
    testing::internal::CaptureStderr();
    RunScriptFile(dir / "s.txt");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), named);

    ScriptFile file;
    // Reads the file into a ScriptFile first, as a batch run does before it checks.
    ASSERT_TRUE(ReadScriptFile(dir / "s.txt", MissingScript::EndsRun, file));
    testing::internal::CaptureStderr();
    std::string first;
    // Two lines are reported; first receives the source and number of the earliest one.
    EXPECT_EQ(CheckScriptLines(file, &first), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              dir / "s.txt" + ", line 1: A is a key no page, option or device table uses (keys are case-sensitive), the run stops\n" +
                  dir / "s.txt" + ", line 4: unrecognised command \"FOO\", the run stops\n");
    EXPECT_EQ(first, dir / "s.txt" + ", line 1");
}

TEST_F(ScriptRunTest, FileBytesReachTheStoreUnchanged)
{
    TempDir dir;
    // Invalid UTF-8, a NUL, no final line feed.
    WriteWholeFile(dir / "s.txt", "SET A = \xFF\xFE\0z\r\nSET \xC3\xA9 = caf\xC3\xA9"s);
    EXPECT_TRUE(RunScriptFile(dir / "s.txt"));
    // The value keeps the invalid bytes and the NUL; only the CR before the line feed is dropped.
    EXPECT_EQ(gScriptStore.GetValue("A"), "\xFF\xFE\0z"s);
    // A name made of non-ASCII bytes is stored as written.
    EXPECT_EQ(gScriptStore.GetValue("\xC3\xA9"), "caf\xC3\xA9");
}

TEST_F(ScriptRunTest, BackslashesSeparateFoldersInTheScriptPath)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "sub");
    WriteWholeFile(dir / "sub/s.txt", "SET A = 1\n");
    // The folders after the scratch path are separated by backslashes, yet the file under sub is
    // found.
    EXPECT_TRUE(RunScriptFile(dir.Path() + "\\sub\\s.txt"));
    EXPECT_EQ(ScriptStoreText(), "A=1;");
}

TEST_F(ScriptRunTest, WhatIsNoRegularFileIsSkipped)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "folder.txt");
    // A named pipe: it exists but is not a regular file.
    ASSERT_EQ(mkfifo((dir / "fifo.txt").c_str(), 0600), 0);
    const struct {
        std::string path;
        MissingScript missing;
        std::string message;
    } cases[] = {
        {dir / "missing.txt", MissingScript::Notice, "script file \"" + dir / "missing.txt" + "\" not found, skipped\n"},
        {dir / "missing.txt", MissingScript::Silent, ""},
        {"", MissingScript::Notice, "script file \"\" not found, skipped\n"},
        {dir / "folder.txt", MissingScript::Silent,
         "script file \"" + dir / "folder.txt" + "\" is not a regular file, skipped\n"},
        // A FIFO would block the read until a writer came.
        {dir / "fifo.txt", MissingScript::Notice,
         "script file \"" + dir / "fifo.txt" + "\" is not a regular file, skipped\n"},
    };
    for (const auto& c : cases) {
        gEvents.clear();
        testing::internal::CaptureStderr();
        // Every skipped path returns false and leaves gEvents empty.
        EXPECT_FALSE(RunScriptFile(c.path, c.missing)) << c.path;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_EQ(gEvents, "") << "no grid refresh for " << c.path;
    }
}

TEST_F(ScriptRunTest, TheScriptOptionNamesTheFileToRun)
{
    TempDir dir;
    WriteWholeFile(dir / "s.txt", "SET A = 1\n");
    const struct {
        std::vector<std::string> options;
        const char* scriptStore;
        const char* events;
        std::string message;
    } cases[] = {
        {{}, "", "", ""},
        {{"-Script"}, "", "", ""},
        {{"-Script", dir / "s.txt"}, "A=1;", "grid;", dir / "s.txt" + ", line 1: A is a key no page, option or device table uses (keys are case-sensitive), stored all the same\n"},
        {{"-Script", dir / "none.txt"}, "", "", "script file \"" + dir / "none.txt" + "\" not found, skipped\n"},
    };
    for (const auto& c : cases) {
        // The options go onto the command line that RunScriptParameter reads from.
        Reset(c.options);
        testing::internal::CaptureStderr();
        RunScriptParameter();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_EQ(ScriptStoreText(), c.scriptStore);
        EXPECT_EQ(gEvents, c.events);
    }
}

std::string gChosenPath;
// Chooser that reports a pick and hands back gChosenPath.
bool ChooseFile(std::string& path)
{
    path = gChosenPath;
    return true;
}
// Chooser that reports a cancel, leaving the path untouched.
bool Cancel(std::string&) { return false; }

TEST_F(ScriptRunTest, AChosenFileRunsAndACancelRunsNothing)
{
    TempDir dir;
    WriteWholeFile(dir / "s.txt", "SET A = 1\nTO_GUI\n");
    gChosenPath = dir / "s.txt";

    SetScriptFileChooser(Cancel);
    // After a cancel no script runs, so there is no store entry and no event.
    LoadScriptFromFile();
    EXPECT_EQ(ScriptStoreText(), "");
    EXPECT_EQ(gEvents, "");

    SetScriptFileChooser(ChooseFile);
    LoadScriptFromFile();
    EXPECT_EQ(ScriptStoreText(), "A=1;");
    // TO_GUI adds "pages;", and the run of a chosen file ends with "grid;".
    EXPECT_EQ(gEvents, "pages;grid;");
}

// Whatever a file holds, the run ends, only table rows reach the command-line
// store, and names and values arrive trimmed.
class ScriptFuzzTest : public script_test::ScriptTest {
protected:
    // Runs any text as a file and checks the rules in the comment above; stderr is captured only
    // to be discarded, since random input prints many reports.
    void RunAndCheck(const std::string& text)
    {
        TempDir dir;
        WriteWholeFile(dir / "fuzz.txt", text);
        testing::internal::CaptureStderr();
        EXPECT_TRUE(RunScriptFile(dir / "fuzz.txt"));
        testing::internal::GetCapturedStderr();

        EXPECT_EQ(CommandLine::Param("url"), "http://host:1/");
        // Only keys added by this run are checked; each must carry one of the three row prefixes.
        for (const std::string& key : AddedKeys())
            EXPECT_TRUE(key.rfind("DIE_SIZE_", 0) == 0 || key.rfind("URAM_SIZE_", 0) == 0 ||
                        key.rfind("LSRAM_SIZE_", 0) == 0)
                << key.substr(0, 40);
        // mNames and mValues are parallel, so index i gives one entry's name and its value.
        for (std::size_t i = 0; i < gScriptStore.mNames.size(); ++i) {
            EXPECT_EQ(TrimBoth(gScriptStore.mNames[i]), gScriptStore.mNames[i]);
            EXPECT_EQ(TrimBoth(gScriptStore.mValues[i]), gScriptStore.mValues[i]);
        }
    }
};

TEST_F(ScriptFuzzTest, RandomBytes)
{
    // The seed is fixed, so each run gets the same bytes.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string text(1 << 18, '\0');
    for (char& c : text)
        c = static_cast<char>(byte(random) < 24 ? '\n' : byte(random));
    RunAndCheck(text);
}

TEST_F(ScriptFuzzTest, RandomLinesOfCommandWords)
{
    const char* const tokens[] = {"SET", "set", "DIE_SIZE", "uram_size", "LSRAM_SIZE", "TO_GUI", "VHDL",
                                  "VERILOG", "url", "Script", "=", " ", " ", "  ", "\t", "\r", "\v", "\0",
                                  "\xFF", "\xC3\xA9", "X050", "16", "a=b", "\f"};
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(tokens) - 1);
    // Lines have 0 to 8 tokens, so empty lines occur too.
    std::uniform_int_distribution<int> length(0, 8);
    std::string text;
    for (int line = 0; line < 20000; ++line) {
        for (int n = length(random); n > 0; --n) {
            const std::size_t t = pick(random);
            // Token 17's C string is empty, so a real NUL byte is appended in its place.
            text += t == 17 ? "\0"s : std::string(tokens[t]);
        }
        text += '\n';
    }
    RunAndCheck(text);
    // Over 20000 lines, at least one VHDL line must run and at least one SET must be stored.
    EXPECT_NE(gEvents.find("vhdl;"), std::string::npos);
    EXPECT_FALSE(gScriptStore.mNames.empty());
}

TEST_F(ScriptFuzzTest, OneMebibyteLines)
{
    const std::string name(1 << 20, 'n');
    std::mt19937 random(99);
    // The noise bytes run from 1 to 255, and any line feed becomes 'x', so the noise is a single
    // last line with no line feed.
    std::uniform_int_distribution<int> byte(1, 255);
    std::string noise(1 << 20, '\0');
    for (char& c : noise) {
        const int b = byte(random);
        c = static_cast<char>(b == '\n' ? 'x' : b);
    }
    // The 1 MiB name is used both as a SET name and as a DIE_SIZE row name.
    RunAndCheck("SET " + name + " = v\nDIE_SIZE " + name + " = 1\n" + noise);
    EXPECT_EQ(gScriptStore.GetValue(name), "v");
    // The row is stored under the full DIE_SIZE_ key with the whole name, not cut short.
    EXPECT_EQ(CommandLine::Param("DIE_SIZE_" + name), "1");
}

}  // namespace
