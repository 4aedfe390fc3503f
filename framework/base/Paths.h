// Where the program lives, and making sure folders exist before files are
// written into them. Input paths may separate folders with "/" or "\";
// every path built here uses "/".
#pragma once

#include <string>
#include <vector>

extern std::string gBasePath;   // the program folder, no trailing separator
extern std::string gExeDir;     // set together with gBasePath
extern const bool gbFlatLayout; // help and source files lie directly in the program folder

// The program's path as the shell found it: a bare name (no folder) is
// looked up in PATH like the shell does, so the program's folder is the one
// it was started from, not the working folder. Links are not followed: a link
// keeps its own folder. A name PATH does not hold comes back unchanged.
std::string ProgramPathFromSearchPath(const std::string& argv0);

void SetBasePath(const std::string& programPath);
std::string GetBasePath();
std::string PathOf(const std::string& text);
void AssignPath(std::string& target, const std::string& value);

std::string GetHelpDir();
std::string GetHelpIndex();
std::string SourcePath(const std::string& name);
std::string GetSrcDir();
std::string GetImageCaptureDir();
std::string GetImageCaptureFile(const std::string& name);
std::string GetConfigFilePath();

// Whether the character separates folders: "/" or "\".
bool IsSeparator(char c);

// Expands environment variables (%NAME%, $NAME, ${NAME}; unset ones stay as
// written); every other character stays as it is.
std::string ExpandVariables(const std::string& text);
// ExpandVariables, then every separator turned into "/". Nothing else is
// normalised.
std::string ExpandPath(const std::string& path);
// ExpandPath, then creates the folder part of the path; returns the expanded path.
std::string PreparePath(const std::string& path);
// Creates a folder and every missing parent; failures are ignored, the
// caller's later file operation fails in its own way.
void MakeDirs(const std::string& folder);

// Whether a path taken relative to a folder stays inside it: it names no
// drive and no folder step of it climbs upward ("..").
bool StaysInsideFolder(const std::string& relative);

// The path at which the file `name` of the output folder `workDirectory` is
// opened: the two joined directly, then variables expanded. False when that
// path leaves the folder the expanded `workDirectory` names (its text up to
// its last separator): a variable's value that climbs with "..", that names
// a drive or, below an empty folder, the root, or one that reaches across
// the join. `workDirectory` itself may name any folder.
bool ExpandOutputPath(const std::string& workDirectory, const std::string& name, std::string& path);

// Writes the text as the whole file at `path` (folders separated by "/"):
// staged (StagedFile below), then put in place. So a full disk or any
// other failure leaves the file as it was, or absent, and no partial file
// behind. The temporary files that writers which no longer run left for this
// name are removed first. A file replaced keeps its permission bits; one
// the user may not write or replace is left as it is and fails the write,
// as writing into it would. A symbolic or hard link in the file's place is
// replaced by the file, never written through. False on failure, with the
// system's error number in `error` when given (0 after a success).
bool WriteFileWhole(const std::string& path, const std::string& text, int* error = nullptr);

// The name of one of this process's work files beside the file `name` of
// the same folder: "." + the name (its last 200 bytes, so that the whole
// stays within the file system's limit) + "." + process id + "-" + serial
// + `suffix`, ".tmp" for a file being written, ".kept" for the copy of a
// file a run replaced and may still put back. Each call gives a new name.
std::string WorkFileName(const std::string& name, const char* suffix);

// A work file (or folder) this process made under a name WorkFileName gave
// it, from its making until it is renamed or removed: while held, no
// sweep of stale work files takes it for one a run before left with the
// same process id.
void HoldWorkFile(const std::string& name);
void LetGoWorkFile(const std::string& name);

// Whether `entry` is a name WorkFileName gives the process `pid` for a
// work file of `name` with `suffix`.
bool IsWorkFileOf(const std::string& entry, const std::string& name, long pid, const char* suffix);

