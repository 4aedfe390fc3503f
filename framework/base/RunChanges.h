// What a run changed in the folders it wrote into, kept until the run ends:
// a build trusts the output folder, so a run that fails must leave it as
// it found it, also after its files reached it. While a RunChanges is open,
// every file a StagedFile (Paths.h) puts in place, and every file another
// program is about to write for the run, first has what stands at its name
// kept beside it under a work name (Paths.h, ".kept"): a second name of the
// same file where it is replaced by a rename and the file system allows
// one, else the file itself renamed aside (never a copy: no space is
// needed, and a file the run may not read is kept all the same); a name
// where nothing stood is noted as made by the run, as is every folder made
// for it (MakeFolderForRun). At the run's end the kept copies go after a
// success; after a failure each is renamed back into place, and the files
// and folders the run made are removed.
//
// A run killed midway cannot do that itself. So before its first change in
// a folder a run writes there, whole, a record of what it is about to
// change (".zerulkan-run.PID-TOKEN.record": each name with its kept copy, each
// file and folder it makes, each with its device, inode and owner, so that
// no name is acted on for what it is called alone), rewritten whole before
// each further change, held locked while the run lives and removed at its
// end (kept when a change could not be undone, for the next run to try
// again). The next run that finds the record of a run no longer alive (its
// lock is free) does what that run would have done at its end
// (PutBackStoppedRuns).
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
    // name where the run made nothing after all). A name whose folder no
    // longer stands at its path is given where the folder is now. Empty
    // for one not in charge. Nothing is kept for the run after its end.
    std::vector<UndoneChange> End(bool succeeded);

private:
    bool mbOwner = false;
    bool mbEnded = false;
};

// Before the file `name` in the folder `folder` (a descriptor of it) is
// replaced by a rename of the file `replacement` of the same folder: keeps
// what stands there for the open run, once per name and run, and records
// what the replacement is where the run makes the name. 0 (also without an
// open run) or the error number, when it could not be kept and so must not
// be replaced.
int KeepBeforeReplacing(int folder, const std::string& name, const std::string& path,
                        const std::string& replacement);
// The replacement after the latest keep failed: that keep is let go (a
// file renamed aside goes back to its name).
void ForgetLatestKeep(const std::string& path);
// Before another program (the host's RAM generator) writes `path` for the
// run: renames what stands there aside, so that the other program makes a
// file of its own there and writes through no link, or notes that nothing
// is there. 0 (also without an open run) or the error number, when it
// could not be kept and so must not be written.
int KeepBeforeOthersWrite(const std::string& path);
// Makes the folder ("/"-separated) and its missing parents. Each one made
// is noted for the open run, by what it is rather than by its path: a run
// that fails removes each again if it is still that folder and empty. One
// made in a folder the run keeps a record in is recorded there too, before
// it stands at its name. 0 or the error number.
int MakeFolderForRun(const std::string& folder);

// What a run did with the records of stopped runs it found in a folder.
struct StoppedRuns {
    struct Change {
        long run;  // the stopped run's process id
        UndoneChange change;
    };
    std::vector<Change> undone;
    // A record left alone, as it is another user's, cannot be read, is not
    // one the program writes or names what its run did not leave there:
    // nothing is done on its word. Each names the record and why; also each
    // file left as it stands that another program was to write for a run.
    std::vector<std::string> untrusted;
    bool Failed() const;
};

// Follows the record of every run that is no longer alive in the folder
// (a descriptor of it, `shown` its path as the user named it): puts back
// its kept copies, removes the files it made and the folders it made (each
// only if it is still the folder made, after doing the same in it), then
// removes the record; after a run that succeeded only its kept copies go.
// A record is followed only when it is the run's own user's, for names
// directly in its folder and kept copies named as the program names them,
// never through a symbolic link, and only when each name still holds what
// the record says the run made or kept there, or nothing; in a folder the
// run made only that run's record is followed, a few folders deep at most.
// A record of a run alive is not touched; one with a change that could not
// be undone stays for the next run.
StoppedRuns PutBackStoppedRuns(int folder, const std::string& shown);
// The line that names one change undone for a stopped run ("Put back "…"
// as it was before run 12345, which was stopped").
std::string StoppedRunText(const StoppedRuns::Change& change);
// Shows each record left alone and each change undone (ShowRunNotice).
void ShowStoppedRuns(const StoppedRuns& stopped);

// Shows a line about what a run found or did in a folder: stderr by
// default; a program shows it where the user reads its progress.
typedef void (*RunNoticeShown)(const std::string& text);
void SetRunNoticeShown(RunNoticeShown shown);
void ShowRunNotice(const std::string& text);
