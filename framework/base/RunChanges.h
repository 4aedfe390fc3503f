// What a run changed in the folders it wrote into, kept until the run ends:
// a build trusts the output folder, so a run that fails must leave it as
// it found it, also after its files reached it. While a RunChanges is open,
// every file a StagedFile (Paths.h) puts in place, and every file another
// program is about to write for the run, first has what stands at its name
// kept beside it under a work name (Paths.h, ".kept": a second name of the
// same file where the file system allows one, else a copy with its bytes,
// mode and time of last change); a name where nothing stood is noted as
// made by the run, as is every folder made for it (MakeFolderForRun). At the
// run's end the kept copies go after a success; after a failure each is
// renamed back into place, and the files and folders the run made are
// removed. A run killed midway leaves its kept copies for the stale-file
// rule (RemoveStaleWorkFiles) to remove.
#pragma once

#include <string>
#include <vector>

// What the end of a failed run did to one name.
struct UndoneChange {
    enum Kind {
        PutBack,     // what stood there before the run stands there again
        Removed,     // the file the run made is gone
        NotPutBack,  // `error` kept it from being put back, or removed
    };
    Kind kind;
    std::string path;
    int error = 0;
};

class RunChanges {
public:
    // One made while another is open leaves that one in charge: a run's
    // generations are one run.
    RunChanges();
    // One in charge that was not ended puts everything back.
    ~RunChanges();
    RunChanges(const RunChanges&) = delete;
    RunChanges& operator=(const RunChanges&) = delete;

    // Ends the run's changes, once: after a success the kept copies go;
    // after a failure every name is put back as it was, in the reverse
    // order of the changes, and what was done is returned (nothing for a
    // name where the run made nothing after all). Empty for one not in
    // charge. Nothing is kept for the run after its end.
    std::vector<UndoneChange> End(bool succeeded);

private:
    bool mbOwner = false;
    bool mbEnded = false;
};

// Before the file `name` in the folder `folder` (a descriptor of it) is
// replaced by a rename: keeps what stands there for the open run, once per
// name and run. 0 (also without an open run) or the error number, when it
// could not be kept and so must not be replaced.
int KeepBeforeReplacing(int folder, const std::string& name, const std::string& path);
// The replacement after the latest keep failed: that keep is let go.
void ForgetLatestKeep(const std::string& path);
// Before another program (the host's RAM generator) writes `path` for the
// run: keeps the file there, or notes that none is. Only a regular file or
// nothing can be put back; a run with none open keeps nothing.
void KeepBeforeOthersWrite(const std::string& path);
// Makes the folder ("/"-separated) and its missing parents. Each one made
// is noted for the open run: a run that fails removes them again, each if
// it is empty by then. 0 or the error number.
int MakeFolderForRun(const std::string& folder);
