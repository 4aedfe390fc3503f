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

const char kRecordHead[] = "zerulkan run record 2";
// The head of a record that names its files by name alone.
const char kNameOnlyHead[] = "zerulkan run record";
const char kRecordPrefix[] = ".zerulkan-run.";
const char kRecordSuffix[] = ".record";
// No record the program writes comes near it.
constexpr off_t kRecordLimit = 1 << 20;
// A run makes folders a level or two below the one it writes into; a
// chain of records deeper than this is none a run wrote.
constexpr int kFolderDepth = 8;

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

// What a record holds of a file or folder, so that a name it acts on is
// known for what the run made or kept, not by the name alone: "\tDEV\tINO\tUID".
std::string Identity(const struct stat& status)
{
    return "\t" + std::to_string(status.st_dev) + "\t" + std::to_string(status.st_ino) + "\t" +
           std::to_string(status.st_uid);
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
    HoldWorkFile(work);
    int why = WriteAll(file, text.data(), text.size()) ? 0 : errno;
    if (why == 0 && ::flock(file, LOCK_EX | LOCK_NB) != 0)
        why = errno;
    if (why == 0 && ::renameat(record.folder, work.c_str(), record.folder, name.c_str()) != 0)
        why = errno;
    if (why != 0)
        ::unlinkat(record.folder, work.c_str(), 0);
    LetGoWorkFile(work);
    if (why != 0) {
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

// A name another program was asked to write ("asked") is recorded by what
// it holds at the run's next change, in any folder, once that program's
// turn is over: until then a run stopped cannot tell that program's file
// from anyone's.
void RecordWhatOthersWrote()
{
    for (Record& record : gRecords) {
        bool changed = false;
        for (std::string& entry : record.entries) {
            struct stat written;
            if (entry.compare(0, 6, "asked\t") == 0 &&
                ::fstatat(record.folder, entry.c_str() + 6, &written, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISREG(written.st_mode)) {
                entry = "made\t" + entry.substr(6) + Identity(written);
                changed = true;
            }
        }
        if (changed)
            WriteRecord(record);
    }
}

// Adds the entry to the record of the folder, written whole before the
// change it names is made. 0 or the error number.
int Note(int folder, const std::string& shown, const std::string& entry, std::size_t& index)
{
    RecordWhatOthersWrote();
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

// The entry of a name where the run puts the file `replacement` of the
// same folder (by a rename, which keeps what it is), or, without one, that
// another program is asked to write. Empty, with errno set, when the
// replacement cannot be looked at.
std::string MadeEntry(int folder, const std::string& name, const std::string* replacement)
{
    if (!replacement)
        return "asked\t" + name;
    struct stat status;
    if (::fstatat(folder, replacement->c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return std::string();
    return "made\t" + name + Identity(status);
}

// Notes the name for the open run, keeping what stands there: a second
// name of the file when it is replaced by `replacement` (a rename; it is
// never written in place); otherwise, or where no second name can be
// made, the file is renamed aside.
int Keep(int folder, const std::string& name, const std::string& path, const std::string* replacement)
{
    gLatestKept.clear();
    if (!gOpenRun)
        return 0;
    if (!PlainName(name))
        return EINVAL;
    const auto noted = std::find_if(gChanges.begin(), gChanges.end(), [&](const Change& c) { return c.path == path; });
    if (noted != gChanges.end()) {
        if (!noted->kept.empty())
            return 0;  // its kept copy goes back whatever stands there
        // A name the run made, made again: what stands there now is the
        // run's too.
        const std::string entry = MadeEntry(folder, name, replacement);
        std::size_t index = 0;
        return entry.empty() ? errno : Note(folder, ParentOf(path), entry, index);
    }
    Change change;
    change.path = path;
    change.name = name;
    struct stat old;
    if (::fstatat(folder, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT)
            return errno;
        change.entry = MadeEntry(folder, name, replacement);
        if (change.entry.empty())
            return errno;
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
        // The copy is the file that stands there now, by a second name or
        // renamed: it keeps what it is.
        change.entry = "kept\t" + name + "\t" + change.kept + Identity(old);
    }
    if (const int error = Note(folder, ParentOf(path), change.entry, change.record))
        return error;
    if (!change.kept.empty() &&
        !(replacement && ::linkat(folder, name.c_str(), folder, change.kept.c_str(), 0) == 0)) {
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

// Puts the kept copy back at its name: 0 or the error number. A copy that
// is a second name of the file at that name (a run stopped between keeping
// and replacing it) has nothing to put back, and a rename of one name of
// a file over another would leave both: it goes.
int PutBackKept(int folder, const std::string& kept, const std::string& name)
{
    struct stat copy, named;
    if (::fstatat(folder, kept.c_str(), &copy, AT_SYMLINK_NOFOLLOW) == 0 &&
        ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && copy.st_dev == named.st_dev &&
        copy.st_ino == named.st_ino)
        return ::unlinkat(folder, kept.c_str(), 0) == 0 ? 0 : errno;
    return ::renameat(folder, kept.c_str(), folder, name.c_str()) == 0 ? 0 : errno;
}

// Makes the folder `name` of `parent`, where the run keeps the record
// `index`, so that the record names it, by what it is, before it stands
// at its name: made under a work name, recorded, then renamed to its name
// (never over anything). A run stopped before the rename leaves an empty
// work folder, which the next run removes. 0, the error number, or -1
// where the file system cannot rename without replacing: then the folder
// is made at its name directly, and not recorded.
int MakeRecordedFolder(int parent, const std::string& name, std::size_t index)
{
    const std::string work = WorkFileName(name, ".tmp");
    if (::mkdirat(parent, work.c_str(), 0777) != 0)
        return errno;
    HoldWorkFile(work);
    struct stat made;
    int error = ::fstatat(parent, work.c_str(), &made, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
    if (error == 0) {
        const std::string entry = "folder\t" + name + Identity(made);
        Record& record = gRecords[index];
        record.entries.push_back(entry);
        if ((error = WriteRecord(record)) != 0) {
            record.entries.pop_back();
        } else if (::renameat2(parent, work.c_str(), parent, name.c_str(), RENAME_NOREPLACE) != 0) {
            error = errno;
            Unnote(index, entry);
        }
    }
    if (error != 0)
        ::unlinkat(parent, work.c_str(), AT_REMOVEDIR);
    LetGoWorkFile(work);
    return error == EINVAL ? -1 : error;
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

// One entry of a stopped run's record, with what the run made or kept
// there: a kept copy, a file or folder made (none for a name another
// program was asked to write).
struct Entry {
    enum Kind { Kept, Made, Asked, Folder } kind = Made;
    std::string name;
    std::string kept;
    dev_t device = 0;
    ino_t inode = 0;
    uid_t owner = 0;
    std::size_t line = 0;

    bool Is(const struct stat& status) const
    {
        return status.st_dev == device && status.st_ino == inode && status.st_uid == owner;
    }
};

bool ParseNumber(const std::string& text, unsigned long long& value)
{
    if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    errno = 0;
    value = std::strtoull(text.c_str(), nullptr, 10);
    return errno == 0;
}

// The identity in the last three fields.
bool ParseIdentity(const std::vector<std::string>& fields, Entry& entry)
{
    unsigned long long device = 0, inode = 0, owner = 0;
    const std::size_t n = fields.size();
    if (n < 3 || !ParseNumber(fields[n - 3], device) || !ParseNumber(fields[n - 2], inode) ||
        !ParseNumber(fields[n - 1], owner) || owner > static_cast<uid_t>(-1))
        return false;
    entry.device = static_cast<dev_t>(device);
    entry.inode = static_cast<ino_t>(inode);
    entry.owner = static_cast<uid_t>(owner);
    return true;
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
    if (!lines.empty() && lines[0] == kNameOnlyHead)
        return "it names what its run changed by name alone (an earlier version of the program wrote it)";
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
        entry.line = i + 1;
        if (fields[0] == "succeeded" && fields.size() == 1) {
            succeeded = true;
            continue;
        } else if (fields[0] == "kept" && fields.size() == 6 && ParseIdentity(fields, entry)) {
            entry.kind = Entry::Kept;
            entry.kept = fields[2];
            if (!IsWorkFileOf(entry.kept, fields[1], pid, ".kept"))
                return where + " names a kept copy the program would not name so";
        } else if (fields[0] == "made" && fields.size() == 5 && ParseIdentity(fields, entry)) {
            entry.kind = Entry::Made;
        } else if (fields[0] == "asked" && fields.size() == 2) {
            entry.kind = Entry::Asked;
        } else if (fields[0] == "folder" && fields.size() == 5 && ParseIdentity(fields, entry)) {
            entry.kind = Entry::Folder;
        } else {
            return where + " is not one the program writes";
        }
        entry.name = fields[1];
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

// Whether the file `status` at the name is one the run put there: a run
// that wrote a name more than once has a "made" line for each.
bool MadeByRun(const std::vector<Entry>& entries, const std::string& name, const struct stat& status)
{
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) {
        return e.kind == Entry::Made && e.name == name && S_ISREG(status.st_mode) && e.Is(status);
    });
}

bool AskedOf(const std::vector<Entry>& entries, const std::string& name)
{
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& e) { return e.kind == Entry::Asked && e.name == name; });
}

// Why the record is not followed: a name it acts on that holds something
// else now than what the run made or kept there. Empty when each holds
// what the run left, or nothing.
std::string NotTheRuns(int folder, const std::vector<Entry>& entries, bool succeeded)
{
    for (const Entry& entry : entries) {
        const std::string where = "line " + std::to_string(entry.line) + " names \"";
        struct stat status;
        if (entry.kind == Entry::Kept) {
            if (::fstatat(folder, entry.kept.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && !entry.Is(status))
                return where + ShownText(entry.kept) + "\", which is not the copy the run kept";
        } else if (succeeded || entry.kind == Entry::Asked ||
                   ::fstatat(folder, entry.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        } else if (entry.kind == Entry::Made) {
            // One another program was asked to write may hold its file.
            if (!MadeByRun(entries, entry.name, status) && !AskedOf(entries, entry.name))
                return where + ShownText(entry.name) + "\", which is not the file the run made";
        } else if (!S_ISDIR(status.st_mode) || !entry.Is(status)) {
            return where + ShownText(entry.name) + "\", which is not the folder the run made";
        }
    }
    return std::string();
}

void FollowRecord(int folder, const std::string& shown, const std::string& name, long pid, int depth,
                  StoppedRuns& result);

// Undoes what the record says, in the reverse order of the changes, each
// name only if it still holds what the run made or kept there.
// False when something could not be undone.
bool Undo(int folder, const std::string& shown, const std::string& record, long pid, int depth,
          const std::vector<Entry>& entries, bool succeeded, StoppedRuns& result)
{
    bool undone = true;
    const auto note = [&](UndoneChange::Kind kind, const std::string& name, int error) {
        result.undone.push_back({pid, {kind, Joined(shown, name), error}});
        undone = undone && kind != UndoneChange::NotPutBack;
    };
    std::vector<std::string> left;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        struct stat status;
        if (entry->kind == Entry::Kept) {
            if (::fstatat(folder, entry->kept.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno != ENOENT)
                    note(UndoneChange::NotPutBack, entry->name, errno);
            } else if (!entry->Is(status)) {
                continue;  // not the run's copy: nothing done with it
            } else if (succeeded) {
                ::unlinkat(folder, entry->kept.c_str(), 0);
            } else if (const int error = PutBackKept(folder, entry->kept, entry->name)) {
                note(UndoneChange::NotPutBack, entry->name, error);
            } else {
                note(UndoneChange::PutBack, entry->name, 0);
            }
        } else if (succeeded) {
            continue;
        } else if (entry->kind == Entry::Made || entry->kind == Entry::Asked) {
            if (::fstatat(folder, entry->name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno != ENOENT)
                    note(UndoneChange::NotPutBack, entry->name, errno);
            } else if (MadeByRun(entries, entry->name, status)) {
                if (::unlinkat(folder, entry->name.c_str(), 0) == 0)
                    note(UndoneChange::Removed, entry->name, 0);
                else
                    note(UndoneChange::NotPutBack, entry->name, errno);
            } else if (entry->kind == Entry::Asked &&
                       std::find(left.begin(), left.end(), entry->name) == left.end()) {
                left.push_back(entry->name);
                result.untrusted.push_back("Left \"" + ShownText(Joined(shown, entry->name)) +
                                           "\" as it is: another program was to write it for run " +
                                           std::to_string(pid) + ", which was stopped before it could tell "
                                           "what that program wrote");
            }
        } else {
            const int inside = ::openat(folder, entry->name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (inside < 0)
                continue;
            if (::fstat(inside, &status) == 0 && entry->Is(status)) {
                // What the run changed in a folder it made is in its record
                // there, and nothing but that run's record is followed in
                // it: one of any other run means the folder is not only
                // this run's, and a record that leads deeper than any run
                // makes its folders is none a run wrote.
                StoppedRuns below;
                if (depth + 1 < kFolderDepth)
                    FollowRecord(inside, Joined(shown, entry->name), record, pid, depth + 1, below);
                else
                    below.untrusted.push_back("The record \"" + ShownText(Joined(shown, record)) +
                                              "\" of a stopped run is followed no deeper than " +
                                              std::to_string(kFolderDepth) + " folders: \"" +
                                              ShownText(Joined(shown, entry->name)) + "\" is left as it is");
                result.undone.insert(result.undone.end(), below.undone.begin(), below.undone.end());
                result.untrusted.insert(result.untrusted.end(), below.untrusted.begin(), below.untrusted.end());
                undone = undone && !below.Failed();
                RemoveStaleWorkFilesAt(inside, {kRecordSuffix}, true);
                ::unlinkat(folder, entry->name.c_str(), AT_REMOVEDIR);  // only if it holds nothing now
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

// Follows one record (`depth` folders below the one whose records are
// followed). A record is followed only when the run's own user wrote it:
// another user's could name this user's files, which that user could not
// remove or replace, and the run would do it for them.
void FollowRecord(int folder, const std::string& shown, const std::string& name, long pid, int depth,
                  StoppedRuns& result)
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
        } else if (held.st_uid != ::geteuid()) {
            why = "it belongs to another user";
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
        if (why.empty())
            why = NotTheRuns(folder, entries, succeeded);
        if (!why.empty()) {
            result.untrusted.push_back(named + why);
        } else if (Undo(folder, shown, name, pid, depth, entries, succeeded, result)) {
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
        } else if (const int error = PutBackKept(change->folder, change->kept, change->name)) {
            undone.push_back({UndoneChange::NotPutBack, PathNow(*change), error});
        } else {
            undone.push_back({UndoneChange::PutBack, PathNow(*change), 0});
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

int KeepBeforeReplacing(int folder, const std::string& name, const std::string& path,
                        const std::string& replacement)
{
    return Keep(folder, name, path, &replacement);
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
    if (!gOpenRun)
        return 0;
    const int fd = ::open(ParentOf(path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // The other program may write into the file itself, or through a link
    // at its name: only a name made free keeps it.
    const int error = Keep(fd, NameOf(path), path, nullptr);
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
        // Recorded where the run keeps a record already: the folder a run
        // makes for its output is the next run's to write into.
        int error = 0;
        const long index = gOpenRun && PlainName(name) ? RecordIndex(parent, std::string(), false, error) : -1;
        error = index >= 0 ? MakeRecordedFolder(parent, name, static_cast<std::size_t>(index)) : -1;
        if (error == -1)
            error = ::mkdirat(parent, name.c_str(), 0777) == 0 ? 0 : errno;
        struct stat made;
        if (error != 0) {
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
        FollowRecord(folder, shown, record.first, record.second, 0, result);
    // A record being rewritten when its run stopped left its work file, a
    // folder being made its work folder.
    RemoveStaleWorkFilesAt(folder, {kRecordSuffix}, true);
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
