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
#include <sys/resource.h>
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
// folder and in a folder it makes below it, then makes one more file once
// that program is done, says so on `ready`, then stays alive until `wait`
// closes, and ends without a word.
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
    StagedFile last;
    if (last.Stage(dir / "last.v", "new last.v") != 0 || last.PutInPlace() != 0)
        _exit(1);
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
                                  "Removed \"out/last.v\", which run " + run + " had made before it was stopped",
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

// What a record holds of a file: "\tDEV\tINO\tUID".
std::string IdentityOf(const std::string& path)
{
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0)
        return "\t0\t0\t0";
    return "\t" + std::to_string(status.st_dev) + "\t" + std::to_string(status.st_ino) + "\t" +
           std::to_string(status.st_uid);
}

std::string RecordHead(const std::string& run) { return "zerulkan run record 2\nrun\t" + run + "\n"; }

// Each "{keep}" of the text as the identity of the file at `path`.
std::string WithIdentity(std::string text, const std::string& path)
{
    for (std::size_t at; (at = text.find("{keep}")) != std::string::npos;)
        text.replace(at, 6, IdentityOf(path));
    return text;
}

// A record is outside input: one that names anything but a name directly
// in its folder, a kept copy the program would not name so, a folder or a
// kept copy that is a link now, or that is a link itself, is named and
// left alone, nothing done on its word. Nothing outside the folder changes.
TEST(RunChangesTest, ARecordIsFollowedOnlyInsideItsFolder)
{
    TempDir dir;
    const std::string run = std::to_string(EndedPid());
    const std::string head = RecordHead(run);
    const std::string kept = ".keep.v." + run + "-1.kept";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"a name that climbs", head + "made\tkeep.v{keep}\nmade\t../outside/file.v\t1\t1\t0\n"},
        {"an absolute name", head + "made\tkeep.v{keep}\nmade\t" + (dir / "outside/file.v") + "\t1\t1\t0\n"},
        {"a kept copy out of the folder", head + "kept\tkeep.v\t../outside/file.v{keep}\n"},
        {"a kept copy not named as the program names it", head + "kept\tkeep.v\t.other.v." + run + "-1.kept{keep}\n"},
        {"another run's record", RecordHead("1") + "made\tkeep.v{keep}\n"},
        {"a line the program does not write", head + "made\tkeep.v{keep}\nremove\tall\n"},
        {"a record cut short", head + "made\tkeep.v{keep}"},
        {"a folder that is a symbolic link now", head + "made\tkeep.v{keep}\nfolder\tlinked\t0\t0\t0\n"},
        {"a kept copy that is a symbolic link out", head + "kept\tkeep.v\t" + kept + "{keep}\n"},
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
        const std::string text = WithIdentity(c.text, dir / "in/keep.v");
        WriteWholeFile(dir / record, text);
        const auto outside = Snapshot(dir / "outside");
        const int folder = ::open((dir / "in").c_str(), O_PATH | O_DIRECTORY);
        ASSERT_GE(folder, 0);
        const StoppedRuns stopped = PutBackStoppedRuns(folder, "in");
        ::close(folder);
        EXPECT_TRUE(Snapshot(dir / "outside") == outside);
        ASSERT_EQ(stopped.untrusted.size(), 1u);
        EXPECT_EQ(stopped.untrusted[0].rfind("The record \"" + record + "\" of a stopped run is left as it is, "
                                             "nothing done on its word: ", 0), 0u) << stopped.untrusted[0];
        EXPECT_TRUE(stopped.undone.empty());
        EXPECT_EQ(ReadWholeFile(dir / "in/keep.v"), "keep");
        EXPECT_TRUE(fs::is_symlink(dir / ("in/" + kept)));
        EXPECT_EQ(ReadWholeFile(dir / record), text);
    }
    // A record that is itself a symbolic link is not read.
    fs::remove(dir / ("in/.zerulkan-run." + run + "-1.record"));
    fs::remove(dir / "in/keep.v");
    OldFile(dir / "in/keep.v", "keep", 0644);
    WriteWholeFile(dir / "outside/record", WithIdentity(head + "made\tkeep.v{keep}\n", dir / "in/keep.v"));
    fs::create_symlink(dir / "outside/record", dir / ("in/.zerulkan-run." + run + "-1.record"));
    const int folder = ::open((dir / "in").c_str(), O_PATH | O_DIRECTORY);
    const StoppedRuns stopped = PutBackStoppedRuns(folder, "in");
    ::close(folder);
    ASSERT_EQ(stopped.untrusted.size(), 1u);
    EXPECT_NE(stopped.untrusted[0].find("it cannot be read: Too many levels of symbolic links"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(dir / "in/keep.v"), "keep");
}

