// Two generations into one output folder would leave a mix of both cores:
// every file is whole, the set is not. So a generation claims its folder,
// and from the first file it writes to the end of the claim it holds an
// exclusive lock on the folder itself (no lock file is left in it). Another
// process that claims the same folder waits at its own first write until the
// first lets go; claims on different folders never wait for each other.
// A folder that cannot be locked is not written into. What a run that was
// stopped left changed in it is put back first (RunChanges.h).
#pragma once

#include <string>

// The error number of a write into a claimed folder whose path no longer
// names the folder locked: it was removed or replaced during the run.
constexpr int kOutputFolderReplaced = -1000;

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
    friend int HoldClaimedOutputFolder(std::string* why);
    friend int CheckClaimedOutputFolder();
    int Hold();
    int Refuse(int error, const std::string& why);
    int PutBackStoppedRunsHere();
    int StillNamed() const;

    std::string mFolder;
    bool mbOwner = false;
    bool mbSaidWaiting = false;
    int mFd = -1;
    int mError = 0;
    std::string mWhy;
};

// Called before each file is written: the open claim, if any, takes its
// folder's lock the first time, creating the folder if need be; while
// another process holds it, this waits, saying so on stderr once, until it
// is let go or a stop signal comes (StopSignals.h: then the lock is not
// taken, "the output folder "out" was not locked: the run was stopped by
// SIGTERM while it waited"). 0 when
// the lock is held (or there is no claim); otherwise the error number, with
// the sentence that names the folder and the cause in `why` ("the output
// folder "out" cannot be locked: Permission denied ..."). A claim that
// failed once keeps failing.
int HoldClaimedOutputFolder(std::string* why = nullptr);

// 0 when no claim holds a lock or its folder's path still names the folder
// locked; kOutputFolderReplaced otherwise.
int CheckClaimedOutputFolder();

// Called as a wait for another run's lock begins and as it ends, with the
// folder: a window shows the user that it waits; and again and again while
// it lasts, between two tries for the lock: the window goes on being drawn
// and answering meanwhile. Null for nothing.
typedef void (*OutputFolderWaitShown)(const std::string& folder);
typedef void (*OutputFolderWaitGoesOn)();
void SetOutputFolderWaitShown(OutputFolderWaitShown begins, OutputFolderWaitShown ends,
                              OutputFolderWaitGoesOn goesOn = nullptr);
