// A disk that is full once a file reaches a given size, for the life of the
// object: the process's file-size limit lowered, with the signal that would
// end the process at the limit ignored, so a write past it fails the way a
// write to a full disk does (the bytes up to the limit land, the rest is
// refused). Needs no privileges, unlike mounting a small file system.
#pragma once

#include <csignal>

#include <sys/resource.h>

class ScopedFullDisk {
public:
    explicit ScopedFullDisk(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &mOld);
        mOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = mOld;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~ScopedFullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &mOld);
        std::signal(SIGXFSZ, mOldHandler);
    }
    ScopedFullDisk(const ScopedFullDisk&) = delete;
    ScopedFullDisk& operator=(const ScopedFullDisk&) = delete;

private:
    rlimit mOld{};
    void (*mOldHandler)(int) = SIG_DFL;
};
