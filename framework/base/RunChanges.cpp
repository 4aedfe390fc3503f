#include "framework/base/RunChanges.h"

#include "framework/base/Paths.h"
#include "framework/base/Utilities.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

const char kRecordHead[] = "zerulkan run record";
const char kRecordPrefix[] = ".zerulkan-run.";
const char kRecordSuffix[] = ".record";
// No record the program writes comes near it.
constexpr off_t kRecordLimit = 1 << 20;

// This run's record in one folder: the entries it holds, the descriptor
// of the file that holds them now, locked while the run lives.
struct Record {
    int folder = -1;
    dev_t device = 0;
    ino_t inode = 0;
    int file = -1;
    std::vector<std::string> entries;
};

// One name the run changed: what stood there is kept under `kept` in the
// same folder, or nothing stood there (`kept` empty); `aside` when the
// file itself was renamed to `kept`.
struct Change {
    std::string path;
    int folder = -1;
    std::string name;
    std::string kept;
    bool aside = false;
    std::size_t record = 0;
    std::string entry;
};

// A folder the run made, known by what it is: its path may come to name
// another one.
struct FolderMade {
    int parent = -1;
    std::string name;
    dev_t device = 0;
    ino_t inode = 0;
};

RunChanges* gOpenRun = nullptr;
std::vector<Change> gChanges;
std::vector<FolderMade> gFoldersMade;
std::vector<Record> gRecords;
// The path the latest keep noted, for ForgetLatestKeep; empty when it
// noted nothing.
std::string gLatestKept;
RunNoticeShown gNoticeShown = nullptr;
// The folders whose stopped runs' records this run followed already.
std::vector<std::pair<dev_t, ino_t>> gFollowed;

bool Noted(const std::string& path)
{
    return std::any_of(gChanges.begin(), gChanges.end(), [&](const Change& c) { return c.path == path; });
}

// This process's record name: its id, and a token of its start, since
// the id alone may be that of a run stopped earlier (a container's first
// process has the same id every time).
std::string RecordName()
{
    static const std::string name = [] {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        const unsigned long long token =
            static_cast<unsigned long long>(now.tv_sec) * 1000000000ULL + static_cast<unsigned long long>(now.tv_nsec);
        return kRecordPrefix + std::to_string(::getpid()) + "-" + std::to_string(token) + kRecordSuffix;
    }();
    return name;
}

// A name the record may hold: one directly in its folder.
bool PlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\t\n") == std::string::npos;
}

