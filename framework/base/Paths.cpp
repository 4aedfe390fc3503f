#include "framework/base/Paths.h"

#include "framework/base/OutputFolderLock.h"
#include "framework/base/Utilities.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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

// Bytes of the final name kept in the name of its temporary file, so that
// the temporary name stays within the file system's limit of 255.
constexpr std::size_t kTemporaryNameKeeps = 200;

bool WriteAll(int fd, const std::string& text)
{
    const char* data = text.data();
    std::size_t left = text.size();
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

// The old file's text stays on disk until the new one replaces it, but its
// cached pages are let go now: the new text then takes their place in
// memory, as it did when the old file was emptied first, instead of asking
// for as much again (a deep core's golden model runs to hundreds of MB).
void ForgetCachedText(const std::string& path)
{
    struct stat status;
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

namespace {

// The process id in the name of a temporary file that WriteFileWhole made
// for the final name `kept` (cut as it cuts it): "." kept "." pid "-" serial
// ".tmp". False for every other name.
bool TemporaryWriter(const std::string& entry, const std::string& kept, long& pid)
{
    const std::string head = "." + kept + ".";
    const std::string tail = ".tmp";
    if (entry.size() <= head.size() + tail.size() || entry.compare(0, head.size(), head) != 0 ||
        entry.compare(entry.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    const std::string middle = entry.substr(head.size(), entry.size() - head.size() - tail.size());
    const std::size_t dash = middle.find('-');
    if (dash == 0 || dash == std::string::npos || dash > 9 || dash + 1 == middle.size())
        return false;
    for (std::size_t i = 0; i < middle.size(); ++i)
        if (i != dash && !std::isdigit(static_cast<unsigned char>(middle[i])))
            return false;
    pid = std::stol(middle.substr(0, dash));
    return pid > 0;
}

// A run killed while it wrote left its temporary file behind; nothing else
// would ever remove it, and a deep core's is hundreds of MB. Only files of
// writers that no longer run are removed: a running one still needs its own.
void RemoveStaleTemporaries(const std::string& folder, const std::string& kept)
{
    DIR* const listing = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!listing)
        return;
    while (const dirent* entry = ::readdir(listing)) {
        long pid = 0;
        if (!TemporaryWriter(entry->d_name, kept, pid) || pid == ::getpid())
            continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)
            continue;
        const std::string stale = folder + entry->d_name;
        struct stat status;
        if (::lstat(stale.c_str(), &status) == 0 && S_ISREG(status.st_mode))
            ::unlink(stale.c_str());
    }
    ::closedir(listing);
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
    // What stands at the name now: a link is replaced, so only a file of its
    // own has protection to keep or to respect.
    struct stat old;
    const bool exists = ::lstat(path.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return Failed(error, EISDIR);
    const bool oldFile = exists && S_ISREG(old.st_mode);
    if (oldFile && ::access(path.c_str(), W_OK) != 0)
        return Failed(error, errno);

    ForgetCachedText(path);
    const std::size_t cut = path.rfind('/');
    const std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
    const std::string name = path.substr(folder.size()).substr(0, kTemporaryNameKeeps);
    RemoveStaleTemporaries(folder, name);
    // A hidden name of this process that no other writer picks, made anew
    // (never an existing file or link followed) so nothing else is touched.
    static unsigned long serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = folder + "." + name + "." + std::to_string(getpid()) + "-" +
                                      std::to_string(++serial) + ".tmp";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return Failed(error, errno);
        }
        // Made with the mode any new file gets; a file that existed keeps its
        // own. A file system without modes refuses, and has none to keep.
        if (oldFile)
            ::fchmod(fd, old.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO));
        int why = WriteAll(fd, text) ? 0 : errno;
        // A full disk may show only when the file is closed.
        if (::close(fd) != 0 && why == 0)
            why = errno;
        if (why == 0)
            why = CheckClaimedOutputFolder();
        if (why == 0 && std::rename(temporary.c_str(), path.c_str()) != 0)
            why = errno;
        if (why == 0)
            return true;
        ::unlink(temporary.c_str());
        return Failed(error, why);
    }
    return Failed(error, EEXIST);
}

std::string WriteFailureText(int error)
{
    if (error == kOutputFolderReplaced)
        return "the output folder was removed or replaced during the run";
    return std::strerror(error);
}

namespace {

std::string ParentOf(const std::string& path)
{
    const std::size_t cut = path.rfind('/');
    if (cut == std::string::npos)
        return ".";
    return cut == 0 ? std::string("/") : path.substr(0, cut);
}

}  // namespace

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
    return 0;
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