// A run killed midway leaves its temporary files behind; nothing else would
// ever remove them, and a deep core's are hundreds of MB. Removes those in
// `folder` (empty for the working folder, else ending with "/") whose
// writer no longer runs and whose file's name ends with one of `endings`
// (each also as cut to the bytes a work name keeps); a running writer
// still needs its own. A work file with this process's id is a stale one
// unless this process holds it (HoldWorkFile): its id alone does not tell
// this run from a killed one before it (in a container every run has the
// same id), and a sweep runs under the folder's lock, which no other run
// holds. Kept copies are never removed here: one may be the only copy of a
// file, and goes only with its run's record (RunChanges.h).
void RemoveStaleWorkFiles(const std::string& folder, const std::vector<std::string>& endings);
// The same in the folder the descriptor names; with `folders`, also each
// empty work folder of any name (a folder a run made under a work name,
// RunChanges.h) whose maker no longer runs.
void RemoveStaleWorkFilesAt(int folder, const std::vector<std::string>& endings, bool folders = false);

// One file written whole under a work name beside its final one, before it
// is put in place: the files of a set can all be written before any
// replaces its old one. Its folder is held open, so the work file is put
// in place, or removed, in the folder it was made in, even after that
// folder was moved. Dropped (its work file removed) unless put in place.
class StagedFile {
public:
    StagedFile() = default;
    ~StagedFile();
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&& other) noexcept;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Writes `text` whole beside `path`, with the permission bits of the
    // file it will replace. Refused, with nothing written, where the final
    // file could not be replaced (a folder at its name, a file the user may
    // not write, or, in a folder with the sticky bit, a file of another
    // user in a folder of another). 0 or the error number.
    int Stage(const std::string& path, const std::string& text);
    // Renames the written file over its final name, after the open run's
    // changes (RunChanges.h) kept what stood there. 0 or the error number;
    // on failure the work file is removed and the final name left as it was.
    int PutInPlace();
    // Removes the work file, if one is still staged.
    void Drop();
    // Gives the work file the time of now as its time of last change, for
    // one put in place well after it was written.
    void Restamp();

    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
    std::string mName;       // the final name within its folder
    std::string mWorkName;   // the work file's name within that folder
    int mFolder = -1;        // the folder, opened only to name files in it
};

// The system's reason for a failed WriteFileWhole, as a user reads it
// ("Permission denied"); also for the output folder that was replaced.
std::string WriteFailureText(int error);

// Whether WriteFileWhole could write `path` now, found without writing or
// making anything: its folder (or the nearest one that is there, below
// which the rest is made) can be written, each name still to be made fits
// the file system's limit, and what stands at the name may be replaced (a
// file the user may write; where the folder has the sticky bit, only a
// file of the user's own, or any in a folder of the user's own).
// 0 when it can; otherwise the error number. `missingFolder` is the
// topmost folder still to be made, empty when there is none: when it is
// set, the error is that folder's.
int CheckWritable(const std::string& path, std::string& missingFolder);

// Writes every byte to the open file, going on after an interrupted call;
// false with errno set when a write fails.
bool WriteAll(int fd, const char* data, std::size_t size);

// The folder a path built with "/" names its last part in: "." for a bare
// name, "/" for a name in the root.
std::string ParentOf(const std::string& path);
// Its last part: the whole of a bare name.
std::string NameOf(const std::string& path);

enum class FileRead { Read, Missing, NotRegular, Unreadable };

// The bytes of a regular file, as they are. Anything else is refused
// without being read: a FIFO would block until a writer came, a device such
// as /dev/zero never ends, a folder has no text. The file is opened without
// waiting and then looked at, so nothing can take its place in between.
FileRead ReadRegularFile(const std::string& path, std::string& bytes);

class AllFilenames {
public:
    virtual ~AllFilenames() = default;
    // Empties both lists the first time; later calls do nothing.
    virtual void Clear();
    void Add(const std::string& a, const std::string& b);

    bool mbCleared = false;
    std::vector<std::string> mFirstList;
    std::vector<std::string> mSecondList;
};

extern AllFilenames gAllFilenames;
