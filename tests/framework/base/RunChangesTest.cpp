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
#include <sys/wait.h>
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

// A run that cannot end (killed, crashed) in a child process: it replaces
// one file, makes another and has another program write a third, in the
// folder and in a folder it makes below it, says so on `ready`, then
// stays alive until `wait` closes, and ends without a word.
pid_t StoppedRun(const TempDir& dir, const int ready[2], const int wait[2])
{
    const pid_t child = fork();
    if (child != 0)
        return child;
    ::close(ready[0]);
    ::close(wait[1]);
    RunChanges run;
    for (const char* name : {"replaced.v", "made.v"}) {
        StagedFile staged;
        if (staged.Stage(dir / name, std::string("new ") + name) != 0 || staged.PutInPlace() != 0)
            _exit(1);
        staged.Drop();
    }
    if (MakeFolderForRun(dir / "sub") != 0 || KeepBeforeOthersWrite(dir / "sub/module.v") != 0 ||
        KeepBeforeOthersWrite(dir / "written.v") != 0)
        _exit(1);
    WriteWholeFile(dir / "sub/module.v", "new module");
    WriteWholeFile(dir / "written.v", "new written");
    char byte = 'r';
    if (::write(ready[1], &byte, 1) != 1)
        _exit(1);
    while (::read(wait[0], &byte, 1) > 0) {
    }
    _exit(0);
}

std::vector<std::string> Texts(const StoppedRuns& stopped)
{
    std::vector<std::string> texts = stopped.untrusted;
    for (const StoppedRuns::Change& change : stopped.undone)
        texts.push_back(StoppedRunText(change));
    return texts;
}

