// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <unistd.h>

class TempDir {
public:
    TempDir()
    {
        // mkdtemp replaces the trailing six X characters in place and creates the folder, so the
        // pattern must live in a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "zerulkan-test-XXXXXX").string();
        // If mkdtemp fails, the path stays empty rather than holding the template.
        mPath = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir()
    {
        std::error_code ignored;
        // The error-code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(mPath, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return mPath; }
    // Joins with a plain slash, so dir / "hw/out/x.v" gives the folder followed by /hw/out/x.v.
    std::string operator/(const std::string& relative) const { return mPath + "/" + relative; }

private:
    std::string mPath;
};

// Changes the working folder for the life of the object.
class ScopedCwd {
public:
    // The previous folder is read before the change; current_path throws if the folder can't be
    // entered.
    explicit ScopedCwd(const std::string& folder) : mPrevious(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~ScopedCwd()
    {
        std::error_code ignored;
        std::filesystem::current_path(mPrevious, ignored);
    }

private:
    std::filesystem::path mPrevious;
};

// Sets an environment variable for the life of the object (unsets it with a null value).
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : mName(name)
    {
        // The old value is copied now, since the pointer from getenv may not stay valid after
        // setenv.
        if (const char* old = std::getenv(name)) {
            mHadOld = true;
            mOld = old;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        // Nested objects undo in reverse order, each one putting back what was there before it.
        if (mHadOld)
            setenv(mName.c_str(), mOld.c_str(), 1);
        else
            unsetenv(mName.c_str());
    }

private:
    std::string mName;
    bool mHadOld = false;
    std::string mOld;
};

inline std::string ReadWholeFile(const std::string& path)
{
    // A missing file gives an empty string, since nothing comes out of an unopened buffer.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteWholeFile(const std::string& path, const std::string& text)
{
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete on return.
    std::ofstream(path, std::ios::binary) << text;
}
