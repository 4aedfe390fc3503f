#include "framework/base/RunChanges.h"

#include "framework/base/Paths.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One name the run changed: what stood there is kept under `kept` in the
// same folder, or nothing stood there (`kept` empty).
struct Change {
    std::string path;
    int folder = -1;
    std::string name;
    std::string kept;
};

RunChanges* gOpenRun = nullptr;
std::vector<Change> gChanges;
std::vector<std::string> gFoldersMade;
// The path the latest keep noted, for ForgetLatestKeep; empty when it
// noted nothing.
std::string gLatestKept;

bool Noted(const std::string& path)
{
    return std::any_of(gChanges.begin(), gChanges.end(), [&](const Change& c) { return c.path == path; });
}

// A copy with the file's bytes, permission bits and times, for a file that
// cannot get a second name, or that another program may write in place.
int CopyFile(int folder, const std::string& from, const std::string& to, const struct stat& status)
{
    const int in = ::openat(folder, from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (in < 0)
        return errno;
    const int out = ::openat(folder, to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return error;
    }
    int why = 0;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            why = errno;
            break;
        }
        if (!WriteAll(out, buffer, static_cast<std::size_t>(n))) {
            why = errno;
            break;
        }
    }
    if (why == 0 && ::fchmod(out, status.st_mode & 07777) != 0)
        why = errno;
    const timespec times[2] = {status.st_atim, status.st_mtim};
    if (why == 0 && ::futimens(out, times) != 0)
        why = errno;
    if (::close(out) != 0 && why == 0)
        why = errno;
    ::close(in);
    if (why != 0)
        ::unlinkat(folder, to.c_str(), 0);
    return why;
}

// A symbolic link made anew with the same target and time: a link of
// another user's may not get a second name where links are protected.
int CopyLink(int folder, const std::string& from, const std::string& to, const struct stat& status)
{
    std::string target(static_cast<std::size_t>(status.st_size) + 1, '\0');
    const ssize_t n = ::readlinkat(folder, from.c_str(), &target[0], target.size());
    if (n < 0)
        return errno;
    target.resize(static_cast<std::size_t>(n));
    if (::symlinkat(target.c_str(), folder, to.c_str()) != 0)
        return errno;
    const timespec times[2] = {status.st_atim, status.st_mtim};
    ::utimensat(folder, to.c_str(), times, AT_SYMLINK_NOFOLLOW);
    return 0;
}

// Notes the name for the open run, keeping what stands there. `linkFirst`:
// a second name of the file is enough, since it is replaced by a rename
// and never written in place.
int Keep(int folder, const std::string& name, const std::string& path, bool linkFirst)
{
    gLatestKept.clear();
    if (!gOpenRun || Noted(path))
        return 0;
    Change change;
    change.path = path;
    change.name = name;
    struct stat old;
    if (::fstatat(folder, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT)
            return errno;
    } else {
        change.kept = WorkFileName(name, ".kept");
        const bool linked = linkFirst && ::linkat(folder, name.c_str(), folder, change.kept.c_str(), 0) == 0;
        const int linkError = errno;
        if (!linked) {
            int error = linkFirst ? linkError : EPERM;
            if (S_ISREG(old.st_mode))
                error = CopyFile(folder, name, change.kept, old);
            else if (S_ISLNK(old.st_mode) && linkFirst)
                error = CopyLink(folder, name, change.kept, old);
            if (error != 0)
                return error;
        }
    }
    change.folder = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (change.folder < 0) {
        const int error = errno;
        if (!change.kept.empty())
            ::unlinkat(folder, change.kept.c_str(), 0);
        return error;
    }
    gChanges.push_back(std::move(change));
    gLatestKept = path;
    return 0;
}

void CloseAll()
{
    for (const Change& change : gChanges)
        ::close(change.folder);
    gChanges.clear();
    gFoldersMade.clear();
    gLatestKept.clear();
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
        for (const Change& change : gChanges)
            if (!change.kept.empty())
                ::unlinkat(change.folder, change.kept.c_str(), 0);
        CloseAll();
        return undone;
    }
    for (auto change = gChanges.rbegin(); change != gChanges.rend(); ++change) {
        if (change->kept.empty()) {
            if (::unlinkat(change->folder, change->name.c_str(), 0) == 0)
                undone.push_back({UndoneChange::Removed, change->path, 0});
            else if (errno != ENOENT)
                undone.push_back({UndoneChange::NotPutBack, change->path, errno});
        } else if (::renameat(change->folder, change->kept.c_str(), change->folder, change->name.c_str()) == 0) {
            undone.push_back({UndoneChange::PutBack, change->path, 0});
        } else {
            undone.push_back({UndoneChange::NotPutBack, change->path, errno});
        }
    }
    // Deepest first; one that holds anything now is not the run's to remove.
    for (auto folder = gFoldersMade.rbegin(); folder != gFoldersMade.rend(); ++folder)
        ::rmdir(folder->c_str());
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
    if (!change.kept.empty())
        ::unlinkat(change.folder, change.kept.c_str(), 0);
    ::close(change.folder);
    gChanges.pop_back();
    gLatestKept.clear();
}

void KeepBeforeOthersWrite(const std::string& path)
{
    if (!gOpenRun || Noted(path))
        return;
    const int fd = ::open(ParentOf(path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // The other program may write into the file itself: only a copy keeps it.
    Keep(fd, path.substr(path.rfind('/') + 1), path, false);
    ::close(fd);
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
        if (::mkdir(at->c_str(), 0777) == 0) {
            if (gOpenRun)
                gFoldersMade.push_back(*at);
        } else if (errno != EEXIST) {
            return errno;
        }
    }
    struct stat status;
    if (::stat(folder.c_str(), &status) != 0)
        return errno;
    return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
}