// Whoever comes next puts back what a stopped run changed, as it would
// have on a failure, and names each; the folder it made goes, with its
// record; a run alive is left alone.
TEST(RunChangesTest, TheNextRunPutsBackWhatAStoppedRunChanged)
{
    TempDir dir;
    OldFile(dir / "replaced.v", "old replaced", 0640);
    OldFile(dir / "written.v", "old written", 0600);
    const auto before = Snapshot(dir.Path());

    int ready[2], wait[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(wait), 0);
    const pid_t alive = StoppedRun(dir, ready, wait);
    ::close(ready[1]);
    ::close(wait[0]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    // Alive (the child waits): its record is not touched.
    const int folder = ::open(dir.Path().c_str(), O_PATH | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    std::string record;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        if (entry.path().filename().string().rfind(".zerulkan-run." + std::to_string(alive) + "-", 0) == 0)
            record = entry.path().filename().string();
    ASSERT_FALSE(record.empty());
    EXPECT_TRUE(PutBackStoppedRuns(folder, "out").undone.empty());
    EXPECT_TRUE(fs::exists(dir / record));
    EXPECT_EQ(ReadWholeFile(dir / "replaced.v"), "new replaced.v");

    ::close(wait[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(alive, &status, 0), alive);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const std::string run = std::to_string(alive);
    const StoppedRuns stopped = PutBackStoppedRuns(folder, "out");
    EXPECT_FALSE(stopped.Failed());
    EXPECT_EQ(Texts(stopped), (std::vector<std::string>{
                                  "Put back \"out/written.v\" as it was before run " + run + ", which was stopped",
                                  "Removed \"out/sub/module.v\", which run " + run + " had made before it was stopped",
                                  "Removed \"out/made.v\", which run " + run + " had made before it was stopped",
                                  "Put back \"out/replaced.v\" as it was before run " + run + ", which was stopped",
                              }));
    EXPECT_TRUE(Snapshot(dir.Path()) == before);
    ::close(folder);
}

pid_t EndedPid()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// A record is outside input: one that names anything but a name directly
// in its folder, a kept copy the program would not name so, or that is a
// link, is named and left alone, nothing done on its word; a folder it
// names is followed only if it is one, never through a link. Nothing
// outside the folder changes.
TEST(RunChangesTest, ARecordIsFollowedOnlyInsideItsFolder)
{
    TempDir dir;
    const std::string run = std::to_string(EndedPid());
    const std::string head = "zerulkan run record\nrun\t" + run + "\n";
    const std::string kept = ".keep.v." + run + "-1.kept";
    const struct {
        const char* what;
        std::string text;
        bool trusted;
    } cases[] = {
        {"a name that climbs", head + "made\tkeep.v\nmade\t../outside/file.v\n", false},
        {"an absolute name", head + "made\tkeep.v\nmade\t" + (dir / "outside/file.v") + "\n", false},
        {"a kept copy out of the folder", head + "kept\tkeep.v\t../outside/file.v\n", false},
        {"a kept copy not named as the program names it", head + "kept\tkeep.v\t.other.v." + run + "-1.kept\n",
         false},
        {"another run's record", "zerulkan run record\nrun\t1\nmade\tkeep.v\n", false},
        {"a line the program does not write", head + "made\tkeep.v\nremove\tall\n", false},
        {"a record cut short", head + "made\tkeep.v", false},
        {"a folder through a symbolic link", head + "folder\tlinked\t0\t0\n", true},
        {"a kept copy that is a symbolic link out", head + "kept\tkeep.v\t" + kept + "\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir / "in");
        fs::remove_all(dir / "outside");
        fs::create_directories(dir / "in");
        fs::create_directories(dir / "outside");
        OldFile(dir / "outside/file.v", "outside", 0644);
        OldFile(dir / "in/keep.v", "keep", 0644);
        fs::create_directory_symlink(dir / "outside", dir / "in/linked");
        fs::create_symlink(dir / "outside/file.v", dir / ("in/" + kept));
        const std::string record = "in/.zerulkan-run." + run + "-1.record";
        WriteWholeFile(dir / record, c.text);
        const auto outside = Snapshot(dir / "outside");
        const int folder = ::open((dir / "in").c_str(), O_PATH | O_DIRECTORY);
        ASSERT_GE(folder, 0);
        const StoppedRuns stopped = PutBackStoppedRuns(folder, "in");
        ::close(folder);
        EXPECT_TRUE(Snapshot(dir / "outside") == outside);
        if (c.trusted) {
            EXPECT_TRUE(stopped.untrusted.empty());
            EXPECT_FALSE(fs::exists(dir / record));
        } else {
            ASSERT_EQ(stopped.untrusted.size(), 1u);
            EXPECT_EQ(stopped.untrusted[0].rfind("The record \"" + record + "\" of a stopped run is left as it is, "
                                                 "nothing done on its word: ", 0), 0u) << stopped.untrusted[0];
            EXPECT_TRUE(stopped.undone.empty());
            EXPECT_EQ(ReadWholeFile(dir / "in/keep.v"), "keep");
            EXPECT_EQ(ReadWholeFile(dir / record), c.text);
        }
    }
    // A record that is itself a symbolic link is not read.
    fs::remove(dir / "in/keep.v");
    OldFile(dir / "in/keep.v", "keep", 0644);
    WriteWholeFile(dir / "outside/record", head + "made\tkeep.v\n");
    fs::create_symlink(dir / "outside/record", dir / ("in/.zerulkan-run." + run + "-1.record"));
    const int folder = ::open((dir / "in").c_str(), O_PATH | O_DIRECTORY);
    const StoppedRuns stopped = PutBackStoppedRuns(folder, "in");
    ::close(folder);
    ASSERT_EQ(stopped.untrusted.size(), 1u);
    EXPECT_NE(stopped.untrusted[0].find("it cannot be read: Too many levels of symbolic links"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(dir / "in/keep.v"), "keep");
}

// A failed run removes a folder it made only if it is still that folder:
// one made at the path of one it made, moved away meanwhile, stays; what it
// made inside the one moved away goes, found where it is now.
TEST(RunChangesTest, AFailedRunRemovesAFolderItMadeByWhatItIs)
{
    TempDir dir;
    {
        RunChanges run;
        ASSERT_EQ(MakeFolderForRun(dir / "made/below"), 0);
        fs::rename(dir / "made", dir / "moved");
        fs::create_directories(dir / "made/below");
        run.End(false);
    }
    EXPECT_TRUE(fs::is_directory(dir / "made/below"));
    EXPECT_FALSE(fs::exists(dir / "moved/below"));
}

}  // namespace
