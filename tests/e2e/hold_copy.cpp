// Preloaded into the program for the end-to-end run's picture of a copy in progress: a large file's
// copy moves at a slow card's pace, a step every tenth of a second, and stops halfway until the file
// named by ZELVORN_E2E_RELEASE exists, so the progress window shows a rate and holds still for its
// picture. The data reaches the destination as it would without it.
//   LD_PRELOAD=libhold_copy.so ZELVORN_E2E_RELEASE=FILE zelvorn

#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace {

constexpr off_t LargeFile = 1024 * 1024;
constexpr size_t Step = 256 * 1024;
constexpr useconds_t StepTime = 100 * 1000;

using CopyFileRange = ssize_t (*)(int, off64_t*, int, off64_t*, size_t, unsigned);

bool released() {
    const char* release = std::getenv("ZELVORN_E2E_RELEASE");
    return release == nullptr || ::access(release, F_OK) == 0;
}

// Where the kernel copies nothing (another file system, an old kernel), the data is copied here,
// so that the program's own fallback never bypasses the hold.
ssize_t readWrite(int in, int out, size_t length) {
    char buffer[64 * 1024];
    const ssize_t n = ::read(in, buffer, std::min(length, sizeof buffer));
    if (n <= 0) return n;
    ssize_t done = 0;
    while (done < n) {
        const ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
        if (w < 0) return done > 0 ? done : -1;
        done += w;
    }
    return done;
}

}  // namespace

extern "C" ssize_t copy_file_range(int in, off64_t* inOffset, int out, off64_t* outOffset, size_t length,
                                   unsigned flags) {
    static const auto real = reinterpret_cast<CopyFileRange>(::dlsym(RTLD_NEXT, "copy_file_range"));
    struct stat source {};
    if (inOffset == nullptr && outOffset == nullptr && ::fstat(in, &source) == 0 && source.st_size >= LargeFile) {
        length = std::min(length, Step);
        if (::lseek(out, 0, SEEK_CUR) >= source.st_size / 2)
            while (!released()) ::usleep(20 * 1000);
        else if (!released())
            ::usleep(StepTime);
    }
    const ssize_t n = real ? real(in, inOffset, out, outOffset, length, flags) : (errno = ENOSYS, -1);
    if (n >= 0 || inOffset != nullptr || outOffset != nullptr) return n;
    if (errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP && errno != EINVAL) return n;
    return readWrite(in, out, length);
}
