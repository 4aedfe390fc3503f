/*
 * Tests the output-file layer. OutFileOpen checks and rewrites a name into a fixed table of slots
 * (gOutFileNames, gOutFileTexts, gOutFileKind and gOutFileFlag, counted by gOutFileCount).
 * OutFilePrintf and OutFileWrite append to a slot's text, and OutFileClose puts the unique name
 * into that text, writes it below WorkDirectory and adds a line to the Progress pane. Tests reset
 * gOutFileCount to reuse slot 0 and set env.params before each open, because the name is rewritten
 * when the file is opened. Failures are counted per OutFileFault, and a deferral holds closed
 * files until OutFileWriteClosed writes them as one set.
 */
#include "ecc_hdl/OutFile.h"

#include "EmitterTestSupport.h"

#include "framework/base/Paths.h"
#include "support/FullDisk.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The shared fixture: an empty table, a fake environment below a fresh
// folder with the unique name "core1_", and a Progress pane that keeps its text.
class OutFileTest : public emitter_test::EmitterTest {
protected:
    // Builds one expected Progress line. The default ending marks a finished write; passing
    // another ending lets a test add failed or refused text.
    static std::string Line(const std::string& path, const char* ending = " <i>done</i>\n")
    {
        return "<br>...writing " + path + ending;
    }
};

