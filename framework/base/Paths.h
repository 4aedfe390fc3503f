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
// into a new file beside it first, renamed over `path` only once all of it
// is written and closed. So a full disk or any other failure leaves the
// file as it was, or absent, and no partial file behind. The temporary
// files that killed writers left for this name are removed first.
// A file replaced keeps its permission bits; one the user may not write
// is left as it is and fails the write, as writing into it would. A
// symbolic or hard link in the file's place is replaced by the file, never
// written through. False on failure, with the system's error number in
// `error` when given (0 after a success).
bool WriteFileWhole(const std::string& path, const std::string& text, int* error = nullptr);

// The system's reason for a failed WriteFileWhole, as a user reads it
// ("Permission denied"); also for the output folder that was replaced.
std::string WriteFailureText(int error);

// Whether WriteFileWhole could write `path` now, found without writing or
// making anything: its folder (or the nearest one that is there, below
// which the rest is made) can be written, each name still to be made fits
// the file system's limit, and what stands at the name may be replaced.
// 0 when it can; otherwise the error number. `missingFolder` is the
// topmost folder still to be made, empty when there is none: when it is
// set, the error is that folder's.
int CheckWritable(const std::string& path, std::string& missingFolder);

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
