#include "framework/base/Paths.h"

#include "framework/base/OutputFolderLock.h"
#include "framework/base/RunChanges.h"
#include "framework/base/Utilities.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

std::string gBasePath = "C:/Zerulkan Configurator";
std::string gExeDir = "C:/Zerulkan Configurator";
const bool gbFlatLayout = true;
AllFilenames gAllFilenames;

namespace {

// ASCII only: a byte of a multibyte character is no letter in any locale.
bool IsNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::string WithSlashes(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Text before the last separator; "." when there is none.
std::string FolderOf(const std::string& path)
{
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? std::string(".") : path.substr(0, cut);
}

// Bytes of a file's name kept in the name of its work files, so that the
// work names stay within the file system's limit of 255: its end, which
// tells what kind of file it is.
constexpr std::size_t kTemporaryNameKeeps = 200;

// Value of a variable, or false when it is not set.
bool LookupVariable(const std::string& name, std::string& value)
{
    const char* v = std::getenv(name.c_str());
    if (!v)
        return false;
    value = v;
    return true;
}

}  // namespace

bool WriteAll(int fd, const char* data, std::size_t size)
{
    std::size_t left = size;
    while (left > 0) {
        // One call writes at most about 2 GB.
        const ssize_t n = ::write(fd, data, std::min<std::size_t>(left, std::size_t(1) << 30));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

void SetBasePath(const std::string& programPath)
{
    std::string path = programPath;
    // Only a drive letter before the colon is upper-cased.
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
        path[0] = AsciiUpper(path[0]);
    gExeDir = WithSlashes(FolderOf(path));
    gBasePath = gExeDir;
}

std::string GetBasePath() { return gBasePath; }

std::string PathOf(const std::string& text) { return text; }

void AssignPath(std::string& target, const std::string& value) { target = value; }

std::string GetHelpDir() { return gBasePath + PathOf(gbFlatLayout ? "/" : "/Help/Html/"); }

std::string GetHelpIndex() { return gBasePath + PathOf(gbFlatLayout ? "/index.htm" : "/Help/Html/index.htm"); }

std::string SourcePath(const std::string& name) { return gBasePath + PathOf(gbFlatLayout ? "/" : "/Src/") + name; }

std::string GetSrcDir() { return FolderOf(gExeDir) + PathOf("/Src"); }

std::string GetImageCaptureDir() { return gBasePath + PathOf("/ImageCapture"); }

std::string GetImageCaptureFile(const std::string& name) { return GetImageCaptureDir() + "/" + name + ".png"; }

std::string GetConfigFilePath()
{
    std::string appData;
    if (!LookupVariable("APPDATA", appData) || appData.empty())
        return "./QelConfig.txt";
    const std::string path = ExpandPath("%APPDATA%/Havik/QelConfigurator/QelConfig.txt");
    MakeDirs(FolderOf(path));
    return path;
}

std::string ExpandPath(const std::string& path) { return WithSlashes(ExpandVariables(path)); }

std::string ExpandVariables(const std::string& path)
{
    std::string out;
    std::size_t i = 0;
    while (i < path.size()) {
        const char c = path[i];
        std::size_t nameBegin = 0, nameEnd = 0, next = 0;
        if (c == '%') {
            nameBegin = i + 1;
            nameEnd = nameBegin;
            while (nameEnd < path.size() && IsNameChar(path[nameEnd]))
                ++nameEnd;
            if (nameEnd < path.size() && path[nameEnd] == '%')
                next = nameEnd + 1;
        } else if (c == '$' && i + 1 < path.size() && path[i + 1] == '{') {
            nameBegin = i + 2;
            nameEnd = path.find('}', nameBegin);
            if (nameEnd != std::string::npos)
                next = nameEnd + 1;
        } else if (c == '$') {
            nameBegin = i + 1;
            nameEnd = nameBegin;
            while (nameEnd < path.size() && IsNameChar(path[nameEnd]))
                ++nameEnd;
            next = nameEnd;
        }
        std::string value;
        if (next != 0 && nameEnd > nameBegin && LookupVariable(path.substr(nameBegin, nameEnd - nameBegin), value)) {
            out += value;
            i = next;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

std::string PreparePath(const std::string& path)
{
    const std::string expanded = ExpandPath(path);
    const std::size_t cut = expanded.rfind('/');
    if (cut != std::string::npos && cut > 0)
        MakeDirs(expanded.substr(0, cut));
    return expanded;
}

void MakeDirs(const std::string& folder)
{
    if (folder.empty())
        return;
    std::error_code ignored;
    std::filesystem::create_directories(WithSlashes(folder), ignored);
}

bool StaysInsideFolder(const std::string& relative)
{
    if (relative.size() >= 2 && relative[1] == ':')
        return false;  // a drive letter
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = start;
        while (end < relative.size() && !IsSeparator(relative[end]))
            ++end;
        if (end - start == 2 && relative.compare(start, 2, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

bool ExpandOutputPath(const std::string& workDirectory, const std::string& name, std::string& path)
{
    path = ExpandPath(workDirectory + name);
    const std::string named = ExpandPath(workDirectory);
    const std::size_t cut = named.rfind('/');
    const std::string folder = cut == std::string::npos ? std::string() : named.substr(0, cut + 1);
    if (path.compare(0, folder.size(), folder) != 0)
        return false;
    const std::string inside = path.substr(folder.size());
    // Below the working folder a leading separator would name the root.
    if (folder.empty() && !inside.empty() && inside[0] == '/')
        return false;
    return StaysInsideFolder(inside);
}

namespace {

// The old file's text stays on disk until the new one replaces it, but its
// cached pages are let go now: the new text then takes their place in
// memory, as it did when the old file was emptied first, instead of asking
// for as much again (a deep core's golden model runs to hundreds of MB).
void ForgetCachedText(int folder, const std::string& name)
{
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return;
    struct stat status;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode))
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

// The file name, the process id and the suffix of a work file
// WorkFileName made: "." name "." pid "-" serial suffix. False for every
// other name.
bool WorkFileOf(const std::string& entry, std::string& name, long& pid, std::string& suffix)
{
    for (const char* tail : {".tmp", ".kept"}) {
        suffix = tail;
        if (entry.size() <= suffix.size() + 1 || entry[0] != '.' ||
            entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string body = entry.substr(1, entry.size() - 1 - suffix.size());
        const std::size_t dot = body.rfind('.');
        if (dot == std::string::npos || dot == 0)
            return false;
        const std::string middle = body.substr(dot + 1);
        const std::size_t dash = middle.find('-');
        if (dash == 0 || dash == std::string::npos || dash > 9 || dash + 1 == middle.size())
            return false;
        for (std::size_t i = 0; i < middle.size(); ++i)
            if (i != dash && !std::isdigit(static_cast<unsigned char>(middle[i])))
                return false;
        name = body.substr(0, dot);
        pid = std::stol(middle.substr(0, dash));
        return pid > 0;
    }
    return false;
}

// The part of a file's name its work names keep.
std::string KeptPartOf(const std::string& name)
{
    return name.size() > kTemporaryNameKeeps ? name.substr(name.size() - kTemporaryNameKeeps) : name;
}

bool EndsWithAny(const std::string& name, const std::vector<std::string>& endings)
{
    for (const std::string& whole : endings)
        if (EndsWith(name, KeptPartOf(whole)))
            return true;
    return false;
}

// Where the sticky bit is set (as on /tmp) only the owner of a file, the
// owner of the folder or root may remove or replace the file, whatever
// its own permission bits allow.
int ReplaceRefused(const struct stat& folder, const struct stat& old)
{
    const uid_t self = ::geteuid();
    if ((folder.st_mode & S_ISVTX) && self != 0 && old.st_uid != self && folder.st_uid != self)
        return EPERM;
    return 0;
}

// The work files this process has now, by name (a name holds the
// process id and a serial of its own). Another process's work file may
// carry this one's id too: in a container every run has the same one.
std::mutex gOwnWorkMutex;
std::set<std::string> gOwnWork;

bool OwnWorkFile(const std::string& name)
{
    const std::lock_guard<std::mutex> hold(gOwnWorkMutex);
    return gOwnWork.count(name) != 0;
}

// Whether the process that made a work file with the id `pid` is gone.
// One with this process's id is this process's only while it holds it:
// any other is left by a run before it that had the same id.
bool WriterGone(const std::string& entry, long pid)
{
    if (pid == ::getpid())
        return !OwnWorkFile(entry);
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

bool Failed(int* error, int why)
{
    // A write into a folder that was removed or replaced meanwhile fails in
    // whatever way the new folder (or none) makes it fail: the replacement
    // is the cause to name.
    if (const int replaced = CheckClaimedOutputFolder())
        why = replaced;
    if (error)
        *error = why;
    return false;
}

}  // namespace

std::string WorkFileName(const std::string& name, const char* suffix)
{
    static unsigned long serial = 0;
    return "." + KeptPartOf(name) + "." + std::to_string(::getpid()) + "-" + std::to_string(++serial) + suffix;
}

void HoldWorkFile(const std::string& name)
{
    const std::lock_guard<std::mutex> hold(gOwnWorkMutex);
    gOwnWork.insert(name);
}

void LetGoWorkFile(const std::string& name)
{
    const std::lock_guard<std::mutex> hold(gOwnWorkMutex);
    gOwnWork.erase(name);
}

bool IsWorkFileOf(const std::string& entry, const std::string& name, long pid, const char* suffix)
{
    std::string of, tail;
    long writer = 0;
    return WorkFileOf(entry, of, writer, tail) && of == KeptPartOf(name) && writer == pid && tail == suffix;
}

void RemoveStaleWorkFiles(const std::string& folder, const std::vector<std::string>& endings)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    RemoveStaleWorkFilesAt(fd, endings);
    ::close(fd);
}

void RemoveStaleWorkFilesAt(int folder, const std::vector<std::string>& endings, bool folders)
{
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* const listing = listed < 0 ? nullptr : ::fdopendir(listed);
    if (!listing) {
        if (listed >= 0)
            ::close(listed);
        return;
    }
    while (const dirent* entry = ::readdir(listing)) {
        std::string name, suffix;
        long pid = 0;
        if (!WorkFileOf(entry->d_name, name, pid, suffix) || suffix != ".tmp")
            continue;
        struct stat status;
        if (::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const bool file = S_ISREG(status.st_mode) && EndsWithAny(name, endings);
        const bool empty = folders && S_ISDIR(status.st_mode);
        if ((file || empty) && WriterGone(entry->d_name, pid))
            ::unlinkat(folder, entry->d_name, empty ? AT_REMOVEDIR : 0);  // a folder only if it is empty
    }
    ::closedir(listing);
}

StagedFile::~StagedFile() { Drop(); }

StagedFile::StagedFile(StagedFile&& other) noexcept { *this = std::move(other); }

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept
{
    if (this != &other) {
        Drop();
        mPath = std::move(other.mPath);
        mName = std::move(other.mName);
        mWorkName = std::move(other.mWorkName);
        mFolder = other.mFolder;
        other.mWorkName.clear();
        other.mFolder = -1;
    }
    return *this;
}

void StagedFile::Drop()
{
    if (mFolder < 0)
        return;
    // Where it was made, not where its path leads now.
    if (!mWorkName.empty()) {
        ::unlinkat(mFolder, mWorkName.c_str(), 0);
        LetGoWorkFile(mWorkName);
    }
    ::close(mFolder);
    mFolder = -1;
    mWorkName.clear();
}

int StagedFile::Stage(const std::string& path, const std::string& text)
{
    Drop();
    mPath = path;
    const std::string folder = ParentOf(path);
    mName = NameOf(path);
    // Opened only to name files in it: no read permission is needed.
    const int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    mFolder = fd;
    // What stands at the name now: a link is replaced, so only a file of its
    // own has protection to keep or to respect.
    struct stat old, where;
    const bool exists = ::fstatat(mFolder, mName.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT) {
        const int error = errno;
        Drop();
        return error;
    }
    const bool oldFile = exists && S_ISREG(old.st_mode);
    int refused = 0;
    if (exists && S_ISDIR(old.st_mode))
        refused = EISDIR;
    else if (oldFile && ::faccessat(mFolder, mName.c_str(), W_OK, 0) != 0)
        refused = errno;
    else if (exists && ::fstat(mFolder, &where) == 0)
        refused = ReplaceRefused(where, old);
    if (refused != 0) {
        Drop();
        return refused;
    }
    if (oldFile)
        ForgetCachedText(mFolder, mName);
    RemoveStaleWorkFilesAt(mFolder, {mName});
    // A name of this process that no other writer picks, made anew (never an
    // existing file or link followed) so nothing else is touched.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string work = WorkFileName(mName, ".tmp");
        const int file = ::openat(mFolder, work.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file < 0) {
            if (errno == EEXIST)
                continue;
            const int error = errno;
            Drop();
            return error;
        }
        mWorkName = work;
        HoldWorkFile(work);
        // Made with the mode any new file gets; a file that existed keeps its
        // own. A file system without modes refuses, and has none to keep.
        if (oldFile)
            ::fchmod(file, old.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO));
        int why = WriteAll(file, text.data(), text.size()) ? 0 : errno;
        // A full disk may show only when the file is closed.
        if (::close(file) != 0 && why == 0)
            why = errno;
        if (why != 0)
            Drop();
        return why;
    }
    Drop();
    return EEXIST;
}

int StagedFile::PutInPlace()
{
    if (mFolder < 0 || mWorkName.empty())
        return EINVAL;
    // Files go only into the folder locked, not into one made in its place.
    int why = CheckClaimedOutputFolder();
    if (why == 0)
        why = KeepBeforeReplacing(mFolder, mName, mPath, mWorkName);
    if (why == 0 && ::renameat(mFolder, mWorkName.c_str(), mFolder, mName.c_str()) != 0) {
        why = errno;
        ForgetLatestKeep(mPath);
    }
    if (why != 0) {
        Drop();
        return why;
    }
    LetGoWorkFile(mWorkName);
    mWorkName.clear();
    Drop();
    return 0;
}

void StagedFile::Restamp()
{
    if (mFolder >= 0 && !mWorkName.empty())
        ::utimensat(mFolder, mWorkName.c_str(), nullptr, AT_SYMLINK_NOFOLLOW);
}

bool WriteFileWhole(const std::string& path, const std::string& text, int* error)
{
    if (error)
        *error = 0;
    // The first file of a generation waits for any other run into its
    // folder; a folder it cannot lock is not written into.
    if (const int locked = HoldClaimedOutputFolder())
        return Failed(error, locked);
    // Files go only into the folder locked, not into one made in its place.
    if (const int moved = CheckClaimedOutputFolder())
        return Failed(error, moved);
    StagedFile staged;
    if (const int why = staged.Stage(path, text))
        return Failed(error, why);
    if (const int why = staged.PutInPlace())
        return Failed(error, why);
    return true;
}

std::string WriteFailureText(int error)
{
    if (error == kOutputFolderReplaced)
        return "the output folder was removed or replaced during the run";
    return std::strerror(error);
}

std::string ParentOf(const std::string& path)
{
    const std::size_t cut = path.rfind('/');
    if (cut == std::string::npos)
        return ".";
    return cut == 0 ? std::string("/") : path.substr(0, cut);
}

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

int CheckWritable(const std::string& path, std::string& missingFolder)
{
    missingFolder.clear();
    // The nearest folder that is there; what lies below it is made.
    std::string existing = ParentOf(path);
    struct stat status;
    while (::stat(existing.c_str(), &status) != 0) {
        if (errno != ENOENT)
            return errno;
        missingFolder = existing;
        existing = ParentOf(existing);
    }
    if (!S_ISDIR(status.st_mode))
        return ENOTDIR;
    if (::access(existing.c_str(), W_OK | X_OK) != 0)
        return errno;
    // Every name still to be made must fit the file system.
    const long nameMax = ::pathconf(existing.c_str(), _PC_NAME_MAX);
    std::string below = path.substr(std::min(path.size(), existing == "/" ? 1 : existing.size() + 1));
    if (existing == "." && path.compare(0, 2, "./") != 0)
        below = path;
    std::size_t start = 0;
    while (nameMax > 0 && start <= below.size()) {
        std::size_t end = below.find('/', start);
        if (end == std::string::npos)
            end = below.size();
        if (static_cast<long>(end - start) > nameMax) {
            if (end == below.size())
                missingFolder.clear();  // the file's own name
            return ENAMETOOLONG;
        }
        start = end + 1;
    }
    if (!missingFolder.empty())
        return 0;
    struct stat old;
    if (::lstat(path.c_str(), &old) != 0)
        return errno == ENOENT ? 0 : errno;
    if (S_ISDIR(old.st_mode))
        return EISDIR;
    if (S_ISREG(old.st_mode) && ::access(path.c_str(), W_OK) != 0)
        return errno;
    // The rename that replaces it asks more than the file's own bits.
    return ReplaceRefused(status, old);
}

void AllFilenames::Clear()
{
    if (mbCleared)
        return;
    mFirstList.clear();
    mSecondList.clear();
    mbCleared = true;
}

void AllFilenames::Add(const std::string& a, const std::string& b)
{
    mFirstList.push_back(b);
    mSecondList.push_back(a);
}

std::string ProgramPathFromSearchPath(const std::string& argv0)
{
    if (argv0.empty() || argv0.find('/') != std::string::npos)
        return argv0;
    const char* searchPath = std::getenv("PATH");
    if (!searchPath)
        return argv0;
    const std::string folders = searchPath;
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        // An empty entry names the working folder, as for the shell.
        const std::string folder = end > start ? folders.substr(start, end - start) : std::string(".");
        const std::string candidate = folder + "/" + argv0;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return argv0;
}

FileRead ReadRegularFile(const std::string& path, std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Unreadable;
    struct stat status;
    if (::fstat(fd, &status) != 0) {
        ::close(fd);
        return FileRead::Unreadable;
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return FileRead::NotRegular;
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0) {
            text.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0) {
            break;
        } else if (errno != EINTR) {
            ::close(fd);
            return FileRead::Unreadable;
        }
    }
    ::close(fd);
    bytes = std::move(text);
    return FileRead::Read;
}