TEST_F(OutFileTest, OpenRewritesTheName)
{
    // Each placeholder in the name becomes the unique name, and what goes in is not scanned again.
    // A vhdl folder becomes vlog unless HDL is exactly "VHDL", so "vhdl" and an empty value both
    // change it. Backslashes turn into slashes.
    const struct {
        const char* name;
        const char* uniqueName;
        const char* hdl;
        const char* expected;
    } cases[] = {
        {"HVK_UNIQUE_edac_auto.v", "core1_", "", "core1_edac_auto.v"},
        {"HVK_UNIQUE_aHVK_UNIQUE_b.v", "u_", "", "u_au_b.v"},
        {"HVK_UNIQUE_edac_auto.v", "", "", "edac_auto.v"},
        {"HVK_UNIQUE_edac_auto.v", "HVK_UNIQUE_", "", "HVK_UNIQUE_edac_auto.v"},
        {"src/vhdl/x.vhd", "u_", "VHDL", "src/vhdl/x.vhd"},
        {"src/vhdl/x.vhd", "u_", "Verilog", "src/vlog/x.vhd"},
        {"src/vhdl/x.vhd", "u_", "vhdl", "src/vlog/x.vhd"},
        {"src/vhdl/x.vhd", "u_", "", "src/vlog/x.vhd"},
        {"src\\vhdl\\x.vhd", "u_", "VHDL", "src/vhdl/x.vhd"},
        {"drc/hvkram.gen", "u_", "", "drc/hvkram.gen"},
        // Names are joined to the output folder: a leading separator stays inside it.
        {"/hvkram.gen", "u_", "", "hvkram.gen"},
        {"\\x.v", "u_", "", "x.v"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting the count makes every case open into slot 0.
        gOutFileCount = 0;
        env.params["UniqueName"] = c.uniqueName;
        env.params["HDL"] = c.hdl;
        OutFileHandle h = OutFileOpen(c.name, "w");
        ASSERT_NE(h, 0);
        EXPECT_EQ(gOutFileNames[0], c.expected);
        EXPECT_EQ(gOutFileKind[0], OutFileHdl);
        EXPECT_EQ(gOutFileFlag[0], 0);
        EXPECT_EQ(gOutFileCount, 1);
    }
}

TEST_F(OutFileTest, OpenRefusesNamesThatLeaveTheOutputFolder)
{
    // All of these are refused before a slot is used: parent steps, a drive prefix, separators or
    // parent steps in the unique name, and the stimulus marker.
    const struct {
        const char* name;
        const char* uniqueName;
    } cases[] = {
        {"/../x.v", "u_"},
        {"C:\\x.v", "u_"},
        {"../x.v", "u_"},
        {"a/../../x.v", "u_"},
        {"a\\..\\x.v", "u_"},
        {"HVK_UNIQUE_edac_auto.v", "../"},
        {"HVK_UNIQUE_edac_auto.v", "sub/core_"},
        {"HVK_UNIQUE_edac_auto.v", "sub\\core_"},
        {"HVK_UNIQUE_", ".."},
        // The stimulus marker stands for a folder three levels above the output folder.
        {"<stimul_static_path>tb.v", "u_"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " with " + c.uniqueName);
        // A count of 1 and a marked slot 1 show that a refusal neither takes the next slot nor
        // writes a name into it.
        gOutFileCount = 1;
        gOutFileNames[1] = "untouched";
        env.params["UniqueName"] = c.uniqueName;
        EXPECT_EQ(OutFileOpen(c.name, "w"), 0);
        EXPECT_EQ(gOutFileCount, 1);
        EXPECT_EQ(gOutFileNames[1], "untouched");
    }
    // A refused open leaves the output folder empty and puts nothing in the pane.
    EXPECT_TRUE(fs::is_empty(dir.Path()));
    EXPECT_EQ(progress.text, "");
}

// The layer expands the path and opens what it checked, whichever
// environment gives it the options.
using ExpandingEnvironment = emitter_test::FakeEnvironment;

// A unique name passes the open's check as written; a variable in it can
// still lead out of the output folder once expanded, and that is where the
// file would be opened.
TEST_F(OutFileTest, CloseRefusesAPathThatLeavesTheOutputFolderOnceExpanded)
{
    // ScopedEnv sets a variable for the scope of the test: one expands to a climbing path, the
    // other to a plain prefix.
    ScopedEnv climbs("ZERULKAN_TEST_EVIL", "/../");
    ScopedEnv inside("ZERULKAN_TEST_SUB", "sub_");
    // The ${NAME}, $NAME and %NAME% forms all expand. An unset variable stays as written, so that
    // file is written under its literal name.
    const struct {
        const char* uniqueName;
        const char* writtenAs;  // below the output folder, or null when refused
        const char* opened;     // where a refused file would have been opened
    } cases[] = {
        {"${ZERULKAN_TEST_EVIL}x_", nullptr, "/../x_edac_auto.v"},
        {"$ZERULKAN_TEST_EVIL.x_", nullptr, "/../.x_edac_auto.v"},
        {"%ZERULKAN_TEST_EVIL%x_", nullptr, "/../x_edac_auto.v"},
        {"${ZERULKAN_TEST_SUB}x_", "sub_x_edac_auto.v", nullptr},
        {"${ZERULKAN_TEST_UNSET}x_", "${ZERULKAN_TEST_UNSET}x_edac_auto.v", nullptr},
    };
    // Copying the fixture's params keeps its other options while this environment takes over.
    ExpandingEnvironment expanding;
    expanding.params = env.params;
    SetOutFileEnvironment(&expanding);
    // WorkDirectory ends in a separator because it is joined to the name by plain concatenation.
    const std::string work = dir / "W/";
    expanding.params["WorkDirectory"] = work;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uniqueName);
        gOutFileCount = 0;
        progress.text.clear();
        expanding.params["UniqueName"] = c.uniqueName;
        // Reading the counter first makes the check a difference of one rather than an absolute
        // count.
        const int outsideBefore = OutFileWriteFailures(OutFileFault::OutsideFolder);
        OutFileHandle h = OutFileOpen("HVK_UNIQUE_edac_auto.v", "w");
        ASSERT_NE(h, 0);
        OutFilePrintf(h, "module HVK_UNIQUE_enc;\n");
        const int result = OutFileClose(h);
        if (c.writtenAs) {
            EXPECT_EQ(result, 0);
            // The text gets the unique name as written, unexpanded, even though the file name is
            // expanded.
            EXPECT_EQ(ReadWholeFile(work + c.writtenAs), std::string("module ") + c.uniqueName + "enc;\n");
        } else {
            EXPECT_NE(result, 0);
            EXPECT_EQ(OutFileWriteFailures(OutFileFault::OutsideFolder), outsideBefore + 1);
            // The pane line shows the registered name joined to the folder, then the expanded path
            // that was refused.
            EXPECT_EQ(progress.text, Line(work + gOutFileNames[0], "") + " <i>refused: " + work + c.opened +
                                         " leaves the output folder</i>\n");
        }
        // Nothing beside the output folder, not even a folder made for it.
        std::vector<std::string> entries;
        // Nothing may appear in dir except the output folder itself.
        for (const auto& entry : fs::directory_iterator(dir.Path()))
            entries.push_back(entry.path().filename().string());
        EXPECT_TRUE(entries.empty() || entries == std::vector<std::string>{"W"}) << testing::PrintToString(entries);
    }
}