// Writes the record whole under a work name, locks it and renames it over
// the one before, so it is never seen half written nor unlocked.
int WriteRecord(Record& record)
{
    std::string text = std::string(kRecordHead) + "\nrun\t" + std::to_string(::getpid()) + "\n";
    for (const std::string& entry : record.entries)
        text += entry + "\n";
    const std::string name = RecordName();
    const std::string work = WorkFileName(name, ".tmp");
    const int file = ::openat(record.folder, work.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (file < 0)
        return errno;
    int why = WriteAll(file, text.data(), text.size()) ? 0 : errno;
    if (why == 0 && ::flock(file, LOCK_EX | LOCK_NB) != 0)
        why = errno;
    if (why == 0 && ::renameat(record.folder, work.c_str(), record.folder, name.c_str()) != 0)
        why = errno;
    if (why != 0) {
        ::unlinkat(record.folder, work.c_str(), 0);
        ::close(file);
        return why;
    }
    if (record.file >= 0)
        ::close(record.file);
    record.file = file;
    return 0;
}

bool SameFolder(const Record& record, const struct stat& status)
{
    return record.device == status.st_dev && record.inode == status.st_ino;
}

// This run's record in the folder, made (after the stopped runs' records
// there were followed) if the run has none there yet; -1 when it has none
// and `make` is false. 0 or the error number in `error`.
long RecordIndex(int folder, const std::string& shown, bool make, int& error)
{
    error = 0;
    struct stat status;
    if (::fstat(folder, &status) != 0) {
        error = errno;
        return -1;
    }
    for (std::size_t i = 0; i < gRecords.size(); ++i)
        if (SameFolder(gRecords[i], status))
            return static_cast<long>(i);
    if (!make)
        return -1;
    // What a stopped run left here goes back before this run changes it.
    if (std::find(gFollowed.begin(), gFollowed.end(), std::make_pair(status.st_dev, status.st_ino)) ==
        gFollowed.end()) {
        const StoppedRuns stopped = PutBackStoppedRuns(folder, shown);
        ShowStoppedRuns(stopped);
        for (const StoppedRuns::Change& change : stopped.undone)
            if (change.change.kind == UndoneChange::NotPutBack) {
                error = change.change.error;
                return -1;
            }
    }
    Record record;
    record.folder = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (record.folder < 0) {
        error = errno;
        return -1;
    }
    record.device = status.st_dev;
    record.inode = status.st_ino;
    if ((error = WriteRecord(record)) != 0) {
        ::close(record.folder);
        return -1;
    }
    gRecords.push_back(std::move(record));
    return static_cast<long>(gRecords.size() - 1);
}

// Adds the entry to the record of the folder, written whole before the
// change it names is made. 0 or the error number.
int Note(int folder, const std::string& shown, const std::string& entry, std::size_t& index)
{
    int error = 0;
    const long at = RecordIndex(folder, shown, true, error);
    if (at < 0)
        return error;
    index = static_cast<std::size_t>(at);
    Record& record = gRecords[index];
    record.entries.push_back(entry);
    if ((error = WriteRecord(record)) != 0)
        record.entries.pop_back();
    return error;
}

void Unnote(std::size_t index, const std::string& entry)
{
    std::vector<std::string>& entries = gRecords[index].entries;
    const auto at = std::find(entries.rbegin(), entries.rend(), entry);
    if (at == entries.rend())
        return;
    entries.erase(std::next(at).base());
    WriteRecord(gRecords[index]);
}

// Notes the name for the open run, keeping what stands there. `linkFirst`:
// a second name of the file is enough, since it is replaced by a rename
// and never written in place; otherwise, or where no second name can be
// made, the file is renamed aside.
int Keep(int folder, const std::string& name, const std::string& path, bool linkFirst)
{
    gLatestKept.clear();
    if (!gOpenRun || Noted(path))
        return 0;
    if (!PlainName(name))
        return EINVAL;
    Change change;
    change.path = path;
    change.name = name;
    struct stat old;
    if (::fstatat(folder, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT)
            return errno;
        change.entry = "made\t" + name;
    } else if (S_ISDIR(old.st_mode)) {
        return EISDIR;  // no file to keep, and none to write there
    } else {
        // A name no file holds yet: a kept copy another run left under the
        // same name (its process had this one's id) is not replaced.
        struct stat taken;
        for (int attempt = 0; attempt < 100 && (change.kept.empty() || ::fstatat(folder, change.kept.c_str(), &taken,
                                                                                  AT_SYMLINK_NOFOLLOW) == 0);
             ++attempt)
            change.kept = WorkFileName(name, ".kept");
        change.entry = "kept\t" + name + "\t" + change.kept;
    }
    if (const int error = Note(folder, ParentOf(path), change.entry, change.record))
        return error;
    if (!change.kept.empty() &&
        !(linkFirst && ::linkat(folder, name.c_str(), folder, change.kept.c_str(), 0) == 0)) {
        if (::renameat2(folder, name.c_str(), folder, change.kept.c_str(), RENAME_NOREPLACE) != 0) {
            const int error = errno;
            Unnote(change.record, change.entry);
            return error;
        }
        change.aside = true;
    }
    change.folder = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (change.folder < 0) {
        const int error = errno;
        if (change.aside)
            ::renameat(folder, change.kept.c_str(), folder, name.c_str());
        else if (!change.kept.empty())
            ::unlinkat(folder, change.kept.c_str(), 0);
        Unnote(change.record, change.entry);
        return error;
    }
    gChanges.push_back(std::move(change));
    gLatestKept = path;
    return 0;
}

// Where the change's name is now: its path, unless its folder no longer
// stands there; then the folder's path now, as the system tells it.
std::string PathNow(const Change& change)
{
    struct stat named, held;
    if (::stat(ParentOf(change.path).c_str(), &named) == 0 && ::fstat(change.folder, &held) == 0 &&
        named.st_dev == held.st_dev && named.st_ino == held.st_ino)
        return change.path;
    char link[4096];
    const std::string proc = "/proc/self/fd/" + std::to_string(change.folder);
    const ssize_t n = ::readlink(proc.c_str(), link, sizeof link);
    const std::size_t size = n > 0 ? static_cast<std::size_t>(n) : 0;
    const std::string now = size < sizeof link ? std::string(link, size) : std::string();
    // A folder removed has no path now: the one it had is the best name.
    const std::string removed = " (deleted)";
    if (now.empty() || (now.size() > removed.size() && now.compare(now.size() - removed.size(), removed.size(),
                                                                   removed) == 0))
        return change.path;
    return now + "/" + change.name;
}

// Removes the folder `name` of `parent` if it is still the one with that
// identity and empty: never one that took its name meanwhile.
void RemoveFolderMade(int parent, const std::string& name, dev_t device, ino_t inode)
{
    const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat status;
    const bool same = ::fstat(fd, &status) == 0 && status.st_dev == device && status.st_ino == inode;
    ::close(fd);
    if (same)
        ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

// `keep`: a change could not be undone, so the records stay for the next
// run to try again once this one is gone.
void RemoveRecords(bool keep = false)
{
    const std::string name = RecordName();
    for (Record& record : gRecords) {
        if (!keep)
            ::unlinkat(record.folder, name.c_str(), 0);
        ::close(record.file);
        ::close(record.folder);
    }
    gRecords.clear();
}

void CloseAll()
{
    for (const Change& change : gChanges)
        ::close(change.folder);
    for (const FolderMade& folder : gFoldersMade)
        ::close(folder.parent);
    gChanges.clear();
    gFoldersMade.clear();
    gLatestKept.clear();
    gFollowed.clear();
}

// One entry of a stopped run's record.
struct Entry {
    enum Kind { Kept, Made, Folder } kind = Made;
    std::string name;
    std::string kept;
    dev_t device = 0;
    ino_t inode = 0;
};

bool ParseNumber(const std::string& text, unsigned long long& value)
{
    if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    errno = 0;
    value = std::strtoull(text.c_str(), nullptr, 10);
    return errno == 0;
}

// The entries of a record of the run `pid`, or the reason it is not one
// the program writes.
std::string ParseRecord(const std::string& text, long pid, std::vector<Entry>& entries, bool& succeeded)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            return "it ends inside a line";
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (lines.size() < 2 || lines[0] != kRecordHead || lines[1] != "run\t" + std::to_string(pid))
        return "it does not begin as a record of that run";
    succeeded = false;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        if (succeeded)
            return "a line follows its end";
        std::vector<std::string> fields;
        for (std::size_t from = 0;;) {
            const std::size_t tab = lines[i].find('\t', from);
            fields.push_back(lines[i].substr(from, tab == std::string::npos ? std::string::npos : tab - from));
            if (tab == std::string::npos)
                break;
            from = tab + 1;
        }
        const std::string where = "line " + std::to_string(i + 1);
        Entry entry;
        unsigned long long device = 0, inode = 0;
        if (fields[0] == "succeeded" && fields.size() == 1) {
            succeeded = true;
            continue;
        } else if (fields[0] == "kept" && fields.size() == 3) {
            entry.kind = Entry::Kept;
            entry.name = fields[1];
            entry.kept = fields[2];
            if (!IsWorkFileOf(entry.kept, entry.name, pid, ".kept"))
                return where + " names a kept copy the program would not name so";
        } else if (fields[0] == "made" && fields.size() == 2) {
            entry.kind = Entry::Made;
            entry.name = fields[1];
        } else if (fields[0] == "folder" && fields.size() == 4 && ParseNumber(fields[2], device) &&
                   ParseNumber(fields[3], inode)) {
            entry.kind = Entry::Folder;
            entry.name = fields[1];
            entry.device = static_cast<dev_t>(device);
            entry.inode = static_cast<ino_t>(inode);
        } else {
            return where + " is not one the program writes";
        }
        if (!PlainName(entry.name))
            return where + " names a file outside the folder";
        entries.push_back(entry);
    }
    return std::string();
}

