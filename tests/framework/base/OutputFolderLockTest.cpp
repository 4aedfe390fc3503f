#include "framework/base/OutputFolderLock.h"
#include "framework/base/Paths.h"
#include "framework/base/RunChanges.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Whether another open description of the folder (as another process has)
// finds it locked.
bool LockedFromOutside(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}

TEST(OutputFolderLockTest, ClaimNamesTheFolderOfTheWorkDirectory)
{
    ::setenv("ZERULKAN_TEST_OUT", "/tmp/cores", 1);
    const struct {
        const char* workDirectory;
        const char* folder;
    } cases[] = {
        {"out/", "out"},
        {"out/x_", "out"},
        {"a\\b\\", "a/b"},
        {"$ZERULKAN_TEST_OUT/", "/tmp/cores"},
        {"${ZERULKAN_TEST_OUT}/c_", "/tmp/cores"},
        {"%ZERULKAN_TEST_OUT%\\", "/tmp/cores"},
        {"x_", "."},
        {"", "."},
        {"/x_", "/"},
    };
    for (const auto& c : cases) {
        const OutputFolderClaim claim(c.workDirectory);
        EXPECT_EQ(claim.Folder(), c.folder) << c.workDirectory;
    }
    ::unsetenv("ZERULKAN_TEST_OUT");
}

TEST(OutputFolderLockTest, FolderIsLockedFromTheFirstWriteToTheEndOfTheClaim)
{
    const TempDir dir;
    const std::string folder = dir / "out";
    {
        const OutputFolderClaim claim(folder + "/");
        // A generation that fails before writing leaves no folder behind.
        EXPECT_FALSE(fs::exists(folder));
        ASSERT_TRUE(WriteFileWhole(folder + "/a.txt", "a"));
        EXPECT_TRUE(LockedFromOutside(folder));
        {
            // A generation inside another keeps the outer one's lock and
            // does not wait for it.
            const OutputFolderClaim inner(folder + "/");
            ASSERT_TRUE(WriteFileWhole(PreparePath(folder + "/sub/b.txt"), "b"));
        }
        EXPECT_TRUE(LockedFromOutside(folder));
    }
    EXPECT_FALSE(LockedFromOutside(folder));
    // The lock is the folder's own: nothing but the files written is left.
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        left.push_back(fs::relative(entry.path(), folder).string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"a.txt", "sub", "sub/b.txt"}));

    // Writes outside a generation lock nothing.
    ASSERT_TRUE(WriteFileWhole(folder + "/c.txt", "c"));
    EXPECT_FALSE(LockedFromOutside(folder));
}

// A folder removed and made again during a run: the run's files go into the
// folder it locked or nowhere, never into the new one.
TEST(OutputFolderLockTest, AFolderReplacedDuringTheRunGetsNoFileOfIt)
{
    const TempDir dir;
    const std::string folder = dir / "out";
    const OutputFolderClaim claim(folder + "/");
    ASSERT_TRUE(WriteFileWhole(folder + "/a.txt", "a"));
    fs::rename(folder, dir / "old");
    fs::create_directory(folder);
    int error = 0;
    EXPECT_FALSE(WriteFileWhole(folder + "/b.txt", "b", &error));
    EXPECT_EQ(error, kOutputFolderReplaced);
    EXPECT_EQ(WriteFailureText(error), "the output folder was removed or replaced during the run");
    EXPECT_TRUE(fs::is_empty(folder));
}

// A run that finds the folder locked waits, telling the window as it begins
// and ends; a folder replaced while it waited is locked anew, so what it
// writes goes into the folder its path names.
std::vector<std::string> gWaits;
// Where the wait's beginning is told to the other run, which replaces the
// folder only then.
int gWaitBegunPipe = -1;

