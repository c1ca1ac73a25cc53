// Preloaded into a program to make a folder's listing fail partway, as a card with a sector gone
// bad does: once ZELVORN_READDIR_FAIL_AFTER entries besides "." and ".." have been given, readdir
// gives no more and fails with EIO. It stays unsanitized, loaded before the sanitizer's runtime.
//   LD_PRELOAD=libfailing_readdir.so ZELVORN_READDIR_FAIL_AFTER=N program

#include <dirent.h>
#include <dlfcn.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

long given = 0;

template <typename Entry>
Entry* next(Entry* (*real)(DIR*), DIR* dir) {
    const char* failAfter = std::getenv("ZELVORN_READDIR_FAIL_AFTER");
    if (failAfter != nullptr && given >= std::atol(failAfter)) {
        errno = EIO;
        return nullptr;
    }
    Entry* entry = real(dir);
    if (entry != nullptr && std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) ++given;
    return entry;
}

}  // namespace

// glibc has both; a program built for large files calls the second.
extern "C" dirent* readdir(DIR* dir) {
    static const auto real = reinterpret_cast<dirent* (*)(DIR*)>(::dlsym(RTLD_NEXT, "readdir"));
    return next(real, dir);
}

extern "C" dirent64* readdir64(DIR* dir) {
    static const auto real = reinterpret_cast<dirent64* (*)(DIR*)>(::dlsym(RTLD_NEXT, "readdir64"));
    return next(real, dir);
}