// The file is complete or not there: a disk that fills up on the way keeps
// the old file and leaves no part of the new one.
TEST_F(OutFileTest, AFileTheDiskCannotHoldLeavesTheOldOne)
{
    // Writes an old file that the failed write must leave in place.
    WriteWholeFile(dir / "x.v", "old");
    const int unwritableBefore = OutFileWriteFailures(OutFileFault::Unwritable);
    OutFileHandle h = OutFileOpen("x.v", "w");
    // The 20000 bytes are more than the 16 KiB the full-disk scope allows.
    OutFilePrintf(h, "%s", std::string(20000, 'n').c_str());
    int result;
    {
        // The scope ends right after the close, so the checks that follow run without the limit.
        ScopedFullDisk disk(16 * 1024);
        result = OutFileClose(h);
    }
    EXPECT_NE(result, 0);
    EXPECT_EQ(ReadWholeFile(dir / "x.v"), "old");
    // Only the old file remains; no partial or temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
    EXPECT_EQ(OutFileWriteFailures(OutFileFault::Unwritable), unwritableBefore + 1);
    EXPECT_EQ(progress.text, Line(dir / "x.v", " <i>failed</i>\n"));
}

// The files closed under a deferral, and one the caller adds, reach the
// folder together or not at all: a file the disk cannot hold, the last of
// the set, leaves every old file as it was (its bytes and time) and no
// part of any new one; with room for all, all of them are replaced.
TEST_F(OutFileTest, ASetOfFilesReachesTheFolderTogetherOrNotAtAll)
{
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "the last file does not fit" : "room for all");
        // Each pass gets its own folder, so files from the first pass cannot affect the second.
        const std::string folder = dir / (full ? "full" : "room") + "/";
        fs::create_directory(folder);
        env.params["WorkDirectory"] = folder;
        WriteWholeFile(folder + "a.v", "old a");
        WriteWholeFile(folder + "b.v", "old b");
        // Setting a.v back an hour means any rewrite, even with the same bytes, would show as a
        // changed time.
        const fs::file_time_type aTime = fs::last_write_time(folder + "a.v") - std::chrono::hours(1);
        fs::last_write_time(folder + "a.v", aTime);
        gOutFileCount = 0;
        bool written;
        {
            // Closes inside the deferral are held, not written. OutFileWriteClosed then writes
            // them together with c.v and returns whether all of them reached the folder.
            const OutFileDeferral deferral;
            const OutFileHandle a = OutFileOpen("a.v", "w");
            const OutFileHandle b = OutFileOpen("b.v", "w");
            OutFilePrintf(a, "new a");
            OutFilePrintf(b, "%s", std::string(20000, 'b').c_str());
            OutFileClose(a);
            OutFileClose(b);
            // The limit is set after the closes, so it governs writing the set. RLIM_INFINITY
            // lifts it for the pass with room.
            ScopedFullDisk disk(full ? 16 * 1024 : RLIM_INFINITY);
            written = OutFileWriteClosed({{"c.v", "new c"}});
        }
        EXPECT_EQ(written, !full);
        std::vector<std::string> entries;
        for (const auto& entry : fs::directory_iterator(folder))
            entries.push_back(entry.path().filename().string());
        std::sort(entries.begin(), entries.end());
        if (full) {
            EXPECT_EQ(entries, (std::vector<std::string>{"a.v", "b.v"}));
            EXPECT_EQ(ReadWholeFile(folder + "a.v"), "old a");
            EXPECT_EQ(fs::last_write_time(folder + "a.v"), aTime);
            EXPECT_EQ(ReadWholeFile(folder + "b.v"), "old b");
        } else {
            EXPECT_EQ(entries, (std::vector<std::string>{"a.v", "b.v", "c.v"}));
            EXPECT_EQ(ReadWholeFile(folder + "a.v"), "new a");
            EXPECT_EQ(ReadWholeFile(folder + "c.v"), "new c");
        }
    }
}

TEST_F(OutFileTest, TwentyFirstOpenIsRefusedAndTheTableStaysAsItWas)
{
    // Fills every slot, each with its own text.
    for (int i = 0; i < kOutFileSlots; ++i) {
        OutFileHandle h = OutFileOpen("f" + std::to_string(i) + ".v", "w");
        ASSERT_NE(h, 0);
        OutFilePrintf(h, "text %d", i);
    }
    // Both open forms are refused once the table is full, and the count and every slot stay as
    // they were.
    EXPECT_EQ(OutFileOpen("extra.v", "w"), 0);
    EXPECT_EQ(OutFileOpenBinary("extra.v"), 0);
    EXPECT_EQ(gOutFileCount, kOutFileSlots);
    for (int i = 0; i < kOutFileSlots; ++i) {
        EXPECT_EQ(gOutFileNames[i], "f" + std::to_string(i) + ".v");
        EXPECT_EQ(gOutFileTexts[i], "text " + std::to_string(i));
    }
}