TEST(OutputFolderLockTest, AWaitIsShownAndAFolderReplacedMeanwhileIsLockedAnew)
{
    const TempDir dir;
    const std::string folder = dir / "out";
    fs::create_directory(folder);
    const int other = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    // The other run lets go once it has replaced the folder, from a child
    // that holds the same open description, as soon as this one waits.
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        char begun;
        ::close(pipe[1]);
        if (::read(pipe[0], &begun, 1) != 1)
            ::_exit(1);
        fs::rename(folder, dir / "old");
        fs::create_directory(folder);
        ::_exit(0);
    }
    ::close(pipe[0]);
    ::close(other);
    gWaitBegunPipe = pipe[1];
    SetOutputFolderWaitShown(
        [](const std::string& f) {
            gWaits.push_back("begins " + f);
            EXPECT_EQ(::write(gWaitBegunPipe, "w", 1), 1);
        },
        [](const std::string& f) { gWaits.push_back("ends " + f); });
    {
        const OutputFolderClaim claim(folder + "/");
        EXPECT_EQ(HoldClaimedOutputFolder(), 0);
        ASSERT_TRUE(WriteFileWhole(folder + "/a.txt", "a"));
        EXPECT_TRUE(LockedFromOutside(folder));
    }
    SetOutputFolderWaitShown(nullptr, nullptr);
    ::close(pipe[1]);
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(status, 0) << "the other run replaced the folder";
    EXPECT_EQ(gWaits, (std::vector<std::string>{"begins " + folder, "ends " + folder}));
    EXPECT_TRUE(fs::exists(folder + "/a.txt"));
    EXPECT_FALSE(fs::exists(dir / "old/a.txt"));
}

// A folder that cannot be made is named with its own reason, and the run
// writes nothing.
TEST(OutputFolderLockTest, AFolderThatCannotBeMadeIsNamedWithItsReason)
{
    const TempDir dir;
    const std::string blocker = dir / "file";
    ASSERT_TRUE(WriteFileWhole(blocker, "x"));
    const OutputFolderClaim claim(blocker + "/W/");
    std::string why;
    EXPECT_EQ(HoldClaimedOutputFolder(&why), ENOTDIR);
    EXPECT_EQ(why, "the output folder \"" + blocker + "/W\" cannot be created: Not a directory");
    int error = 0;
    EXPECT_FALSE(WriteFileWhole(blocker + "/W/a.txt", "a", &error));
    EXPECT_EQ(error, ENOTDIR);
}

// Whoever takes the lock puts back what a stopped run changed, before it
// writes: one that cannot put a file back writes nothing, names what it
// could not put back, and leaves the record for the next run.
TEST(OutputFolderLockTest, AStoppedRunIsPutBackBeforeTheFirstWrite)
{
    const pid_t stopped = fork();
    if (stopped == 0)
        _exit(0);
    ASSERT_EQ(waitpid(stopped, nullptr, 0), stopped);
    const std::string run = std::to_string(stopped);
    for (const bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "blocked" : "put back");
        TempDir dir;
        fs::create_directories(dir / "out");
        const std::string kept = ".core.v." + run + "-1.kept";
        WriteWholeFile(dir / ("out/" + kept), "old core");
        if (blocked)
            fs::create_directories(dir / "out/core.v/inside");
        else
            WriteWholeFile(dir / "out/core.v", "stopped run's core");
        const std::string record = "out/.zerulkan-run." + run + "-1.record";
        struct stat copy;
        ASSERT_EQ(::stat((dir / ("out/" + kept)).c_str(), &copy), 0);
        WriteWholeFile(dir / record, "zerulkan run record 2\nrun\t" + run + "\nkept\tcore.v\t" + kept + "\t" +
                                         std::to_string(copy.st_dev) + "\t" + std::to_string(copy.st_ino) + "\t" +
                                         std::to_string(copy.st_uid) + "\n");
        SetRunNoticeShown([](const std::string&) {});
        const OutputFolderClaim claim(dir / "out/");
        std::string why;
        const int error = HoldClaimedOutputFolder(&why);
        SetRunNoticeShown(nullptr);
        if (!blocked) {
            EXPECT_EQ(error, 0);
            EXPECT_EQ(ReadWholeFile(dir / "out/core.v"), "old core");
            EXPECT_FALSE(fs::exists(dir / record));
            EXPECT_TRUE(WriteFileWhole(dir / "out/other.v", "new"));
            continue;
        }
        EXPECT_EQ(error, EISDIR);
        EXPECT_EQ(why, "the output folder \"" + (dir / "out") + "\" holds what run " + run +
                           " changed before it was stopped, and \"" + (dir / "out/core.v") +
                           "\" could not be put back: Is a directory");
        EXPECT_FALSE(WriteFileWhole(dir / "out/other.v", "new"));
        EXPECT_FALSE(fs::exists(dir / "out/other.v"));
        EXPECT_TRUE(fs::exists(dir / record));
        EXPECT_EQ(ReadWholeFile(dir / ("out/" + kept)), "old core");
    }
}

}  // namespace