std::string Joined(const std::string& shown, const std::string& name)
{
    return shown.empty() ? name : shown + "/" + name;
}

// Undoes what the record says, in the reverse order of the changes.
// False when something could not be undone.
bool Undo(int folder, const std::string& shown, long pid, const std::vector<Entry>& entries, bool succeeded,
          StoppedRuns& result)
{
    bool undone = true;
    const auto note = [&](UndoneChange::Kind kind, const std::string& name, int error) {
        result.undone.push_back({pid, {kind, Joined(shown, name), error}});
        undone = undone && kind != UndoneChange::NotPutBack;
    };
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        struct stat status;
        if (entry->kind == Entry::Kept) {
            if (::fstatat(folder, entry->kept.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno != ENOENT)
                    note(UndoneChange::NotPutBack, entry->name, errno);
            } else if (succeeded) {
                ::unlinkat(folder, entry->kept.c_str(), 0);
            } else if (::renameat(folder, entry->kept.c_str(), folder, entry->name.c_str()) == 0) {
                note(UndoneChange::PutBack, entry->name, 0);
            } else {
                note(UndoneChange::NotPutBack, entry->name, errno);
            }
        } else if (succeeded) {
            continue;
        } else if (entry->kind == Entry::Made) {
            if (::fstatat(folder, entry->name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno != ENOENT)
                    note(UndoneChange::NotPutBack, entry->name, errno);
            } else if (S_ISDIR(status.st_mode)) {
                note(UndoneChange::NotPutBack, entry->name, EISDIR);
            } else if (::unlinkat(folder, entry->name.c_str(), 0) == 0) {
                note(UndoneChange::Removed, entry->name, 0);
            } else {
                note(UndoneChange::NotPutBack, entry->name, errno);
            }
        } else {
            const int inside = ::openat(folder, entry->name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (inside < 0)
                continue;
            struct stat status;
            if (::fstat(inside, &status) == 0 && status.st_dev == entry->device && status.st_ino == entry->inode) {
                const StoppedRuns below = PutBackStoppedRuns(inside, Joined(shown, entry->name));
                result.undone.insert(result.undone.end(), below.undone.begin(), below.undone.end());
                result.untrusted.insert(result.untrusted.end(), below.untrusted.begin(), below.untrusted.end());
                undone = undone && !below.Failed();
                ::unlinkat(folder, entry->name.c_str(), AT_REMOVEDIR);
            }
            ::close(inside);
        }
    }
    return undone;
}

