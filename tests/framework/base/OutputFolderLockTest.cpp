#include "framework/base/OutputFolderLock.h"
#include "framework/base/Paths.h"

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

}  // namespace