TEST_F(OutFileTest, PrintfFormatsWithoutLengthLimitAndReadsI64)
{
    OutFileHandle h = OutFileOpen("x.v", "w");
    OutFilePrintf(h, "%d|%3d|%s|%%|", 7, 5, "abc");
// "%I64d", the 64-bit length the emitters' formats were first written with,
// is no printf length the compiler knows: it checks it as a flag and a width.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
#pragma GCC diagnostic ignored "-Wformat-extra-args"
    OutFilePrintf(h, "%I64d|%4I64d|", static_cast<std::int64_t>(-9000000000LL), static_cast<std::int64_t>(12));
#pragma GCC diagnostic pop
    // A 10000-byte argument shows the text is not cut at any fixed length.
    const std::string big(10000, 'q');
    OutFilePrintf(h, "%s", big.c_str());
    EXPECT_EQ(gOutFileTexts[0], "7|  5|abc|%|-9000000000|  12|" + big);
}

TEST_F(OutFileTest, HandlesThatNameNoSlotAreIgnored)
{
    OutFileHandle h = OutFileOpen("x.v", "w");
    // These handles are ignored: 0, -1, one past the only open slot, and one past the table size.
    // Close returns 0 for them and writes nothing.
    for (OutFileHandle bad : {0, -1, h + 1, kOutFileSlots + 1}) {
        OutFilePrintf(bad, "junk");
        OutFileMarkStimulus(bad);
        OutFileSetFlag(bad, 9);
        EXPECT_EQ(OutFileClose(bad), 0);
    }
    EXPECT_EQ(gOutFileTexts[0], "");
    EXPECT_EQ(gOutFileKind[0], OutFileHdl);
    EXPECT_EQ(gOutFileFlag[0], 0);
    EXPECT_EQ(progress.text, "");
}

TEST_F(OutFileTest, MarkAndFlagChangeOnlyTheirSlot)
{
    OutFileHandle a = OutFileOpen("a.v", "w");
    OutFileHandle b = OutFileOpen("b.v", "w");
    // Marking and flagging each change only the slot they are given.
    OutFileMarkStimulus(b);
    OutFileSetFlag(a, 42);
    EXPECT_EQ(gOutFileKind[0], OutFileHdl);
    EXPECT_EQ(gOutFileKind[1], OutFileStimulus);
    EXPECT_EQ(gOutFileFlag[0], 42);
    EXPECT_EQ(gOutFileFlag[1], 0);
}

TEST_F(OutFileTest, CloseWritesTheTextWithTheUniqueNamePutIn)
{
    // The fixture's unique name is core1_, which replaces the placeholder in both the name and the
    // text.
    OutFileHandle h = OutFileOpen("HVK_UNIQUE_edac_auto.v", "w");
    OutFilePrintf(h, "module HVK_UNIQUE_enc;\nendmodule // HVK_UNIQUE_enc\n");
    EXPECT_EQ(OutFileClose(h), 0);

    const std::string path = dir / "core1_edac_auto.v";
    EXPECT_EQ(ReadWholeFile(path), "module core1_enc;\nendmodule // core1_enc\n");
    // Close rewrites the slot's text as well, not only the file on disk.
    EXPECT_EQ(gOutFileTexts[0], "module core1_enc;\nendmodule // core1_enc\n");
    EXPECT_EQ(progress.text, Line(path));
}