// The process id in a record's name (".zerulkan-run.PID-TOKEN.record");
// 0 for any other name.
long RecordPid(const std::string& name)
{
    const std::size_t prefix = sizeof kRecordPrefix - 1, suffix = sizeof kRecordSuffix - 1;
    if (name.size() <= prefix + suffix || name.compare(0, prefix, kRecordPrefix) != 0 ||
        name.compare(name.size() - suffix, suffix, kRecordSuffix) != 0)
        return 0;
    const std::string middle = name.substr(prefix, name.size() - prefix - suffix);
    const std::size_t dash = middle.find('-');
    unsigned long long pid = 0, token = 0;
    if (dash == std::string::npos || dash > 9 || middle[0] == '0' || !ParseNumber(middle.substr(0, dash), pid) ||
        !ParseNumber(middle.substr(dash + 1), token))
        return 0;
    return static_cast<long>(pid);
}

void FollowRecord(int folder, const std::string& shown, const std::string& name, long pid, StoppedRuns& result)
{
    const std::string named = "The record \"" + ShownText(Joined(shown, name)) +
                              "\" of a stopped run is left as it is, nothing done on its word: ";
    // A run alive rewrites its record by renaming a new one, locked first,
    // over it: the lock counts only on the file the name still holds.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const int file = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (file < 0) {
            if (errno != ENOENT)
                result.untrusted.push_back(named + "it cannot be read: " + std::strerror(errno));
            return;
        }
        struct stat held, now;
        if (::flock(file, LOCK_EX | LOCK_NB) != 0 || ::fstat(file, &held) != 0) {
            ::close(file);  // its run is alive
            return;
        }
        if (::fstatat(folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 || now.st_dev != held.st_dev ||
            now.st_ino != held.st_ino) {
            ::close(file);
            continue;
        }
        std::string why;
        std::string text;
        if (!S_ISREG(held.st_mode) || held.st_size > kRecordLimit) {
            why = "it is not a file the program writes";
        } else {
            text.resize(static_cast<std::size_t>(held.st_size));
            const ssize_t n = ::pread(file, &text[0], text.size(), 0);
            if (n != static_cast<ssize_t>(text.size()))
                why = std::string("it cannot be read whole: ") + std::strerror(n < 0 ? errno : EIO);
        }
        std::vector<Entry> entries;
        bool succeeded = false;
        if (why.empty())
            why = ParseRecord(text, pid, entries, succeeded);
        if (!why.empty()) {
            result.untrusted.push_back(named + why);
        } else if (Undo(folder, shown, pid, entries, succeeded, result)) {
            ::unlinkat(folder, name.c_str(), 0);
        }
        ::close(file);
        return;
    }
}

}  // namespace

