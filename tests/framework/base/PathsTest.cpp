#include "framework/base/Paths.h"
#include "framework/base/OutputFolderLock.h"

#include "support/FullDisk.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <cerrno>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(PathsTest, BasePathIsTheProgramFolder)
{
    const struct {
        const char* program;
        const char* base;
    } cases[] = {
        {"d:\\tools\\cfg\\x.exe", "D:/tools/cfg"},
        {"/opt/zerulkan/bin/zerulkan", "/opt/zerulkan/bin"},
        {"/opt\\mixed/zerulkan", "/opt/mixed"},
        {"./zerulkan", "."},
        // Started from its own folder.
        {"zerulkan", "."},
        {"/zerulkan", ""},
    };
    for (const auto& c : cases) {
        SetBasePath(c.program);
        EXPECT_EQ(GetBasePath(), c.base) << c.program;
        EXPECT_EQ(gExeDir, c.base) << c.program;
    }
}

TEST(PathsTest, GettersBuildOnTheProgramFolder)
{
    SetBasePath("d:\\tools\\cfg\\x.exe");
    EXPECT_EQ(GetHelpDir(), "D:/tools/cfg/");
    EXPECT_EQ(GetHelpIndex(), "D:/tools/cfg/index.htm");
    EXPECT_EQ(SourcePath("TemplatePage.h"), "D:/tools/cfg/TemplatePage.h");
    EXPECT_EQ(GetSrcDir(), "D:/tools/Src");
    EXPECT_EQ(GetImageCaptureFile("shot"), "D:/tools/cfg/ImageCapture/shot.png");
}

TEST(PathsTest, MakeDirsCreatesEveryMissingParent)
{
    TempDir dir;
    MakeDirs(dir / "a\\b/c");
    EXPECT_TRUE(fs::is_directory(dir / "a/b/c"));
    MakeDirs(dir / "a/b/c");  // already there: nothing to do
    EXPECT_TRUE(fs::is_directory(dir / "a/b/c"));
}

TEST(PathsTest, MakeDirsCreatesShortRelativeFolders)
{
    TempDir dir;
    ScopedCwd cwd(dir.Path());
    for (const char* folder : {"hw/out/", "x\\y", "a/bc/def"})
        MakeDirs(folder);
    for (const char* created : {"hw", "hw/out", "x", "x/y", "a", "a/bc", "a/bc/def"})
        EXPECT_TRUE(fs::is_directory(dir / created)) << created;
}

TEST(PathsTest, MakeDirsIgnoresFailures)
{
    TempDir dir;
    WriteWholeFile(dir / "file", "");
    MakeDirs(dir / "file/sub");
    MakeDirs("");
    EXPECT_TRUE(fs::is_regular_file(dir / "file"));
}

