// Two generations into one output folder would leave a mix of both cores:
// every file is whole, the set is not. So a generation claims its folder,
// and from the first file it writes to the end of the claim it holds an
// exclusive lock on the folder itself (no lock file is left in it). Another
// process that claims the same folder waits at its own first write until the
// first lets go; claims on different folders never wait for each other.
#pragma once

#include <string>

class OutputFolderClaim {
public:
    // Claims the folder `workDirectory` names (its text up to its last
    // separator, variables expanded; the working folder when it has none).
    // Nothing is locked yet. A claim made while another of this process is
    // open leaves that one in charge: one generation may call another.
    explicit OutputFolderClaim(const std::string& workDirectory);
    ~OutputFolderClaim();
    OutputFolderClaim(const OutputFolderClaim&) = delete;
    OutputFolderClaim& operator=(const OutputFolderClaim&) = delete;

    // The folder the claim locks.
    const std::string& Folder() const { return mFolder; }

private:
    friend void HoldClaimedOutputFolder();
    void Hold();

    std::string mFolder;
    bool mbOwner = false;
    int mFd = -1;
};

// Called before each file is written: the open claim, if any, takes its
// folder's lock the first time, creating the folder if need be; while
// another process holds it, this waits, saying so on stderr once.
void HoldClaimedOutputFolder();