RunChanges::RunChanges()
{
    if (gOpenRun)
        return;
    gOpenRun = this;
    mbOwner = true;
}

RunChanges::~RunChanges() { End(false); }

std::vector<UndoneChange> RunChanges::End(bool succeeded)
{
    std::vector<UndoneChange> undone;
    if (!mbOwner || mbEnded)
        return undone;
    mbEnded = true;
    // What happens after the end is no change of this run's.
    gOpenRun = nullptr;
    if (succeeded) {
        // Said first, so that a run stopped while its kept copies go is
        // not undone by the next one.
        for (Record& record : gRecords) {
            record.entries.push_back("succeeded");
            if (WriteRecord(record) != 0)
                ::unlinkat(record.folder, RecordName().c_str(), 0);
        }
        for (const Change& change : gChanges)
            if (!change.kept.empty())
                ::unlinkat(change.folder, change.kept.c_str(), 0);
        RemoveRecords();
        CloseAll();
        return undone;
    }
    for (auto change = gChanges.rbegin(); change != gChanges.rend(); ++change) {
        if (change->kept.empty()) {
            if (::unlinkat(change->folder, change->name.c_str(), 0) == 0)
                undone.push_back({UndoneChange::Removed, PathNow(*change), 0});
            else if (errno != ENOENT)
                undone.push_back({UndoneChange::NotPutBack, PathNow(*change), errno});
        } else if (::renameat(change->folder, change->kept.c_str(), change->folder, change->name.c_str()) == 0) {
            undone.push_back({UndoneChange::PutBack, PathNow(*change), 0});
        } else {
            undone.push_back({UndoneChange::NotPutBack, PathNow(*change), errno});
        }
    }
    RemoveRecords(std::any_of(undone.begin(), undone.end(),
                              [](const UndoneChange& c) { return c.kind == UndoneChange::NotPutBack; }));
    // Deepest first; one that holds anything now is not the run's to remove.
    for (auto folder = gFoldersMade.rbegin(); folder != gFoldersMade.rend(); ++folder)
        RemoveFolderMade(folder->parent, folder->name, folder->device, folder->inode);
    CloseAll();
    return undone;
}

int KeepBeforeReplacing(int folder, const std::string& name, const std::string& path)
{
    return Keep(folder, name, path, true);
}

void ForgetLatestKeep(const std::string& path)
{
    if (gLatestKept != path || gChanges.empty() || gChanges.back().path != path)
        return;
    const Change& change = gChanges.back();
    if (change.aside)
        ::renameat(change.folder, change.kept.c_str(), change.folder, change.name.c_str());
    else if (!change.kept.empty())
        ::unlinkat(change.folder, change.kept.c_str(), 0);
    Unnote(change.record, change.entry);
    ::close(change.folder);
    gChanges.pop_back();
    gLatestKept.clear();
}