TEST(PathsTest, ExpandPathReadsEveryVariableForm)
{
    ScopedEnv set("ZERULKAN_TEST_DIR", "/tmp/z");
    ScopedEnv unset("ZERULKAN_TEST_UNSET", nullptr);
    const struct {
        const char* path;
        const char* expanded;
    } cases[] = {
        {"%ZERULKAN_TEST_DIR%\\x/y\\f.v", "/tmp/z/x/y/f.v"},
        {"$ZERULKAN_TEST_DIR/f.v", "/tmp/z/f.v"},
        {"${ZERULKAN_TEST_DIR}x/f.v", "/tmp/zx/f.v"},
        {"%ZERULKAN_TEST_UNSET%/f.v", "%ZERULKAN_TEST_UNSET%/f.v"},
        {"$ZERULKAN_TEST_UNSET/f.v", "$ZERULKAN_TEST_UNSET/f.v"},
        {"${ZERULKAN_TEST_UNSET}/f.v", "${ZERULKAN_TEST_UNSET}/f.v"},
        {"100%/$/${/f.v", "100%/$/${/f.v"},
        {"a\\..\\b/f.v", "a/../b/f.v"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandPath(c.path), c.expanded) << c.path;
}

TEST(PathsTest, PreparePathCreatesTheFolderPartAndReturnsTheExpandedPath)
{
    TempDir dir;
    ScopedEnv tmp("ZERULKAN_TEST_DIR", dir.Path().c_str());
    EXPECT_EQ(PreparePath("%ZERULKAN_TEST_DIR%\\x/y\\f.v"), dir / "x/y/f.v");
    EXPECT_TRUE(fs::is_directory(dir / "x/y"));
    EXPECT_FALSE(fs::exists(dir / "x/y/f.v"));
}

// The check looks at the path as it is opened, variables expanded; the
// output folder itself may be anywhere.
TEST(PathsTest, ExpandOutputPathKeepsNamesInsideTheOutputFolder)
{
    ScopedEnv climbs("ZERULKAN_TEST_CLIMB", "/../");
    ScopedEnv inside("ZERULKAN_TEST_SUB", "sub/");
    ScopedEnv folder("ZERULKAN_TEST_OUT", "/o/");
    ScopedEnv root("ZERULKAN_TEST_ROOT", "/etc/");
    ScopedEnv drive("ZERULKAN_TEST_DRIVE", "C:/");
    ScopedEnv unset("ZERULKAN_TEST_UNSET", nullptr);
    const struct {
        const char* workDirectory;
        const char* name;
        const char* path;
        bool inside;
    } cases[] = {
        {"/w/", "u_edac_auto.v", "/w/u_edac_auto.v", true},
        {"/w/", "drc/hvkram.gen", "/w/drc/hvkram.gen", true},
        {"/w/", "${ZERULKAN_TEST_SUB}x.v", "/w/sub/x.v", true},
        {"/w/", "${ZERULKAN_TEST_UNSET}x.v", "/w/${ZERULKAN_TEST_UNSET}x.v", true},
        {"${ZERULKAN_TEST_OUT}", "x.v", "/o/x.v", true},
        {"/w/../elsewhere/", "x.v", "/w/../elsewhere/x.v", true},
        // Without a final separator the name is joined to the folder's last name.
        {"/w/out", "x.v", "/w/outx.v", true},
        {"", "x.v", "x.v", true},
        {"/w/", "${ZERULKAN_TEST_CLIMB}x.v", "/w//../x.v", false},
        {"/w/", "$ZERULKAN_TEST_CLIMB.x.v", "/w//../.x.v", false},
        {"/w/", "%ZERULKAN_TEST_CLIMB%x.v", "/w//../x.v", false},
        {"/w/", "a${ZERULKAN_TEST_CLIMB}${ZERULKAN_TEST_CLIMB}x.v", "/w/a/..//../x.v", false},
        {"/w/", "%ZERULKAN_TEST_DRIVE%x.v", "/w/C:/x.v", false},
        {"", "%ZERULKAN_TEST_DRIVE%x.v", "C:/x.v", false},
        {"", "${ZERULKAN_TEST_ROOT}passwd", "/etc/passwd", false},
        // A variable of the folder that the name completes: not the folder named.
        {"/w/$ZERULKAN_TEST", "_SUB", "/w/sub/", true},
        {"$ZERULKAN_TEST_OUT", "x.v", "$ZERULKAN_TEST_OUTx.v", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.workDirectory) + " + " + c.name);
        std::string path;
        EXPECT_EQ(ExpandOutputPath(c.workDirectory, c.name, path), c.inside);
        EXPECT_EQ(path, c.path);
    }
}

// Each case prepares the folder, writes "new text" to `file` in it and
// names what the folder must hold afterwards: a failed write leaves the old
// file or none, and never a temporary file.
TEST(PathsTest, WriteFileWholeReplacesAFileOnlyOnceTheNewOneIsWhole)
{
    const std::string text = "new text";
    const std::string longOld(5000, 'o');
    struct Case {
        const char* what;
        std::function<void(const TempDir&)> prepare;
        std::string file;
        bool written;
        std::vector<std::string> entries;
        std::string content;  // of `file` afterwards, when it is a file
        rlim_t diskBytes = RLIM_INFINITY;
    } cases[] = {
        {"a new file", [](const TempDir&) {}, "f.v", true, {"f.v"}, text},
        {"a longer old file", [&](const TempDir& d) { WriteWholeFile(d / "f.v", longOld); }, "f.v", true, {"f.v"},
         text},
        {"a full disk keeps the old file",
         [&](const TempDir& d) { WriteWholeFile(d / "f.v", "old"); }, "f.v", false, {"f.v"}, "old", 4},
        {"a full disk leaves no file", [](const TempDir&) {}, "f.v", false, {}, "", 4},
        {"a missing folder", [](const TempDir&) {}, "no/f.v", false, {}, ""},
        {"a folder in the file's place", [](const TempDir& d) { fs::create_directory(d / "f.v"); }, "f.v", false,
         {"f.v"}, ""},
        // The link is replaced; the file it named is not written through it.
        {"a link in the file's place",
         [](const TempDir& d) {
             WriteWholeFile(d / "other", "other");
             fs::create_symlink(d / "other", d / "f.v");
         },
         "f.v", true, {"f.v", "other"}, text},
    };
    const mode_t oldMask = umask(022);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        c.prepare(dir);
        bool written;
        {
            ScopedFullDisk disk(c.diskBytes);
            written = WriteFileWhole(dir / c.file, text);
        }
        EXPECT_EQ(written, c.written);
        std::vector<std::string> entries;
        for (const auto& entry : fs::directory_iterator(dir.Path()))
            entries.push_back(entry.path().filename().string());
        std::sort(entries.begin(), entries.end());
        EXPECT_EQ(entries, c.entries);
        if (fs::is_regular_file(dir / c.file)) {
            EXPECT_EQ(ReadWholeFile(dir / c.file), c.content);
        }
        if (fs::exists(dir / "other")) {
            EXPECT_EQ(ReadWholeFile(dir / "other"), "other");
        }
        // Made like any new file: what the mask allows of read and write.
        if (c.written) {
            EXPECT_EQ(fs::status(dir / c.file).permissions(),
                      fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                          fs::perms::others_read);
        }
    }
    umask(oldMask);
}

