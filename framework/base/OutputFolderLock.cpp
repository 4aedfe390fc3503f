#include "framework/base/OutputFolderLock.h"

#include "framework/base/Paths.h"
#include "framework/base/RunChanges.h"
#include "framework/base/StopSignals.h"
#include "framework/base/Utilities.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

OutputFolderClaim* gOpenClaim = nullptr;
OutputFolderWaitShown gWaitBegins = nullptr;
OutputFolderWaitShown gWaitEnds = nullptr;
OutputFolderWaitGoesOn gWaitGoesOn = nullptr;

// A folder replaced again on every try is not one a run can lock.
constexpr int kLockAttempts = 20;

// How often a wait for another run's lock asks for it again.
constexpr int kLockRetryMs = 50;

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

OutputFolderClaim::OutputFolderClaim(const std::string& workDirectory) : mFolder(ParentOf(ExpandPath(workDirectory)))
{
    if (gOpenClaim)
        return;
    gOpenClaim = this;
    mbOwner = true;
}

OutputFolderClaim::~OutputFolderClaim()
{
    if (!mbOwner)
        return;
    // Closing the folder's only descriptor lets the lock go.
    if (mFd >= 0)
        ::close(mFd);
    gOpenClaim = nullptr;
}

int OutputFolderClaim::Refuse(int error, const std::string& why)
{
    mError = error;
    mWhy = "the output folder \"" + ShownText(mFolder) + "\" " + why;
    return error;
}

int OutputFolderClaim::Hold()
{
    if (mFd >= 0 || mError != 0)
        return mError;
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        if (const int error = MakeFolderForRun(mFolder))
            return Refuse(error, std::string("cannot be created: ") + std::strerror(error));
        // Not inherited: a child process would keep the folder locked past
        // the claim. A folder is locked through a descriptor of its own,
        // which only reading opens: a folder that can be written but not
        // read cannot be locked, and is not written without its lock.
        const int fd = ::open(mFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            const int error = errno;
            return Refuse(error, std::string("cannot be locked: ") + std::strerror(error) +
                                     (error == EACCES ? " (the lock needs the folder to be readable)" : ""));
        }
        int locked = ::flock(fd, LOCK_EX | LOCK_NB);
        if (locked != 0 && errno == EWOULDBLOCK) {
            if (!mbSaidWaiting) {
                std::fprintf(stderr, "Waiting for another run to finish writing into \"%s\"\n",
                             ShownText(mFolder).c_str());
                std::fflush(stderr);
                mbSaidWaiting = true;
            }
            if (gWaitBegins)
                gWaitBegins(mFolder);
            // A run stopped from outside stops waiting within a moment.
            while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && (errno == EWOULDBLOCK || errno == EINTR)) {
                if (gWaitGoesOn)
                    gWaitGoesOn();
                if (WaitForStopSignal(kLockRetryMs))
                    break;
            }
            const int error = locked != 0 && StopSignal() != 0 ? EINTR : errno;
            if (gWaitEnds)
                gWaitEnds(mFolder);
            errno = error;
        }
        if (locked != 0) {
            const int error = errno;
            ::close(fd);
            if (StopSignal() != 0)
                return Refuse(error, std::string("was not locked: the run was stopped by ") +
                                         StopSignalName(StopSignal()) + " while it waited");
            return Refuse(error, std::string("cannot be locked: ") + std::strerror(error));
        }
        // While this waited, the folder may have been removed or replaced:
        // the lock counts only on the folder its path names now.
        struct stat named, held;
        if (::stat(mFolder.c_str(), &named) == 0 && ::fstat(fd, &held) == 0 && SameFile(named, held)) {
            mFd = fd;
            return PutBackStoppedRunsHere();
        }
        ::close(fd);
    }
    return Refuse(kOutputFolderReplaced, "was replaced again and again while it was locked");
}

int OutputFolderClaim::PutBackStoppedRunsHere()
{
    // A run that was stopped could not put back what it changed: whoever
    // holds the lock next does, before it writes.
    const StoppedRuns stopped = PutBackStoppedRuns(mFd, mFolder);
    ShowStoppedRuns(stopped);
    for (const StoppedRuns::Change& change : stopped.undone) {
        if (change.change.kind != UndoneChange::NotPutBack)
            continue;
        ::close(mFd);
        mFd = -1;
        return Refuse(change.change.error, "holds what run " + std::to_string(change.run) +
                                               " changed before it was stopped, and \"" +
                                               ShownText(change.change.path) + "\" could not be put back: " +
                                               WriteFailureText(change.change.error));
    }
    return 0;
}

int OutputFolderClaim::StillNamed() const
{
    if (mFd < 0)
        return 0;
    struct stat named, held;
    if (::stat(mFolder.c_str(), &named) == 0 && ::fstat(mFd, &held) == 0 && SameFile(named, held))
        return 0;
    return kOutputFolderReplaced;
}

int HoldClaimedOutputFolder(std::string* why)
{
    if (!gOpenClaim)
        return 0;
    const int error = gOpenClaim->Hold();
    if (error != 0 && why)
        *why = gOpenClaim->mWhy;
    return error;
}

int CheckClaimedOutputFolder() { return gOpenClaim ? gOpenClaim->StillNamed() : 0; }

void SetOutputFolderWaitShown(OutputFolderWaitShown begins, OutputFolderWaitShown ends, OutputFolderWaitGoesOn goesOn)
{
    gWaitBegins = begins;
    gWaitEnds = ends;
    gWaitGoesOn = goesOn;
}