// The name is put in within the text itself, shrinking or growing it, and
// what it puts in is never searched again.
TEST_F(OutFileTest, UniqueNameIsPutInWithoutRescanning)
{
    const std::string grown(100000, 'g');
    // Cases cover four things: an empty unique name deletes the placeholder; a replacement
    // containing the placeholder is not replaced again; an incomplete marker next to a whole one
    // stays as text; and a 100000-byte body checks growth with placeholders at both ends.
    const struct {
        std::string text;
        const char* uniqueName;
        std::string expected;
    } cases[] = {
        {"", "core1_", ""},
        {"no placeholder at all", "core1_", "no placeholder at all"},
        {"HVK_UNIQUE_", "", ""},
        {"HVK_UNIQUE_a HVK_UNIQUE_", "u_", "u_a u_"},
        {"HVK_UNIQUE_HVK_UNIQUE_x", "u_", "u_u_x"},
        {"[HVK_UNIQUE_]", "ABCDEFGHIJK", "[ABCDEFGHIJK]"},
        {"HVK_UNIQUE_a HVK_UNIQUE_", "a_much_longer_name_", "a_much_longer_name_a a_much_longer_name_"},
        {"HVK_UNIQUE_HVK_UNIQUE_x", "xHVK_UNIQUE_y", "xHVK_UNIQUE_yxHVK_UNIQUE_yx"},
        {"HVK_UNIQUEHVK_UNIQUE_", "u_", "HVK_UNIQUEu_"},
        {"HVK_UNIQUE_" + grown + "HVK_UNIQUE_", "a_much_longer_name_", "a_much_longer_name_" + grown + "a_much_longer_name_"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40) + " with " + c.uniqueName);
        gOutFileCount = 0;
        env.params["UniqueName"] = c.uniqueName;
        OutFileHandle h = OutFileOpen("x.v", "w");
        // OutFileWrite takes an explicit length, so the text goes in unformatted and may contain
        // any byte.
        OutFileWrite(h, c.text.data(), c.text.size());
        ASSERT_EQ(OutFileClose(h), 0);
        EXPECT_EQ(gOutFileTexts[0], c.expected);
        EXPECT_EQ(ReadWholeFile(dir / "x.v"), c.expected);
    }
}

// Writers that format their own text append it byte for byte; making room
// changes nothing of the text.
TEST_F(OutFileTest, WriteAppendsBytesAsTheyAre)
{
    OutFileHandle h = OutFileOpen("x.v", "w");
    OutFilePrintf(h, "a");
    // Reserve only makes room; both a large request and zero leave the text as it was.
    OutFileReserve(h, 1 << 20);
    // The "%d" stays literal and the NUL byte is kept, because Write neither formats nor stops at
    // a zero byte.
    const char bytes[] = {'%', 'd', '\0', '\n', 'z'};
    OutFileWrite(h, bytes, sizeof bytes);
    OutFileReserve(h, 0);
    EXPECT_EQ(gOutFileTexts[0], std::string("a%d\0\nz", 6));
    // Write and Reserve both ignore handles that name no slot.
    for (OutFileHandle bad : {0, h + 1}) {
        OutFileWrite(bad, "junk", 4);
        OutFileReserve(bad, 10);
    }
    EXPECT_EQ(gOutFileTexts[0].size(), 6u);
}

TEST_F(OutFileTest, FilesReachDiskAndProgressInCloseOrder)
{
    // Two handles may share a name. The last close wins, so closing first after second leaves
    // "first" on disk. Folders named in the path are created when the file is written.
    OutFileHandle first = OutFileOpen("same.v", "w");
    OutFileHandle other = OutFileOpen("sub/dir/other.v", "w");
    OutFileHandle second = OutFileOpen("same.v", "w");
    OutFilePrintf(first, "first");
    OutFilePrintf(second, "second");
    OutFilePrintf(other, "other");

    OutFileClose(second);
    OutFileClose(other);
    OutFileClose(first);

    EXPECT_EQ(ReadWholeFile(dir / "same.v"), "first");
    EXPECT_EQ(ReadWholeFile(dir / "sub/dir/other.v"), "other");
    EXPECT_EQ(progress.text, Line(dir / "same.v") + Line(dir / "sub/dir/other.v") + Line(dir / "same.v"));
}

TEST_F(OutFileTest, ClosingAgainWritesAgain)
{
    OutFileHandle h = OutFileOpen("x.v", "w");
    OutFilePrintf(h, "one");
    OutFileClose(h);
    // Close keeps the slot's text, so the second close writes the whole accumulated "onetwo".
    OutFilePrintf(h, "two");
    OutFileClose(h);
    EXPECT_EQ(ReadWholeFile(dir / "x.v"), "onetwo");
    EXPECT_EQ(progress.text, Line(dir / "x.v") + Line(dir / "x.v"));
}

TEST_F(OutFileTest, EmptyFileIsWrittenAndLogged)
{
    // An empty slot still produces a zero-byte file and a done line.
    OutFileClose(OutFileOpen("empty.v", "w"));
    ASSERT_TRUE(fs::exists(dir / "empty.v"));
    EXPECT_EQ(fs::file_size(dir / "empty.v"), 0u);
    EXPECT_EQ(progress.text, Line(dir / "empty.v"));
}