// A replaced file keeps its permission bits; a hard link is replaced, the
// other name keeping its text; a failure gives the system's reason.
TEST(PathsTest, WriteFileWholeKeepsModesAndNamesWhyItFailed)
{
    struct Case {
        const char* what;
        std::function<void(const TempDir&)> prepare;
        std::string file;
        int error;  // 0: written
        rlim_t diskBytes = RLIM_INFINITY;
    } cases[] = {
        {"a 0600 file", [](const TempDir& d) { WriteWholeFile(d / "f.v", "old"), chmod((d / "f.v").c_str(), 0600); },
         "f.v", 0},
        {"a 0755 file", [](const TempDir& d) { WriteWholeFile(d / "f.v", "old"), chmod((d / "f.v").c_str(), 0755); },
         "f.v", 0},
        {"a hard link",
         [](const TempDir& d) {
             WriteWholeFile(d / "other", "other");
             chmod((d / "other").c_str(), 0640);
             fs::create_hard_link(d / "other", d / "f.v");
         },
         "f.v", 0},
        {"a full disk", [](const TempDir&) {}, "f.v", EFBIG, 4},
        {"a missing folder", [](const TempDir&) {}, "no/f.v", ENOENT},
        {"a folder in the file's place", [](const TempDir& d) { fs::create_directory(d / "f.v"); }, "f.v", EISDIR},
        {"a file in the folder's place", [](const TempDir& d) { WriteWholeFile(d / "no", ""); }, "no/f.v", ENOTDIR},
        {"a name too long", [](const TempDir&) {}, std::string(256, 'n'), ENAMETOOLONG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        c.prepare(dir);
        struct stat before {};
        const bool existed = ::stat((dir / c.file).c_str(), &before) == 0;
        int error = -1;
        bool written;
        {
            ScopedFullDisk disk(c.diskBytes);
            written = WriteFileWhole(dir / c.file, "new text", &error);
        }
        EXPECT_EQ(written, c.error == 0);
        EXPECT_EQ(error, c.error);
        if (written) {
            EXPECT_EQ(ReadWholeFile(dir / c.file), "new text");
            struct stat after {};
            ASSERT_EQ(::stat((dir / c.file).c_str(), &after), 0);
            EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
            EXPECT_TRUE(existed);
            EXPECT_EQ(after.st_nlink, 1u);
        }
        if (fs::exists(dir / "other")) {
            EXPECT_EQ(ReadWholeFile(dir / "other"), "other");
        }
        for (const auto& entry : fs::directory_iterator(dir.Path()))
            EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    }
}

// What a write would meet, found without writing or making anything.
TEST(PathsTest, CheckWritableFindsWhatAWriteWouldMeet)
{
    const TempDir dir;
    const std::string root = dir.Path();
    ASSERT_TRUE(WriteFileWhole(root + "/file", "x"));
    fs::create_directory(root + "/folder");
    const std::string longest(255, 'n');
    const struct {
        const char* what;
        std::string path;
        int error;
        std::string missingFolder;
    } cases[] = {
        {"a new file", root + "/new.txt", 0, ""},
        {"an existing file", root + "/file", 0, ""},
        {"below folders still to be made", root + "/a/b/c.txt", 0, root + "/a"},
        {"a name of the longest length", root + "/" + longest, 0, ""},
        {"a name one longer", root + "/" + longest + "n", ENAMETOOLONG, ""},
        {"a folder name too long", root + "/" + longest + "n/c.txt", ENAMETOOLONG, ""},
        {"a folder in the file's place", root + "/folder", EISDIR, ""},
        {"a file in a folder's place", root + "/file/W/c.txt", ENOTDIR, ""},
    };
    for (const auto& c : cases) {
        std::string missing = "?";
        EXPECT_EQ(CheckWritable(c.path, missing), c.error) << c.what;
        EXPECT_EQ(missing, c.missingFolder) << c.what;
    }
    // Nothing was made.
    EXPECT_FALSE(fs::exists(root + "/a"));
    EXPECT_FALSE(fs::exists(root + "/new.txt"));
}

// Work files (temporary files and kept copies) for the name whose writer no
// longer runs are removed before the file is written; a running writer's,
// and other names', stay; one with this process's id goes unless this
// process still has it.
TEST(PathsTest, WriteFileWholeRemovesTheTemporaryFilesOfEndedWriters)
{
    TempDir dir;
    const pid_t ended = fork();
    if (ended == 0)
        _exit(0);
    ASSERT_GT(ended, 0);
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    // A name too long for a work name whole: its work names keep its end.
    const std::string longName = std::string(40, 'x') + std::string(195, 'y') + ".v";
    const std::string stale = ".f.v." + std::to_string(ended) + "-4.tmp";
    const std::string staleOfLong =
        "." + longName.substr(longName.size() - 200) + "." + std::to_string(ended) + "-3.tmp";
    // A kept copy may be the only copy of a file: it goes with its run's
    // record, never as a stale work file.
    const std::string staleKept = ".f.v." + std::to_string(ended) + "-5.kept";
    // This process's id is no proof of a writer alive: a run killed before
    // it may have had the same one (in a container every run has).
    const std::string sameId = ".f.v." + std::to_string(getpid()) + "-999999.tmp";
    const std::string parent = ".f.v." + std::to_string(getppid()) + "-2.tmp";
    const std::string otherName = ".g.v." + std::to_string(ended) + "-4.tmp";
    const std::string notOurs = ".f.v." + std::to_string(ended) + ".tmp";
    for (const std::string& name : {stale, staleOfLong, staleKept, sameId, parent, otherName, notOurs})
        WriteWholeFile(dir / name, "partial");
    // A work file this process still has is its own.
    StagedFile running;
    ASSERT_EQ(running.Stage(dir / "f.v", "staged"), 0);

    ASSERT_TRUE(WriteFileWhole(dir / "f.v", "new text"));
    ASSERT_TRUE(WriteFileWhole(dir / longName, "new text"));
    std::string runningName;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        if (IsWorkFileOf(entry.path().filename().string(), "f.v", getpid(), ".tmp"))
            runningName = entry.path().filename().string();
    ASSERT_FALSE(runningName.empty());

    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        entries.push_back(entry.path().filename().string());
    std::sort(entries.begin(), entries.end());
    std::vector<std::string> kept = {"f.v", longName, staleKept, runningName, parent, otherName, notOurs};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(entries, kept);
}

// A file staged in a folder that is then moved and replaced by another: its
// work file is put in place, or removed, in the folder it was made in; the
// folder now at the path gets nothing. Inside a claim on the folder the
// replacement stops the file from being put in place at all.
TEST(PathsTest, AStagedFileStaysWithTheFolderItWasMadeIn)
{
    const struct {
        const char* what;
        bool claimed;
        bool putInPlace;
        std::vector<std::string> moved;  // entries of the moved folder afterwards
    } cases[] = {
        {"dropped", false, false, {}},
        {"put in place", false, true, {"f.v"}},
        {"put in place under a claim", true, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        fs::create_directory(dir / "W");
        std::optional<OutputFolderClaim> claim;
        if (c.claimed) {
            claim.emplace(dir / "W/");
            ASSERT_EQ(HoldClaimedOutputFolder(), 0);
        }
        StagedFile staged;
        ASSERT_EQ(staged.Stage(dir / "W/f.v", "text"), 0);
        fs::rename(dir / "W", dir / "moved");
        fs::create_directory(dir / "W");
        if (c.putInPlace)
            EXPECT_EQ(staged.PutInPlace(), c.claimed ? kOutputFolderReplaced : 0);
        else
            staged.Drop();
        std::vector<std::string> moved;
        for (const auto& entry : fs::directory_iterator(dir / "moved"))
            moved.push_back(entry.path().filename().string());
        EXPECT_EQ(moved, c.moved);
        EXPECT_TRUE(fs::is_empty(dir / "W"));
    }
}

TEST(PathsTest, ConfigFilePathFollowsAppData)
{
    {
        ScopedEnv unset("APPDATA", nullptr);
        EXPECT_EQ(GetConfigFilePath(), "./QelConfig.txt");
    }
    {
        ScopedEnv empty("APPDATA", "");
        EXPECT_EQ(GetConfigFilePath(), "./QelConfig.txt");
    }
    TempDir dir;
    ScopedEnv set("APPDATA", dir.Path().c_str());
    EXPECT_EQ(GetConfigFilePath(), dir / "Havik/QelConfigurator/QelConfig.txt");
    EXPECT_TRUE(fs::is_directory(dir / "Havik/QelConfigurator"));
}

TEST(PathsTest, AllFilenamesClearsOnlyOnce)
{
    AllFilenames names;
    names.Add("a", "b");
    names.Clear();
    EXPECT_TRUE(names.mFirstList.empty());
    names.Add("c", "d");
    names.Clear();
    EXPECT_EQ(names.mFirstList, std::vector<std::string>{"d"});
    EXPECT_EQ(names.mSecondList, std::vector<std::string>{"c"});
}

}  // namespace
