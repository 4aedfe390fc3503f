#include "framework/base/OutputFolderLock.h"

#include "framework/base/Paths.h"
#include "framework/base/Utilities.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

OutputFolderClaim* gOpenClaim = nullptr;

std::string FolderOf(const std::string& workDirectory)
{
    const std::string expanded = ExpandPath(workDirectory);
    const std::size_t cut = expanded.rfind('/');
    if (cut == std::string::npos)
        return ".";
    return cut == 0 ? std::string("/") : expanded.substr(0, cut);
}

}  // namespace

OutputFolderClaim::OutputFolderClaim(const std::string& workDirectory) : mFolder(FolderOf(workDirectory))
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

void OutputFolderClaim::Hold()
{
    if (mFd >= 0)
        return;
    MakeDirs(mFolder);
    // Not inherited: a child process would keep the folder locked past the claim.
    const int fd = ::open(mFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened cannot be written to either; the
    // write fails in its own way.
    if (fd < 0)
        return;
    mFd = fd;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return;
    if (errno == EWOULDBLOCK) {
        std::fprintf(stderr, "Waiting for another run to finish writing into \"%s\"\n", ShownText(mFolder).c_str());
        std::fflush(stderr);
    }
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

void HoldClaimedOutputFolder()
{
    if (gOpenClaim)
        gOpenClaim->Hold();
}