int KeepBeforeOthersWrite(const std::string& path)
{
    if (!gOpenRun || Noted(path))
        return 0;
    const int fd = ::open(ParentOf(path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // The other program may write into the file itself, or through a link
    // at its name: only a name made free keeps it.
    const int error = Keep(fd, NameOf(path), path, false);
    ::close(fd);
    return error;
}

int MakeFolderForRun(const std::string& folder)
{
    std::vector<std::string> missing;
    for (std::string at = folder; !at.empty();) {
        struct stat status;
        if (::stat(at.c_str(), &status) == 0 || errno != ENOENT)
            break;  // one that is no folder fails the mkdir below it
        missing.push_back(at);
        const std::size_t cut = at.find_last_of('/');
        at = cut == std::string::npos || cut == 0 ? std::string() : at.substr(0, cut);
    }
    for (auto at = missing.rbegin(); at != missing.rend(); ++at) {
        const std::size_t cut = at->find_last_of('/');
        const std::string name = cut == std::string::npos ? *at : at->substr(cut + 1);
        const int parent = ::open(ParentOf(*at).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (parent < 0)
            return errno;
        struct stat made;
        if (::mkdirat(parent, name.c_str(), 0777) != 0) {
            const int error = errno;
            ::close(parent);
            if (error != EEXIST)
                return error;
            continue;
        }
        if (!gOpenRun || ::fstatat(parent, name.c_str(), &made, AT_SYMLINK_NOFOLLOW) != 0) {
            ::close(parent);
            continue;
        }
        gFoldersMade.push_back({parent, name, made.st_dev, made.st_ino});
        // Recorded where the run keeps a record already: the folder a run
        // makes for its output is the next run's to write into.
        int error = 0;
        const long index = RecordIndex(parent, std::string(), false, error);
        if (index >= 0 && PlainName(name)) {
            gRecords[static_cast<std::size_t>(index)].entries.push_back(
                "folder\t" + name + "\t" + std::to_string(made.st_dev) + "\t" + std::to_string(made.st_ino));
            WriteRecord(gRecords[static_cast<std::size_t>(index)]);
        }
    }
    struct stat status;
    if (::stat(folder.c_str(), &status) != 0)
        return errno;
    return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
}

bool StoppedRuns::Failed() const
{
    return std::any_of(undone.begin(), undone.end(),
                       [](const Change& c) { return c.change.kind == UndoneChange::NotPutBack; });
}

StoppedRuns PutBackStoppedRuns(int folder, const std::string& shown)
{
    StoppedRuns result;
    struct stat status;
    if (gOpenRun && ::fstat(folder, &status) == 0)
        gFollowed.emplace_back(status.st_dev, status.st_ino);
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* const listing = listed < 0 ? nullptr : ::fdopendir(listed);
    if (!listing) {
        if (listed >= 0)
            ::close(listed);
        return result;
    }
    std::vector<std::pair<std::string, long>> records;
    while (const dirent* entry = ::readdir(listing)) {
        // This run's own record is locked, as a live run's is: its process
        // id may be that of a stopped run (a container's first process).
        const long pid = RecordPid(entry->d_name);
        if (pid != 0)
            records.emplace_back(entry->d_name, pid);
    }
    ::closedir(listing);
    std::sort(records.begin(), records.end());
    for (const auto& record : records)
        FollowRecord(folder, shown, record.first, record.second, result);
    // A record being rewritten when its run stopped left its work file.
    RemoveStaleWorkFilesAt(folder, {kRecordSuffix});
    return result;
}

std::string StoppedRunText(const StoppedRuns::Change& change)
{
    const std::string path = "\"" + ShownText(change.change.path) + "\"";
    const std::string run = std::to_string(change.run);
    switch (change.change.kind) {
    case UndoneChange::PutBack:
        return "Put back " + path + " as it was before run " + run + ", which was stopped";
    case UndoneChange::Removed:
        return "Removed " + path + ", which run " + run + " had made before it was stopped";
    case UndoneChange::NotPutBack:
        break;
    }
    return "Could not put back " + path + " as it was before run " + run + ", which was stopped: " +
           WriteFailureText(change.change.error);
}

void ShowStoppedRuns(const StoppedRuns& stopped)
{
    for (const std::string& text : stopped.untrusted)
        ShowRunNotice(text);
    for (const StoppedRuns::Change& change : stopped.undone)
        ShowRunNotice(StoppedRunText(change));
}

void SetRunNoticeShown(RunNoticeShown shown) { gNoticeShown = shown; }

void ShowRunNotice(const std::string& text)
{
    if (gNoticeShown) {
        gNoticeShown(text);
        return;
    }
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}