TEST_F(OutFileTest, WorkDirectoryIsJoinedWithoutASeparator)
{
    fs::create_directory(dir / "out");
    // No separator is added between folder and name: "out" plus "x.v" gives outx.v beside the out
    // folder.
    env.params["WorkDirectory"] = dir / "out";
    OutFileClose(OutFileOpen("x.v", "w"));
    EXPECT_TRUE(fs::exists(dir / "outx.v"));
    EXPECT_FALSE(fs::exists(dir / "out/x.v"));
}

TEST_F(OutFileTest, EmptyWorkDirectoryWritesIntoTheWorkingFolder)
{
    // ScopedCwd changes the working folder for the scope. An empty WorkDirectory leaves the path
    // relative, so the pane shows the bare name.
    ScopedCwd cwd(dir.Path());
    env.params["WorkDirectory"] = "";
    OutFileClose(OutFileOpen("x.v", "w"));
    EXPECT_TRUE(fs::exists(dir / "x.v"));
    EXPECT_EQ(progress.text, Line("x.v"));
}

TEST_F(OutFileTest, UnwritableFileIsReportedAsFailed)
{
    // A plain file where the output folder should be: no folder, no file.
    WriteWholeFile(dir / "blocker", "");
    // The folder path runs through a regular file, so neither the folder nor the file can be
    // created.
    env.params["WorkDirectory"] = dir / "blocker/";
    OutFileHandle h = OutFileOpen("x.v", "w");
    OutFilePrintf(h, "text");
    EXPECT_NE(OutFileClose(h), 0);
    EXPECT_EQ(progress.text, Line(dir / "blocker/x.v", " <i>failed</i>\n"));
}

TEST_F(OutFileTest, ProgressShowsThePathAsText)
{
    // The folder name holds the four characters the pane escapes. The file on disk keeps them raw,
    // while the pane line shows them as entities.
    env.params["WorkDirectory"] = dir / "a<b>&\"c\"/";
    OutFileClose(OutFileOpen("x.v", "w"));
    EXPECT_TRUE(fs::exists(dir / "a<b>&\"c\"/x.v"));
    EXPECT_EQ(progress.text, Line(dir.Path() + "/a&lt;b&gt;&amp;&quot;c&quot;/x.v"));
}

TEST_F(OutFileTest, WithoutProgressPaneFilesAreStillWritten)
{
    // With no pane, reporting is skipped but the file is still written.
    gProgressWindow = nullptr;
    OutFileHandle h = OutFileOpen("x.v", "w");
    OutFilePrintf(h, "text");
    EXPECT_EQ(OutFileClose(h), 0);
    EXPECT_EQ(ReadWholeFile(dir / "x.v"), "text");
}

TEST_F(OutFileTest, RegisteredButNeverClosedFileStaysListedAndUnwritten)
{
    // The binary open registers the slot with the rewritten name and the HDL kind, but nothing
    // reaches the disk or the pane until a close.
    OutFileHandle h = OutFileOpenBinary("HVK_UNIQUE_hvkram.v");
    ASSERT_NE(h, 0);
    EXPECT_EQ(gOutFileCount, 1);
    EXPECT_EQ(gOutFileNames[0], "core1_hvkram.v");
    EXPECT_EQ(gOutFileKind[0], OutFileHdl);
    EXPECT_TRUE(fs::is_empty(dir.Path()));
    EXPECT_EQ(progress.text, "");
}

TEST_F(OutFileTest, ConsoleDiscardsItsText)
{
    // Capturing both streams shows that ConsolePrintf writes to neither and still returns 0.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(ConsolePrintf("Cannot open file %s\n", "x.v"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// A driver that listens gets each message formatted, "%I64d" included; the
// streams stay silent either way.
TEST_F(OutFileTest, ConsoleListenerGetsEachMessage)
{
    struct Listener : ConsoleLog {
        std::vector<std::string> messages;
        void Append(const std::string& text) override { messages.push_back(text); }
    } listener;
    // A listener set in gConsoleLog receives each message after formatting.
    gConsoleLog = &listener;
    testing::internal::CaptureStderr();
    ConsolePrintf("Cannot open file %s\n", "x.v");
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
    ConsolePrintf("%I64d", static_cast<std::int64_t>(-9000000000LL));
#pragma GCC diagnostic pop
    // The pointer is cleared before the local listener goes out of scope; with no listener set,
    // "dropped" reaches nobody.
    gConsoleLog = nullptr;
    ConsolePrintf("dropped");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(listener.messages, (std::vector<std::string>{"Cannot open file x.v\n", "-9000000000"}));
}

}  // namespace
