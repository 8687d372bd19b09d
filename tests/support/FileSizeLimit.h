// A real write fault for tests: while a FileSizeLimit lives, every write of this process that
// would make a file larger than the limit fails with EFBIG, as writes to a full disk fail.
#pragma once

#include <sys/resource.h>

#include <csignal>

class FileSizeLimit {
public:
    // The soft file-size limit lowered to `bytes`, and SIGXFSZ (which would end the process)
    // ignored so that the write itself reports the error.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
};