// A record acts only on what its run left: one of another user (who could
// not remove or replace this user's files), one whose file or kept copy at
// a name is another now, or one that names its files by name alone, is
// named and left alone; the user's file keeps its text, and the copy the
// record names stays unused.
TEST(RunChangesTest, ARecordIsFollowedOnlyWhenItsUserWroteWhatItNames)
{
    const std::string run = std::to_string(EndedPid());
    const std::string head = RecordHead(run);
    const std::string kept = ".notes.txt." + run + "-1.kept";
    const struct {
        const char* what;
        std::string text;  // "{notes}" / "{kept}": the identity of the file / of the copy
        bool otherUser;
        std::string why;
    } cases[] = {
        {"another user's record of a file made", head + "made\tnotes.txt{notes}\n", true,
         "it belongs to another user"},
        {"another user's record of a copy kept", head + "kept\tnotes.txt\t" + kept + "{kept}\n", true,
         "it belongs to another user"},
        {"a file that is not the one the run made", head + "made\tnotes.txt{kept}\n", false,
         "line 3 names \"notes.txt\", which is not the file the run made"},
        {"a copy that is not the one the run kept", head + "kept\tnotes.txt\t" + kept + "{notes}\n", false,
         "line 3 names \"" + kept + "\", which is not the copy the run kept"},
        {"a record of names alone", "zerulkan run record\nrun\t" + run + "\nmade\tnotes.txt\n", false,
         "it names what its run changed by name alone (an earlier version of the program wrote it)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        WriteWholeFile(dir / "notes.txt", "the user's notes");
        WriteWholeFile(dir / kept, "another text");
        std::string text = c.text;
        for (const auto& [mark, path] : {std::make_pair(std::string("{notes}"), dir / "notes.txt"),
                                         std::make_pair(std::string("{kept}"), dir / kept)})
            for (std::size_t at; (at = text.find(mark)) != std::string::npos;)
                text.replace(at, mark.size(), IdentityOf(path));
        const std::string record = ".zerulkan-run." + run + "-1.record";
        WriteWholeFile(dir / record, text);
        if (c.otherUser) {
            ASSERT_EQ(::chown((dir / record).c_str(), 65534, 65534), 0) << "the test needs to run as root";
        }
        const int folder = ::open(dir.Path().c_str(), O_PATH | O_DIRECTORY);
        ASSERT_GE(folder, 0);
        const StoppedRuns stopped = PutBackStoppedRuns(folder, "in");
        ::close(folder);
        EXPECT_EQ(Texts(stopped), (std::vector<std::string>{"The record \"in/" + record + "\" of a stopped run is left "
                                                            "as it is, nothing done on its word: " + c.why}));
        EXPECT_EQ(ReadWholeFile(dir / "notes.txt"), "the user's notes");
        EXPECT_EQ(ReadWholeFile(dir / kept), "another text");
        EXPECT_EQ(ReadWholeFile(dir / record), text);
    }
}

// A run stopped between keeping a file by a second name and replacing it
// left two names of one file: the next run puts it back by letting the
// kept name go, which a rename of one name over the other would not.
TEST(RunChangesTest, AKeptCopyThatIsASecondNameOfTheFileGoes)
{
    TempDir dir;
    const std::string run = std::to_string(EndedPid());
    OldFile(dir / "core.v", "old core", 0644);
    const std::string kept = ".core.v." + run + "-1.kept";
    ASSERT_EQ(::link((dir / "core.v").c_str(), (dir / kept).c_str()), 0);
    const std::string record = ".zerulkan-run." + run + "-1.record";
    WriteWholeFile(dir / record, RecordHead(run) + "kept\tcore.v\t" + kept + IdentityOf(dir / kept) + "\n");
    const auto before = Snapshot(dir.Path());
    const int folder = ::open(dir.Path().c_str(), O_PATH | O_DIRECTORY);
    const StoppedRuns stopped = PutBackStoppedRuns(folder, "out");
    ::close(folder);
    EXPECT_EQ(Texts(stopped), (std::vector<std::string>{"Put back \"out/core.v\" as it was before run " + run +
                                                        ", which was stopped"}));
    const auto after = Snapshot(dir.Path());
    EXPECT_EQ(after.size(), 1u);
    EXPECT_TRUE(after.at("core.v") == before.at("core.v"));
    struct stat status;
    ASSERT_EQ(::stat((dir / "core.v").c_str(), &status), 0);
    EXPECT_EQ(status.st_nlink, 1u);
}

// Records in folders a run made are followed into them, each naming the
// next, but no deeper than a run makes folders: a chain of them, however
// long, ends, named; what lies below stays.
TEST(RunChangesTest, AChainOfRecordsInFoldersEnds)
{
    TempDir dir;
    const std::string run = std::to_string(EndedPid());
    const std::string record = ".zerulkan-run." + run + "-1.record";
    std::string folder = dir.Path();
    std::vector<std::string> chain;
    for (int level = 0; level < 20; ++level) {
        fs::create_directory(folder + "/d");
        WriteWholeFile(folder + "/" + record, RecordHead(run) + "folder\td" + IdentityOf(folder + "/d") + "\n");
        folder += "/d";
        chain.push_back(folder);
    }
    const int top = ::open(dir.Path().c_str(), O_PATH | O_DIRECTORY);
    const StoppedRuns stopped = PutBackStoppedRuns(top, "out");
    ::close(top);
    EXPECT_FALSE(stopped.Failed());
    std::string deepest = "out";
    for (int level = 0; level < 7; ++level)
        deepest += "/d";
    EXPECT_EQ(Texts(stopped), (std::vector<std::string>{"The record \"" + deepest + "/" + record +
                                                        "\" of a stopped run is followed no deeper than 8 folders: \"" +
                                                        deepest + "/d\" is left as it is"}));
    EXPECT_TRUE(fs::is_directory(chain.back()));
}

// A folder a run makes where it keeps a record stands at its name only once
// the record names it: a run that cannot rewrite its record (no descriptor
// is left for it) does not make the folder, so a run killed then leaves
// none that the next one would not remove.
TEST(RunChangesTest, AFolderStandsOnlyOnceItsRecordNamesIt)
{
    TempDir dir;
    const pid_t child = fork();
    if (child == 0) {
        RunChanges run;
        StagedFile staged;
        if (staged.Stage(dir / "a.v", "new") != 0 || staged.PutInPlace() != 0)
            _exit(1);
        // One descriptor left: for the folder made in, none for the record.
        const int free = ::dup(0);
        ::close(free);
        const rlimit limit = {static_cast<rlim_t>(free + 1), static_cast<rlim_t>(free + 1)};
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
            _exit(1);
        _exit(MakeFolderForRun(dir / "sub") == EMFILE ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const int folder = ::open(dir.Path().c_str(), O_PATH | O_DIRECTORY);
    const StoppedRuns stopped = PutBackStoppedRuns(folder, "out");
    ::close(folder);
    EXPECT_FALSE(stopped.Failed());
    EXPECT_TRUE(fs::is_empty(dir.Path()));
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
