#include "framework/base/RunChanges.h"
#include "framework/base/OutputFolderLock.h"
#include "framework/base/Paths.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// What a run may change of a file: its bytes, mode and time of last change.
struct FileState {
    std::string bytes;
    mode_t mode = 0;
    timespec modified{};

    bool operator==(const FileState& o) const
    {
        return bytes == o.bytes && mode == o.mode && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec;
    }
};

std::map<std::string, FileState> Snapshot(const std::string& folder)
{
    std::map<std::string, FileState> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string path = entry.path().string();
        struct stat status;
        ::lstat(path.c_str(), &status);
        files[entry.path().filename().string()] = {ReadWholeFile(path), status.st_mode, status.st_mtim};
    }
    return files;
}

// An old file with a mode and a time of its own, which a copy made now
// would not have.
void OldFile(const std::string& path, const std::string& text, mode_t mode)
{
    WriteWholeFile(path, text);
    ::chmod(path.c_str(), mode);
    const timespec times[2] = {{1000000000, 123456789}, {1000000000, 123456789}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// Writes into the file itself, as another program may.
void WriteInPlace(const std::string& path, const std::string& text)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(fd);
}

std::string Undone(const std::vector<UndoneChange>& undone, const std::string& folder)
{
    static const char* const kinds[] = {"put back ", "removed ", "not put back "};
    std::string text;
    for (const UndoneChange& change : undone)
        text += kinds[change.kind] + change.path.substr(folder.size() + 1) + ";";
    return text;
}

// A run replaces one file and makes another, and another program (the
// host's RAM generator) writes into one file and makes another. A run that
// fails leaves the folder as it found it, byte, mode and time, and says
// what it did, last change first; one that succeeds keeps its files and
// lets its kept copies go.
TEST(RunChangesTest, AFailedRunPutsBackWhatItChangedAndASucceededOneKeepsIt)
{
    for (const bool succeeded : {false, true}) {
        SCOPED_TRACE(succeeded ? "succeeded" : "failed");
        TempDir dir;
        OldFile(dir / "replaced.v", "old replaced", 0640);
        OldFile(dir / "written.v", "old written", 0600);
        const auto before = Snapshot(dir.Path());
        std::vector<UndoneChange> undone;
        {
            RunChanges run;
            for (const char* name : {"replaced.v", "made.v"}) {
                StagedFile staged;
                ASSERT_EQ(staged.Stage(dir / name, std::string("new ") + name), 0);
                ASSERT_EQ(staged.PutInPlace(), 0);
            }
            for (const char* name : {"written.v", "others.v"}) {
                KeepBeforeOthersWrite(dir / name);
                WriteInPlace(dir / name, std::string("new ") + name);
            }
            undone = run.End(succeeded);
        }
        if (succeeded) {
            EXPECT_EQ(Undone(undone, dir.Path()), "");
            const auto after = Snapshot(dir.Path());
            std::vector<std::string> names;
            for (const auto& [name, state] : after) {
                names.push_back(name);
                EXPECT_EQ(state.bytes, "new " + name);
            }
            EXPECT_EQ(names, (std::vector<std::string>{"made.v", "others.v", "replaced.v", "written.v"}));
            EXPECT_EQ(after.at("replaced.v").mode & 07777, 0640u);
        } else {
            EXPECT_EQ(Undone(undone, dir.Path()),
                      "removed others.v;put back written.v;removed made.v;put back replaced.v;");
            EXPECT_TRUE(Snapshot(dir.Path()) == before);
        }
    }
}

// A failed run that made its output folder, and the folders above it,
// leaves none of them, whether it got to write a file or not; a folder
// that holds something else by then stays.
TEST(RunChangesTest, AFailedRunRemovesTheFoldersItsLockMade)
{
    const struct {
        const char* what;
        bool writes;
        bool somethingElse;
        std::vector<std::string> left;  // in the test's folder afterwards
    } cases[] = {
        {"locked only", false, false, {}},
        {"a file written", true, false, {}},
        {"another file put beside it", true, true, {"deep/a/b/other.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        {
            const OutputFolderClaim claim(dir / "deep/a/b/");
            RunChanges run;
            ASSERT_EQ(HoldClaimedOutputFolder(), 0);
            if (c.writes) {
                ASSERT_TRUE(WriteFileWhole(dir / "deep/a/b/core.v", "core"));
            }
            if (c.somethingElse)
                WriteWholeFile(dir / "deep/a/b/other.txt", "other");
            run.End(false);
        }
        std::vector<std::string> left;
        for (const auto& entry : fs::recursive_directory_iterator(dir.Path()))
            if (entry.is_regular_file())
                left.push_back(entry.path().string().substr(dir.Path().size() + 1));
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(fs::exists(dir / "deep"), c.somethingElse);
    }
}

// A run's generations share one run: a RunChanges made inside another
// changes nothing at its end, and the outer one puts back what both did.
TEST(RunChangesTest, OneInsideAnotherLeavesTheOuterOneInCharge)
{
    TempDir dir;
    OldFile(dir / "f.v", "old", 0644);
    const auto before = Snapshot(dir.Path());
    RunChanges outer;
    {
        RunChanges inner;
        ASSERT_TRUE(WriteFileWhole(dir / "f.v", "first"));
        EXPECT_TRUE(inner.End(false).empty());
        EXPECT_EQ(ReadWholeFile(dir / "f.v"), "first");
    }
    // Replaced again, the file still comes back as it was before the first.
    ASSERT_TRUE(WriteFileWhole(dir / "f.v", "second"));
    EXPECT_EQ(Undone(outer.End(false), dir.Path()), "put back f.v;");
    EXPECT_TRUE(Snapshot(dir.Path()) == before);
    // After its end the run keeps nothing more.
    ASSERT_TRUE(WriteFileWhole(dir / "f.v", "after"));
    EXPECT_EQ(Snapshot(dir.Path()).size(), 1u);
}

}  // namespace
