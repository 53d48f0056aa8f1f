// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Test helpers that make the file system say no without special set-up: a file-size limit that
// fails every write past a number of bytes (as a full disk does), and running file operations
// as an ordinary user so that permission bits count also when the tests run as root.
#pragma once

#include <QtGlobal>

#ifdef Q_OS_WIN

#include <cstdint>

// Windows has neither a per-process file-size limit nor a file-system user: the tests that need
// them skip there (VELARO_SKIP_WITHOUT_FILE_REFUSALS before the helper).
#define VELARO_SKIP_WITHOUT_FILE_REFUSALS() \
    QSKIP("Windows cannot limit a process's file sizes or check access as another user")

namespace velaro::testutil {
using rlim_t = std::uint64_t;
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t) {}
    ~FileSizeLimit() {}
};
class AsOrdinaryUser {
public:
    AsOrdinaryUser() {}
    ~AsOrdinaryUser() {}
};
}  // namespace velaro::testutil

#else

#include <csignal>

#include <sys/fsuid.h>
#include <sys/resource.h>
#include <unistd.h>

#define VELARO_SKIP_WITHOUT_FILE_REFUSALS() \
    do {                                    \
    } while (false)

namespace velaro::testutil {

// While alive, no file of this process can grow beyond `bytes`; writes past it fail (EFBIG).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*previous_)(int) = nullptr;
};

// While alive, file access of this thread is checked as for the user "nobody" when the process
// runs as root (root would otherwise ignore permission bits); for other users nothing changes.
// Files that the test creates meanwhile belong to "nobody".
class AsOrdinaryUser {
public:
    AsOrdinaryUser() {
        if (::geteuid() == 0) {
            ::setfsuid(kNobody);
            active_ = true;
        }
    }
    ~AsOrdinaryUser() {
        if (active_) ::setfsuid(0);
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

    static constexpr uid_t kNobody = 65534;

private:
    bool active_ = false;
};

}  // namespace velaro::testutil

#endif
